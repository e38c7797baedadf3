#pragma once

#include "devutilities/services/ICoroutineRunner.h"
#include "meta/levels/BotConfig.h"
#include "platform/engine/Random.h"

namespace Swishfall::Services {
class GameConfig;
}

namespace Swishfall::Core::Basketball {
class Bot;
class Hoop;
class Player;
}  // namespace Swishfall::Core::Basketball

namespace Swishfall::Core::BotLogic {

// What the bot's brain works with, filled in by the match when play starts. Everything pointed to must
// outlive the brain.
struct BotContext {
    DevUtilities::Services::ICoroutineRunner* CoroutineRunner = nullptr;
    // Not read by the states.
    Basketball::Player* Player = nullptr;
    Basketball::Bot* Unit = nullptr;
    const Services::GameConfig* GameConfig = nullptr;
    // Carried along; none of the bot's decisions reads it.
    BotLogic::BotConfig BotConfig;
    Basketball::Hoop* Hoop = nullptr;
    // The dice; the game's shared generator unless a test fixes its own.
    Platform::RandomGenerator* Random = &Platform::Random::Shared();
};

}  // namespace Swishfall::Core::BotLogic
