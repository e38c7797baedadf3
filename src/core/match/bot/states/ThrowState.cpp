/*
 * Plans one throw from where the bot stands relative to the ring, performs it within Enter and
 * hands the plan's wait to the idle state. Choose makes the whole decision and reaches the world
 * only through the line test and the dice it is given. Enter binds those two to the scene's
 * physics and the context's generator.
 */
#include "core/match/bot/states/ThrowState.h"

#include <algorithm>
#include <cmath>

#include "core/match/Constants.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/bot/states/IdleState.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"

namespace Swishfall::Core::BotLogic::States {

namespace {

using Platform::Vector2;
using Platform::Vector3;

// Unsigned, in degrees; 0 when either vector is (next to) zero.
float Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15F) {
        return 0.0F;
    }
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = std::clamp(Vector2::Dot(from, to) / denominator, -1.0F, 1.0F);
    return std::acos(cosine) * 57.29578F;
}

}  // namespace

ThrowState::Plan ThrowState::Choose(Vector2 origin, Vector2 hoop, const LineTest& blocked, const Dice& dice) {
    const Vector2 u = origin - hoop;
    // The hoop centre's own coordinates plus the unit up vector, taken as a direction: for a ring near x = 0
    // it is close to straight up, so the test mostly asks whether the throw starts above or below the ring.
    const Vector2 w(hoop.x, hoop.y + 1.0F);
    // For a hoop at (0, 3) w is (0, 4). A start at (1, 5) gives u = (1, 2), about 27 degrees, a
    // lob; a start at (1, 1) gives u = (1, -2), about 117 degrees, a throw from below. A start on
    // the centre itself measures 0 and lobs.
    if (!(Angle(u, w) > 90.0F)) {
        const float r = dice.Range(-1.0F, 1.0F);
        return {Kind::Lob, Vector3(r, 1.0F, 0.0F).Normalized(), LOB_TENSION, LOB_WAIT};
    }
    const Vector2 d = hoop - origin;
    const float distance = d.Magnitude();
    const Vector2 direction = distance > 0.00001F ? d / distance : Vector2::Zero();
    // The coin is flipped only when the line is clear.
    if (blocked(origin, direction, distance) || dice.Value() <= 0.5F) {
        // A further roll picks the angle: 0.25 gives 90 degrees, straight up.
        const float theta = dice.Value() * 360.0F * Platform::Mathf::DEG2RAD;
        return {Kind::Random, {std::cos(theta), std::sin(theta), 0.0F}, RANDOM_TENSION, RANDOM_WAIT};
    }
    const float r = dice.Range(-1.0F, 1.0F);
    // The jitter is added before normalizing, so it bends the direction but not the strength:
    // (0.6, 0.8) with r = 1 becomes about (0.76, 0.65).
    return {Kind::Aimed, Vector3(direction.x + r / 3.0F, direction.y, 0.0F).Normalized(), AIMED_TENSION,
            AIMED_WAIT};
}

void ThrowState::Enter(int /*payload*/) {
    BotContext& context = Context();
    Basketball::Bot& bot = *context.Unit;
    Platform::RandomGenerator& random = *context.Random;
    Platform::PhysicsWorld& world = bot.Owner().GetScene().Physics();

    // The plan is made before Throw takes a ball, so a loose ball counts from where it lies now.
    const Vector3 origin = bot.IsBallTaked() ? bot.ThrowPosition() : bot.Ball().Position();
    const LineTest blocked = [&world](Vector2 from, Vector2 direction, float distance) {
        return world.Raycast(Vector3(from.x, from.y, 0.0F), Vector3(direction.x, direction.y, 0.0F), distance,
                             1U << Constants::LAYER_PLAYGROUND, nullptr);
    };
    const Dice dice{[&random] { return random.Value(); },
                    [&random](float lo, float hi) { return random.Range(lo, hi); }};
    const Plan plan = Choose(origin.XY(), context.Hoop->Center().XY(), blocked, dice);
    Throw(plan.Direction, plan.Tension);
    StateMachine().ChangeState<IdleState>(plan.Wait);
}

void ThrowState::Throw(Vector3 direction, float tension) {
    const float t = std::clamp(tension, 0.0F, 1.0F);
    Basketball::Bot& bot = *Context().Unit;
    const Services::GameConfig& config = *Context().GameConfig;
    bot.OnStartAiming();
    // A loose ball has to be taken before the release below.
    if (!bot.IsBallTaked()) {
        bot.TakeBall();
    }
    bot.OnStopAiming();
    // The direction has unit length, so tension alone sets the strength: 0.4 gives the base plus
    // 40% of the additive velocity.
    bot.ThrowBall(direction * (config.ShotImpulseBaseVelocity() + t * config.ShotImpulseAdditiveVelocity()));
}

}  // namespace Swishfall::Core::BotLogic::States
