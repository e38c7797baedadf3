#pragma once

#include <string>
#include <utility>

#include "meta/levels/BotConfig.h"

namespace Swishfall::Core::Basketball {

// One regular level: which playground to build and how its bot is tuned. Playgrounds are prefabs
// registered as "playground/<name>".
class LevelConfig {
public:
    static constexpr const char* PLAYGROUND_PREFAB_PREFIX = "playground/";

    LevelConfig(std::string playgroundName, BotLogic::BotConfig botConfig)
        : _playgroundName(std::move(playgroundName)), _botConfig(botConfig) {}

    const BotLogic::BotConfig& BotConfig() const { return _botConfig; }
    const std::string& PlaygroundName() const { return _playgroundName; }
    std::string PlaygroundPrefab() const { return PLAYGROUND_PREFAB_PREFIX + _playgroundName; }

private:
    std::string _playgroundName;
    BotLogic::BotConfig _botConfig;
};

}  // namespace Swishfall::Core::Basketball
