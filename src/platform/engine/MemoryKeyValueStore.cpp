/*
 * Keeps typed values in a hash map and answers reads from it, falling back to the caller's default
 * when a key is missing or holds another type. Reads of a single key go through Find and the
 * setters go through Put, which replaces the whole variant, so a key's kind follows its latest
 * write. Transactions work on the live map: the outermost begin copies it, and the copy comes back
 * if any level was abandoned.
 */
#include "platform/engine/MemoryKeyValueStore.h"

#include <algorithm>
#include <utility>

namespace Platform {

const MemoryKeyValueStore::Value* MemoryKeyValueStore::Find(std::string_view key) const {
    const auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
}

void MemoryKeyValueStore::Put(std::string_view key, Value value) {
    // Look up by view first, so overwriting an existing key allocates no key string.
    const auto found = _entries.find(key);
    if (found != _entries.end()) {
        found->second = std::move(value);
    } else {
        _entries.emplace(std::string(key), std::move(value));
    }
}

std::int32_t MemoryKeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Value* value = Find(key);
    // Kinds are not converted: a key that holds the float 2.0 gives the default here, not 2.
    const auto* stored = value != nullptr ? std::get_if<std::int32_t>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const auto* stored = value != nullptr ? std::get_if<float>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const auto* stored = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return stored != nullptr ? *stored : std::string(defaultValue);
}

void MemoryKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, Value{value});
}

void MemoryKeyValueStore::SetFloat(std::string_view key, float value) {
    Put(key, Value{value});
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    // Built in place because std::string's constructor from a view is explicit, so the variant
    // would not pick it by itself.
    Put(key, Value{std::in_place_type<std::string>, value});
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<StoredKind> MemoryKeyValueStore::KindOf(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return static_cast<StoredKind>(value->index());
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    const auto found = _entries.find(key);
    if (found != _entries.end()) {
        _entries.erase(found);
    }
}

std::vector<std::string> MemoryKeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, value] : _entries) {
        keys.push_back(key);
    }
    // The hash map has no fixed order; sorting gives the same list for the same keys.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void MemoryKeyValueStore::BeginTransaction() {
    if (_transactionDepth++ == 0) {
        _transactionAbandoned = false;
        _beforeTransaction = _entries;
    }
}

void MemoryKeyValueStore::EndTransaction(bool commit) {
    // An end without a begin is ignored, which keeps the depth from going negative.
    if (_transactionDepth == 0) {
        return;
    }
    // One abandoned level undoes the whole nest: after begin, begin, end(false), end(true) the
    // depth goes 2, 1, 0 and the flag is still set, so the entries are restored.
    _transactionAbandoned = _transactionAbandoned || !commit;
    if (--_transactionDepth > 0) {
        return;
    }
    if (_transactionAbandoned) {
        _entries = std::move(*_beforeTransaction);
    }
    _beforeTransaction.reset();
}

}  // namespace Platform
