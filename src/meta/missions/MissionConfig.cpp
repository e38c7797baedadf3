/*
 * Derives the state of a mission from outside data: the variant index and the active and collected
 * flags sit in the key-value store, and progress sits in a counter the mission only points to.
 * GetTargetValue is the base of the reading side; current value, completion, progress and
 * description are worked out from it on each call, with nothing cached. MissionsService deals a
 * mission by calling Release, SetNewTargetValue and SetActive in that order.
 */
#include "meta/missions/MissionConfig.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "meta/text/StringTable.h"

namespace Swishfall::Meta::Missions {

namespace {

constexpr std::string_view VALUE_PLACEHOLDER = "$value";

}  // namespace

// The store keys are built from the _key member because the key parameter has been moved from by
// then, so _key must stay declared ahead of them.
MissionConfig::MissionConfig(Platform::IKeyValueStore& store, Platform::RandomGenerator& random,
                             std::string key, std::string descriptionTemplate,
                             std::vector<std::int32_t> targetValueVariants,
                             DevUtilities::ScriptableVariables::IntVariable& currentValueVariable,
                             std::int32_t reward)
    : _store(&store),
      _random(&random),
      _key(std::move(key)),
      _descriptionTemplate(std::move(descriptionTemplate)),
      _targetValueVariants(std::move(targetValueVariants)),
      _currentValueVariable(&currentValueVariable),
      _reward(reward),
      _isActiveKey(_key + IS_ACTIVE_SUFFIX),
      _isCollectedKey(_key + IS_COLLECTED_SUFFIX),
      _targetValueIndexKey(_key + TARGET_VALUE_INDEX_SUFFIX) {
    // GetTargetValue falls back to element 0, which needs at least one variant.
    if (_targetValueVariants.empty()) {
        throw std::invalid_argument("mission " + _key + " has no target variants");
    }
}

std::int32_t MissionConfig::GetTargetValue() const {
    const std::int32_t index = _store->GetInt(_targetValueIndexKey, 0);
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < _targetValueVariants.size();
    return _targetValueVariants[inside ? static_cast<std::size_t>(index) : 0];
}

std::int32_t MissionConfig::GetCurrentValue() const {
    return std::min(_currentValueVariable->Value(), GetTargetValue());
}

bool MissionConfig::IsCompleted() const {
    // The current value is capped at the target, so this holds exactly when the two are equal: a
    // counter of 12 with target 10 compares 10 with 10.
    return GetCurrentValue() >= GetTargetValue();
}

float MissionConfig::GetProgress() const {
    const float target = static_cast<float>(GetTargetValue());
    if (target <= 0.0F) {
        // Loaded variants are positive; a target of 0 or below counts as reached rather than dividing by it.
        return 1.0F;
    }
    // The cap already keeps the ratio at or below 1; the lower bound turns a negative counter into
    // 0.
    return std::clamp(static_cast<float>(GetCurrentValue()) / target, 0.0F, 1.0F);
}

std::string MissionConfig::GetDescription() const {
    return GetDescription(Text::Tr(_descriptionTemplate));
}

std::string MissionConfig::GetDescription(std::string_view descriptionTemplate) const {
    const std::string value = std::to_string(GetTargetValue());
    std::string text;
    std::string_view rest = descriptionTemplate;
    for (std::size_t at = rest.find(VALUE_PLACEHOLDER); at != std::string_view::npos;
         at = rest.find(VALUE_PLACEHOLDER)) {
        text += rest.substr(0, at);
        text += value;
        // The search goes on behind the placeholder, so inserted text is not scanned again. With
        // target 5, "Win $value of $value" gives "Win 5 of 5".
        rest.remove_prefix(at + VALUE_PLACEHOLDER.size());
    }
    text += rest;
    return text;
}

bool MissionConfig::IsActive() const {
    return _store->GetInt(_isActiveKey, 0) == 1;
}

bool MissionConfig::IsCollected() const {
    return _store->GetInt(_isCollectedKey, 0) == 1;
}

void MissionConfig::SetNewTargetValue() {
    _store->SetInt(_targetValueIndexKey, _random->Range(0, static_cast<int>(_targetValueVariants.size())));
}

void MissionConfig::SetActive() {
    _store->SetInt(_isActiveKey, 1);
}

void MissionConfig::Release() {
    _store->SetInt(_isActiveKey, 0);
    _store->SetInt(_isCollectedKey, 0);
}

void MissionConfig::Collect() {
    _store->SetInt(_isCollectedKey, 1);
}

// Completion has no flag of its own, so the counter is written instead; the collected flag stays
// as it was.
void MissionConfig::Complete() {
    _currentValueVariable->SetValue(GetTargetValue());
}

}  // namespace Swishfall::Meta::Missions
