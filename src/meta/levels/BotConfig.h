#pragma once

namespace Swishfall::Core::BotLogic {

// The bot tuning of one level, carried into the bot's context.
class BotConfig {
public:
    BotConfig() = default;
    BotConfig(bool ignorePlayer, float attackChance)
        : _ignorePlayer(ignorePlayer), _attackChance(attackChance) {}

    bool IgnorePlayer() const { return _ignorePlayer; }
    // In [0, 1].
    float AttackChance() const { return _attackChance; }

private:
    bool _ignorePlayer = false;
    float _attackChance = 0.0F;
};

}  // namespace Swishfall::Core::BotLogic
