#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The kind a stored entry was written as. A read of another kind returns the caller's default.
enum class StoredKind : int { Int = 0, Float = 1, String = 2 };

// The persistent key/value store: typed reads with a default, typed writes. Every write is durable
// before it returns, so a killed process loses nothing already written.
class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0F) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::optional<StoredKind> KindOf(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Every stored key, sorted (for dumps of the record).
    virtual std::vector<std::string> Keys() const = 0;

    // The writes and deletes made until the matching EndTransaction are kept together or not at all: a
    // kill, a failed write or EndTransaction(false) leaves none of them. Transactions nest and the outermost
    // one decides; one abandoned anywhere inside abandons the whole. Use StoreTransaction.
    virtual void BeginTransaction() = 0;
    virtual void EndTransaction(bool commit) = 0;
};

// One transaction of a store for the scope: kept when the scope ends normally, abandoned when an
// exception leaves it.
class StoreTransaction {
public:
    explicit StoreTransaction(IKeyValueStore& store)
        : _store(store), _exceptionsAtStart(std::uncaught_exceptions()) {
        _store.BeginTransaction();
    }
    ~StoreTransaction() { _store.EndTransaction(std::uncaught_exceptions() == _exceptionsAtStart); }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
    StoreTransaction(StoreTransaction&&) = delete;
    StoreTransaction& operator=(StoreTransaction&&) = delete;

private:
    IKeyValueStore& _store;
    int _exceptionsAtStart;
};

}  // namespace Platform
