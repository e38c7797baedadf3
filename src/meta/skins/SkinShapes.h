#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace Swishfall::Meta::Skins {

// The shape kinds that the renderer and the UI draw for skins and offer pictures. Data naming any other
// kind is refused at load time, so adding a kind means teaching the drawing code about it here too.
struct SkinShapes {
    static constexpr std::array<std::string_view, 5> BALL_MESHES = {"basketball", "sphere", "striped",
                                                                    "dotted", "star"};
    static constexpr std::array<std::string_view, 7> HAT_SHAPES = {"cap",      "crown",  "beanie", "tophat",
                                                                   "headband", "cowboy", "party"};
    static constexpr std::array<std::string_view, 8> AVATAR_SHAPES = {"smile", "cat",   "bear",  "robot",
                                                                      "fox",   "panda", "alien", "star"};
    static constexpr std::array<std::string_view, 6> FRAME_SHAPES = {"ring",   "double_ring", "dashed_ring",
                                                                     "square", "hexagon",     "laurel"};
    static constexpr std::array<std::string_view, 3> OFFER_IMAGES = {"shield", "ghost", "trajectory"};
    // Icons of unit and hat skins are drawn from their materials with these shapes.
    static constexpr std::string_view UNIT_ICON = "unit";
    static constexpr std::string_view NO_HAT_ICON = "no_hat";

    template <std::size_t N>
    static constexpr bool Contains(const std::array<std::string_view, N>& kinds, std::string_view kind) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }
};

}  // namespace Swishfall::Meta::Skins
