#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devutilities/variables/Variables.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Random.h"

namespace Swishfall::Meta::Missions {

// One mission of the catalogue: a goal on one of the record's counters, with a coin reward. Its state is
// kept in the store under its key followed by "_is_active", "_is_collected" and "_target_value_index".
class MissionConfig {
public:
    static constexpr const char* IS_ACTIVE_SUFFIX = "_is_active";
    static constexpr const char* IS_COLLECTED_SUFFIX = "_is_collected";
    static constexpr const char* TARGET_VALUE_INDEX_SUFFIX = "_target_value_index";

    // Throws std::invalid_argument for an empty variant list.
    MissionConfig(Platform::IKeyValueStore& store, Platform::RandomGenerator& random, std::string key,
                  std::string descriptionTemplate, std::vector<std::int32_t> targetValueVariants,
                  DevUtilities::ScriptableVariables::IntVariable& currentValueVariable, std::int32_t reward);

    const std::string& Key() const { return _key; }
    const std::vector<std::int32_t>& TargetValueVariants() const { return _targetValueVariants; }
    DevUtilities::ScriptableVariables::IntVariable& CurrentValueVariable() const {
        return *_currentValueVariable;
    }

    std::int32_t GetRewardAmound() const { return _reward; }
    // The chosen variant. A stored index outside the list (the catalogue changed in an update) reads as 0.
    std::int32_t GetTargetValue() const;
    // The counter, capped at the target.
    std::int32_t GetCurrentValue() const;
    bool IsCompleted() const;
    // In [0, 1].
    float GetProgress() const;
    // The template, in the active language, with every "$value" replaced by the target.
    std::string GetDescription() const;
    // The same for another wording of the template (a translation of it).
    std::string GetDescription(std::string_view descriptionTemplate) const;
    const std::string& DescriptionTemplate() const { return _descriptionTemplate; }
    bool IsActive() const;
    bool IsCollected() const;

    // Draws a new target variant.
    void SetNewTargetValue();
    void SetActive();
    void Release();
    void Collect();
    // Raises the shared counter to the target, which completes every active mission on that counter whose
    // target is not higher.
    void Complete();

private:
    Platform::IKeyValueStore* _store;
    Platform::RandomGenerator* _random;
    std::string _key;
    std::string _descriptionTemplate;
    std::vector<std::int32_t> _targetValueVariants;
    DevUtilities::ScriptableVariables::IntVariable* _currentValueVariable;
    std::int32_t _reward;
    std::string _isActiveKey;
    std::string _isCollectedKey;
    std::string _targetValueIndexKey;
};

}  // namespace Swishfall::Meta::Missions
