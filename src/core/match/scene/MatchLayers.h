#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/match/Constants.h"

namespace Swishfall::Core::Scenes {

// The physics layers of the match scenes. Three are fixed by the game code (Constants.h); the rest are this
// scene data's choice. The data files name layers by these names.
//
// What the duel scene's layer matrix (assets/scenes/duel.json) makes of them:
// - each unit ignores its own ball, so a throw may start behind or inside the thrower;
// - a unit's collision relay lets through only the other side's ball (the player's also as a ghost);
// - the ghost ball flies through fences and through the bot's ball, but still bounces off the floor, walls,
//   solid obstacles, rim and board, still scores and still knocks the bot out;
// - triggers (hoop goal volume, booster pickup) meet balls only;
// - the units do not push each other, and their limbs meet nothing.
struct MatchLayers {
    static constexpr int DEFAULT = Constants::DEFAULT_LAYER_INDEX;
    static constexpr int PLAYER_BALL = Constants::PLAYER_BALL_LAYER_INDEX;
    static constexpr int BOT_BALL = 7;
    static constexpr int PLAYER_UNIT = 8;
    static constexpr int BOT_UNIT = 9;
    // Parts of a ragdoll that only give it its shape: they meet nothing.
    static constexpr int LIMBS = 10;
    static constexpr int TRIGGERS = 13;
    static constexpr int PLAYGROUND = Constants::LAYER_PLAYGROUND;
    // See-through barriers: ordinary balls and units bounce off them, a ghost ball passes, and the bot's line
    // of sight and the balancer's ground probe (which look at the playground layer only) ignore them.
    static constexpr int FENCE = 15;
    static constexpr int GHOST_BALL = Constants::GHOST_BALL_LAYER_INDEX;

    struct Named {
        std::string_view Name;
        int Layer;
    };
    static constexpr std::array<Named, 10> NAMES = {{{"default", DEFAULT},
                                                     {"playerBall", PLAYER_BALL},
                                                     {"botBall", BOT_BALL},
                                                     {"playerUnit", PLAYER_UNIT},
                                                     {"botUnit", BOT_UNIT},
                                                     {"limbs", LIMBS},
                                                     {"triggers", TRIGGERS},
                                                     {"playground", PLAYGROUND},
                                                     {"fence", FENCE},
                                                     {"ghostBall", GHOST_BALL}}};

    static constexpr std::optional<int> FromName(std::string_view name) {
        for (const Named& n : NAMES) {
            if (n.Name == name) {
                return n.Layer;
            }
        }
        return std::nullopt;
    }

    static constexpr std::uint32_t Bit(int layer) { return std::uint32_t{1} << layer; }
};

}  // namespace Swishfall::Core::Scenes
