/*
 * Binds the mission counters to their stored keys and defaults, and lets them be reached by name.
 * One table pairs each field name with a pointer to its member; ResetAll, Counter and Fields all
 * walk it, so they cover the same counters in the same order. The constructor lists the counters
 * separately, so a new one must be added both there and in the table.
 */
#include "meta/record/MissionsStatsStorage.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Swishfall::Services {

namespace {

using IntVariable = MissionsStatsStorage::IntVariable;

// Declaration order, which is also the reset order.
constexpr std::array<std::pair<std::string_view, IntVariable MissionsStatsStorage::*>, 9> COUNTERS = {{
    {"CompletedLevelsCount", &MissionsStatsStorage::CompletedLevelsCount},
    {"CollectedCoinsCount", &MissionsStatsStorage::CollectedCoinsCount},
    {"PlaytimeInSeconds", &MissionsStatsStorage::PlaytimeInSeconds},
    {"BonusLevelPlaysCount", &MissionsStatsStorage::BonusLevelPlaysCount},
    {"CoinsWereSpend", &MissionsStatsStorage::CoinsWereSpend},
    {"EnemyHitsCount", &MissionsStatsStorage::EnemyHitsCount},
    {"DontHitOponent", &MissionsStatsStorage::DontHitOponent},
    {"DontGetHitFromBot", &MissionsStatsStorage::DontGetHitFromBot},
    {"PassLevelBeforeBotScoresBall", &MissionsStatsStorage::PassLevelBeforeBotScoresBall},
}};

}  // namespace

// The member's identifier is turned into the field name, so renaming a member also changes the
// name looked up in the record. Key and IntDefault throw std::invalid_argument if that field is
// absent or not an Int.
#define SWISHFALL_COUNTER(name) name(store, record.Key(#name, VariableKind::Int), record.IntDefault(#name))

MissionsStatsStorage::MissionsStatsStorage(Platform::IKeyValueStore& store, const RecordDefinition& record)
    : SWISHFALL_COUNTER(CompletedLevelsCount),
      SWISHFALL_COUNTER(CollectedCoinsCount),
      SWISHFALL_COUNTER(PlaytimeInSeconds),
      SWISHFALL_COUNTER(BonusLevelPlaysCount),
      SWISHFALL_COUNTER(CoinsWereSpend),
      SWISHFALL_COUNTER(EnemyHitsCount),
      SWISHFALL_COUNTER(DontHitOponent),
      SWISHFALL_COUNTER(DontGetHitFromBot),
      SWISHFALL_COUNTER(PassLevelBeforeBotScoresBall) {}

#undef SWISHFALL_COUNTER

void MissionsStatsStorage::ResetAll() {
    for (const auto& [name, member] : COUNTERS) {
        (this->*member).ResetToDefaultValue();
    }
}

// The pointer leads to a member of this object, so it is valid as long as the object is. An
// unknown name gives nullptr, which the caller must check.
IntVariable* MissionsStatsStorage::Counter(std::string_view name) {
    for (const auto& [counterName, member] : COUNTERS) {
        if (counterName == name) {
            return &(this->*member);
        }
    }
    return nullptr;
}

// Built on the first call and shared afterwards. The names are views of string literals, so they
// stay valid for the whole run.
const std::vector<RecordField>& MissionsStatsStorage::Fields() {
    // Progress starts from nothing: a counter that started above 0 would hand out progress never made.
    static const std::vector<RecordField> FIELDS = [] {
        std::vector<RecordField> fields;
        for (const auto& [name, member] : COUNTERS) {
            fields.push_back({name, VariableKind::Int, std::int32_t{0}});
        }
        return fields;
    }();
    return FIELDS;
}

}  // namespace Swishfall::Services
