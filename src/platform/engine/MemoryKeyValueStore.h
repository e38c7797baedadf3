#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "platform/engine/KeyValueStore.h"

namespace Platform {

// The store held in memory only: the same semantics as the file store, for tests. It is also the file
// store's read mirror. Main thread only.
class MemoryKeyValueStore : public IKeyValueStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0F) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    std::optional<StoredKind> KindOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::vector<std::string> Keys() const override;
    std::size_t Count() const { return _entries.size(); }
    // An abandoned transaction puts back the entries as they were at its start.
    void BeginTransaction() override;
    void EndTransaction(bool commit) override;

private:
    // The alternative's index is the StoredKind.
    using Value = std::variant<std::int32_t, float, std::string>;
    static_assert(
        std::is_same_v<std::variant_alternative_t<static_cast<int>(StoredKind::Int), Value>, std::int32_t>);
    static_assert(
        std::is_same_v<std::variant_alternative_t<static_cast<int>(StoredKind::Float), Value>, float>);
    static_assert(
        std::is_same_v<std::variant_alternative_t<static_cast<int>(StoredKind::String), Value>, std::string>);

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    const Value* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    using Entries = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    Entries _entries;
    int _transactionDepth = 0;
    bool _transactionAbandoned = false;
    std::optional<Entries> _beforeTransaction;
};

}  // namespace Platform
