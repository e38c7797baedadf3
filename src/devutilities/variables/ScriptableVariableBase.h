#pragma once

#include <string>
#include <utility>

#include "platform/engine/KeyValueStore.h"

namespace DevUtilities::ScriptableVariables {

// Names one entry of the persistent store. The key is data and never changes at run time; distinct
// variables use distinct keys, stable across versions so that stored progress survives updates.
class ScriptableVariableBase {
public:
    virtual ~ScriptableVariableBase() = default;
    ScriptableVariableBase(const ScriptableVariableBase&) = delete;
    ScriptableVariableBase& operator=(const ScriptableVariableBase&) = delete;

    const std::string& Key() const { return _key; }
    virtual void ResetToDefaultValue() = 0;

protected:
    ScriptableVariableBase(Platform::IKeyValueStore& store, std::string key)
        : _store(&store), _key(std::move(key)) {}

    Platform::IKeyValueStore& Store() const { return *_store; }

private:
    Platform::IKeyValueStore* _store;
    std::string _key;
};

}  // namespace DevUtilities::ScriptableVariables
