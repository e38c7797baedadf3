#pragma once

#include <string_view>
#include <vector>

#include "devutilities/variables/Variables.h"
#include "meta/record/RecordDefinition.h"

namespace Swishfall::Services {

// The counters that missions measure. They start again from their defaults whenever missions are dealt.
class MissionsStatsStorage {
public:
    using IntVariable = DevUtilities::ScriptableVariables::IntVariable;

    MissionsStatsStorage(Platform::IKeyValueStore& store, const RecordDefinition& record);
    MissionsStatsStorage(const MissionsStatsStorage&) = delete;
    MissionsStatsStorage& operator=(const MissionsStatsStorage&) = delete;

    IntVariable CompletedLevelsCount;
    IntVariable CollectedCoinsCount;
    IntVariable PlaytimeInSeconds;
    IntVariable BonusLevelPlaysCount;
    IntVariable CoinsWereSpend;
    IntVariable EnemyHitsCount;
    IntVariable DontHitOponent;
    IntVariable DontGetHitFromBot;
    IntVariable PassLevelBeforeBotScoresBall;

    // Resets the counters in declaration order without notifying: bound screens keep showing the old
    // value until they read it again.
    void ResetAll();

    // The counter of that field name, or nullptr; missions name their counter this way in data.
    IntVariable* Counter(std::string_view name);

    static const std::vector<RecordField>& Fields();
};

}  // namespace Swishfall::Services
