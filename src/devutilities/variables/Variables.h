#pragma once

#include <cstdint>
#include <string>

#include "devutilities/variables/VariableBase.h"
#include "platform/engine/DateTime.h"

namespace DevUtilities::ScriptableVariables {

// Stored as the integer 1 or 0; any other integer reads as false.
class BoolVariable final : public VariableBase<bool> {
public:
    BoolVariable(Platform::IKeyValueStore& store, std::string key, bool defaultValue = false)
        : VariableBase(store, std::move(key), defaultValue) {}

protected:
    void StoreValue(const bool& value) override { Store().SetInt(Key(), value ? 1 : 0); }
    bool LoadValue() const override { return Store().GetInt(Key(), DefaultValue() ? 1 : 0) == 1; }
};

class IntVariable final : public VariableBase<std::int32_t> {
public:
    IntVariable(Platform::IKeyValueStore& store, std::string key, std::int32_t defaultValue = 0)
        : VariableBase(store, std::move(key), defaultValue) {}

protected:
    void StoreValue(const std::int32_t& value) override { Store().SetInt(Key(), value); }
    std::int32_t LoadValue() const override { return Store().GetInt(Key(), DefaultValue()); }
};

class FloatVariable final : public VariableBase<float> {
public:
    FloatVariable(Platform::IKeyValueStore& store, std::string key, float defaultValue = 0.0F)
        : VariableBase(store, std::move(key), defaultValue) {}

protected:
    void StoreValue(const float& value) override { Store().SetFloat(Key(), value); }
    float LoadValue() const override { return Store().GetFloat(Key(), DefaultValue()); }
};

class StringVariable final : public VariableBase<std::string> {
public:
    StringVariable(Platform::IKeyValueStore& store, std::string key, std::string defaultValue = {})
        : VariableBase(store, std::move(key), std::move(defaultValue)) {}

protected:
    void StoreValue(const std::string& value) override { Store().SetString(Key(), value); }
    std::string LoadValue() const override { return Store().GetString(Key(), DefaultValue()); }
};

// Stored as invariant ISO-8601 text ("2026-12-23T14:05:09"), so a deadline written under one locale reads
// back under any other. Sub-second parts are dropped on a write. An entry that is missing, blank or does not
// parse reads as the minimum date-time, which every "now is at or after the deadline" test counts as passed;
// the default value is never consulted on a read.
class DateTimeVariable final : public VariableBase<Platform::DateTime> {
public:
    DateTimeVariable(Platform::IKeyValueStore& store, std::string key,
                     Platform::DateTime defaultValue = Platform::DateTime::MinValue())
        : VariableBase(store, std::move(key), defaultValue) {}

protected:
    void StoreValue(const Platform::DateTime& value) override {
        Store().SetString(Key(), value.ToIsoString());
    }
    Platform::DateTime LoadValue() const override;
};

}  // namespace DevUtilities::ScriptableVariables
