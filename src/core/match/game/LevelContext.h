#pragma once

#include <cstdint>
#include <memory>

#include "core/match/game/UnitInfo.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "meta/levels/LevelConfig.h"

namespace Platform {
class RandomGenerator;
}

namespace Swishfall::Services {
class GameConfig;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::Helpers {
class StorageHelper;
}

namespace Swishfall::Meta::Skins {
class SkinsConfig;
}

namespace Swishfall::Core::Game {

// The run-time record of the level being played, built fresh for every level and bound by the screens.
struct LevelContext {
    UnitInfo PlayerInfo;
    UnitInfo BotInfo;
    // +10 for each counted player goal.
    std::shared_ptr<DevUtilities::Reactivity::ReactiveProperty<int>> PlayerScore;
    // The catalogue's entry; the tuning record outlives every level.
    const Basketball::LevelConfig* LevelConfig = nullptr;
    bool IsTournament = false;
    // As the tournament stored it; meaningful only in a tournament.
    std::int32_t TournamentGameIndex = 0;

    // The context of the stored level: the player's side from the record (its name the stored name itself,
    // its pictures those of the current avatar and frame skins), the bot's side drawn at random: a name from
    // the enemy names (empty if there are none), then an avatar and a frame from the whole catalogue. For a
    // tournament game the stored game index comes along. All of them must outlive the context.
    static LevelContext Create(Services::Storage& storage, const Helpers::StorageHelper& storageHelper,
                               const Services::GameConfig& gameConfig,
                               const Meta::Skins::SkinsConfig& skinsConfig, Platform::RandomGenerator& random,
                               bool isTournament = false);
};

// Which of `playgroundCount` tournament playgrounds a game plays on: its own, or the last one for an index
// past the end (the first for a negative one).
int TournamentPlaygroundIndex(std::int32_t tournamentGameIndex, int playgroundCount);

}  // namespace Swishfall::Core::Game
