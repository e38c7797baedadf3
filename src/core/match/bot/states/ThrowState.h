#pragma once

#include <functional>

#include "core/match/bot/BotStateBase.h"
#include "platform/engine/Vector.h"

namespace Swishfall::Core::BotLogic::States {

// Chooses and performs one throw, then waits the throw's time:
//   lob    - from above the ring (angle to the up vector at most 90 degrees): up, x jittered, tension 0.2, 1
//   s; aimed  - from below with a clear line and a coin flip above 0.5: at the ring, x jittered by up to 1/3,
//            tension 0.4, 3 s;
//   random - from below otherwise: any direction, tension 0.075, 1.5 s.
class ThrowState final : public BotStateBase<int> {
public:
    static constexpr float LOB_TENSION = 0.2F;
    static constexpr float LOB_WAIT = 1.0F;
    static constexpr float AIMED_TENSION = 0.4F;
    static constexpr float AIMED_WAIT = 3.0F;
    static constexpr float RANDOM_TENSION = 0.075F;
    static constexpr float RANDOM_WAIT = 1.5F;

    enum class Kind { Lob, Aimed, Random };

    struct Plan {
        Kind What = Kind::Lob;
        Platform::Vector3 Direction;
        float Tension = 0.0F;
        float Wait = 0.0F;
    };

    // The dice, asked in the order they are rolled: Value() uniform in [0, 1], Range(lo, hi) in [lo, hi].
    struct Dice {
        std::function<float()> Value;
        std::function<float(float, float)> Range;
    };
    // Whether the playground blocks the line from `origin` along `direction` over `distance`.
    using LineTest =
        std::function<bool(Platform::Vector2 origin, Platform::Vector2 direction, float distance)>;

    ThrowState(DevUtilities::FSM::IStateMachine& stateMachine, BotContext& context)
        : BotStateBase(stateMachine, context) {}

    void Enter(int payload) override;

    // The throw from `origin` (the bot's marker or ball) at the ring centre `hoop`. The line test runs, and
    // the coin is flipped, only for a throw from below the ring.
    static Plan Choose(Platform::Vector2 origin, Platform::Vector2 hoop, const LineTest& blocked,
                       const Dice& dice);

private:
    void Throw(Platform::Vector3 direction, float tension);
};

}  // namespace Swishfall::Core::BotLogic::States
