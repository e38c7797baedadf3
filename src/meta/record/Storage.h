#pragma once

#include <vector>

#include "devutilities/variables/Variables.h"
#include "meta/record/MissionsStatsStorage.h"
#include "meta/record/RecordDefinition.h"
#include "platform/engine/KeyValueStore.h"

namespace Swishfall::Services {

// The stored player record: one persistent variable per stored value. Nobody copies the values; everybody
// reads and writes through the variables, so a screen bound to one follows every change.
class Storage {
public:
    using BoolVariable = DevUtilities::ScriptableVariables::BoolVariable;
    using IntVariable = DevUtilities::ScriptableVariables::IntVariable;
    using StringVariable = DevUtilities::ScriptableVariables::StringVariable;
    using DateTimeVariable = DevUtilities::ScriptableVariables::DateTimeVariable;

    // Throws std::invalid_argument when `record` lacks a field or gives one another kind.
    Storage(Platform::IKeyValueStore& store, const RecordDefinition& record);
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    IntVariable LevelIndex;
    IntVariable CyrcleIndex;
    IntVariable CoinsAmount;
    IntVariable TicketsAmount;
    BoolVariable AudioEnabled;
    BoolVariable VibroEnabled;
    StringVariable Username;
    StringVariable UnitSkinId;
    StringVariable BallSkinId;
    StringVariable HatSkinId;
    StringVariable AvatarSkinId;
    StringVariable FrameSkinId;
    DateTimeVariable GhostOfferEndTime;
    DateTimeVariable ArmorOfferEndTime;
    DateTimeVariable TrajectoryOfferEndTime;
    DateTimeVariable TournamentRefreshDate;
    DateTimeVariable MissionsRefreshDateTime;
    BoolVariable ShowTutorial;
    BoolVariable IgnoreMissionsUnlockedPopup;
    BoolVariable IgnoreTournamentUnlockedPopup;
    BoolVariable TournamentPurchased;
    BoolVariable TournamentCompleted;
    BoolVariable ShowInitialTicketsPopup;
    BoolVariable BlockOffers;
    IntVariable TournamentGameIndex;
    BoolVariable ShowPlayerUsernamePopup;
    // A won level's base reward not paid yet: stored with the level advance, cleared when its win screen
    // pays, and paid on the next start if the game ended before that.
    IntVariable PendingLevelReward;
    // The texts' language: "zh" (the game's own texts) or "en"; anything else reads as Chinese.
    StringVariable Language;
    MissionsStatsStorage MissionsStats;

    // Keeps the record's writes for the scope together: all of them are stored or none.
    [[nodiscard]] Platform::StoreTransaction Transaction() { return Platform::StoreTransaction(_store); }

    // Every variable of the record, the mission counters included.
    std::vector<const DevUtilities::ScriptableVariables::ScriptableVariableBase*> Variables() const;

    // The record's own fields (MissionsStats has its own list), with the first-run values the game relies on.
    static const std::vector<RecordField>& Fields();

private:
    Platform::IKeyValueStore& _store;
};

}  // namespace Swishfall::Services
