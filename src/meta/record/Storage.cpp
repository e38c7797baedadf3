/*
 * Sets up the persistent variables of the player record, giving each its store key and, except for
 * date-times, its default from the RecordDefinition. The mission counters form a nested group
 * built from the same store and definition. Three lists have to agree: the constructor's
 * initializers, the pointers from Variables and the entries of Fields. A new variable belongs in
 * all of them, while a new mission counter goes into Variables and into MissionsStatsStorage.
 */
#include "meta/record/Storage.h"

#include <cstdint>

namespace Swishfall::Services {

// These macros use the member's identifier as the field name, so the two cannot drift apart in the
// constructor. BoolDefault(#name) for AudioEnabled, for example, looks up "AudioEnabled".
#define SWISHFALL_BOOL(name) name(store, record.Key(#name, VariableKind::Bool), record.BoolDefault(#name))
#define SWISHFALL_INT(name) name(store, record.Key(#name, VariableKind::Int), record.IntDefault(#name))
#define SWISHFALL_STRING(name) \
    name(store, record.Key(#name, VariableKind::String), record.StringDefault(#name))
// No default is passed, because a DateTime field is defined without one.
#define SWISHFALL_DATE(name) name(store, record.Key(#name, VariableKind::DateTime))

// The definition must already hold every field named here with the matching kind. A missing field
// or another kind throws std::invalid_argument out of the constructor, so no partly bound Storage
// is left behind.
Storage::Storage(Platform::IKeyValueStore& store, const RecordDefinition& record)
    : SWISHFALL_INT(LevelIndex),
      SWISHFALL_INT(CyrcleIndex),
      SWISHFALL_INT(CoinsAmount),
      SWISHFALL_INT(TicketsAmount),
      SWISHFALL_BOOL(AudioEnabled),
      SWISHFALL_BOOL(VibroEnabled),
      SWISHFALL_STRING(Username),
      SWISHFALL_STRING(UnitSkinId),
      SWISHFALL_STRING(BallSkinId),
      SWISHFALL_STRING(HatSkinId),
      SWISHFALL_STRING(AvatarSkinId),
      SWISHFALL_STRING(FrameSkinId),
      SWISHFALL_DATE(GhostOfferEndTime),
      SWISHFALL_DATE(ArmorOfferEndTime),
      SWISHFALL_DATE(TrajectoryOfferEndTime),
      SWISHFALL_DATE(TournamentRefreshDate),
      SWISHFALL_DATE(MissionsRefreshDateTime),
      SWISHFALL_BOOL(ShowTutorial),
      SWISHFALL_BOOL(IgnoreMissionsUnlockedPopup),
      SWISHFALL_BOOL(IgnoreTournamentUnlockedPopup),
      SWISHFALL_BOOL(TournamentPurchased),
      SWISHFALL_BOOL(TournamentCompleted),
      SWISHFALL_BOOL(ShowInitialTicketsPopup),
      SWISHFALL_BOOL(BlockOffers),
      SWISHFALL_INT(TournamentGameIndex),
      SWISHFALL_BOOL(ShowPlayerUsernamePopup),
      SWISHFALL_INT(PendingLevelReward),
      SWISHFALL_STRING(Language),
      MissionsStats(store, record),
      _store(store) {}

#undef SWISHFALL_BOOL
#undef SWISHFALL_INT
#undef SWISHFALL_STRING
#undef SWISHFALL_DATE

// Gives one flat list of the record's own variables followed by the nine mission counters. The
// vector is new on each call, but its pointers lead to members of this object and must not be used
// after it is gone. A variable left out here is missed by any code that walks the record through
// this list.
std::vector<const DevUtilities::ScriptableVariables::ScriptableVariableBase*> Storage::Variables() const {
    return {&LevelIndex,
            &CyrcleIndex,
            &CoinsAmount,
            &TicketsAmount,
            &AudioEnabled,
            &VibroEnabled,
            &Username,
            &UnitSkinId,
            &BallSkinId,
            &HatSkinId,
            &AvatarSkinId,
            &FrameSkinId,
            &GhostOfferEndTime,
            &ArmorOfferEndTime,
            &TrajectoryOfferEndTime,
            &TournamentRefreshDate,
            &MissionsRefreshDateTime,
            &ShowTutorial,
            &IgnoreMissionsUnlockedPopup,
            &IgnoreTournamentUnlockedPopup,
            &TournamentPurchased,
            &TournamentCompleted,
            &ShowInitialTicketsPopup,
            &BlockOffers,
            &TournamentGameIndex,
            &ShowPlayerUsernamePopup,
            &PendingLevelReward,
            &Language,
            &MissionsStats.CompletedLevelsCount,
            &MissionsStats.CollectedCoinsCount,
            &MissionsStats.PlaytimeInSeconds,
            &MissionsStats.BonusLevelPlaysCount,
            &MissionsStats.CoinsWereSpend,
            &MissionsStats.EnemyHitsCount,
            &MissionsStats.DontHitOponent,
            &MissionsStats.DontGetHitFromBot,
            &MissionsStats.PassLevelBeforeBotScoresBall};
}

// Describes the record's own fields for checking a definition against them; the mission counters
// are left out because MissionsStatsStorage::Fields lists those. Names and kinds must match what
// the constructor asks for, since a definition that agreed only with this list would still make
// the constructor throw.
const std::vector<RecordField>& Storage::Fields() {
    using K = VariableKind;
    // A default-constructed variant holds its first alternative, std::monostate, which marks a
    // default the data may choose. CoinsAmount may thus start at any int, while LevelIndex is tied
    // to 0.
    const VariableSpec::DefaultValue free;
    // Built once, on the first call; the entries copy the marker above, so they do not depend on
    // that local afterwards.
    static const std::vector<RecordField> FIELDS = {
        {"LevelIndex", K::Int, std::int32_t{0}},
        {"CyrcleIndex", K::Int, std::int32_t{0}},
        {"CoinsAmount", K::Int, free},
        {"TicketsAmount", K::Int, free},
        {"AudioEnabled", K::Bool, free},
        {"VibroEnabled", K::Bool, free},
        {"Username", K::String, free},
        {"UnitSkinId", K::String, free},
        {"BallSkinId", K::String, free},
        {"HatSkinId", K::String, free},
        {"AvatarSkinId", K::String, free},
        {"FrameSkinId", K::String, free},
        {"GhostOfferEndTime", K::DateTime, free},
        {"ArmorOfferEndTime", K::DateTime, free},
        {"TrajectoryOfferEndTime", K::DateTime, free},
        {"TournamentRefreshDate", K::DateTime, free},
        {"MissionsRefreshDateTime", K::DateTime, free},
        {"ShowTutorial", K::Bool, true},
        {"IgnoreMissionsUnlockedPopup", K::Bool, false},
        {"IgnoreTournamentUnlockedPopup", K::Bool, false},
        {"TournamentPurchased", K::Bool, false},
        {"TournamentCompleted", K::Bool, false},
        {"ShowInitialTicketsPopup", K::Bool, true},
        {"BlockOffers", K::Bool, free},
        {"TournamentGameIndex", K::Int, std::int32_t{0}},
        {"ShowPlayerUsernamePopup", K::Bool, true},
        {"PendingLevelReward", K::Int, std::int32_t{0}},
        {"Language", K::String, std::string("zh")},
    };
    return FIELDS;
}

}  // namespace Swishfall::Services
