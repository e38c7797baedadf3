#pragma once

#include "core/match/basketball/Unit.h"

namespace Swishfall::Core::Basketball {

// The computer opponent's unit; its brain is the bot controller.
class Bot final : public Unit {
public:
    using Unit::Unit;
};

}  // namespace Swishfall::Core::Basketball
