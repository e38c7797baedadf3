#pragma once

#include <cstdint>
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
};

}  // namespace Platform
