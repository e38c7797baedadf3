#pragma once

#include <memory>
#include <string>

#include "devutilities/reactivity/IReactiveProperty.h"
#include "meta/IconSpec.h"

namespace Swishfall::Core::Game {

// What the screens show about one side of a duel. The values are shared with the screens bound to them;
// the player's name is the stored name itself, so a rename shows at once.
struct UnitInfo {
    std::shared_ptr<DevUtilities::Reactivity::IReactiveProperty<std::string>> Name;
    // Goals scored in this level; the side that reaches the winning score wins.
    std::shared_ptr<DevUtilities::Reactivity::IReactiveProperty<int>> Balls;
    std::shared_ptr<DevUtilities::Reactivity::IReactiveProperty<Meta::IconSpec>> Avatar;
    std::shared_ptr<DevUtilities::Reactivity::IReactiveProperty<Meta::IconSpec>> Frame;
};

}  // namespace Swishfall::Core::Game
