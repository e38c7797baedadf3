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
    const float cosine = std::clamp(Vector2::Dot(from, to) / denominator, -1.0F, 1.0F);
    return std::acos(cosine) * 57.29578F;
}

}  // namespace

void ThrowState::Enter(int /*payload*/) {
    BotContext& context = Context();
    Basketball::Bot& bot = *context.Unit;
    Platform::RandomGenerator& random = *context.Random;

    const Vector3 origin = bot.IsBallTaked() ? bot.ThrowPosition() : bot.Ball().Position();
    const Vector2 b = origin.XY();
    const Vector2 h = context.Hoop->Center().XY();
    const Vector2 u = b - h;
    // The hoop centre's own coordinates plus the unit up vector, taken as a direction.
    const Vector2 w(h.x, h.y + 1.0F);

    float wait = LOB_WAIT;
    if (Angle(u, w) > 90.0F) {
        const Vector2 d = h - b;
        const float distance = d.Magnitude();
        const Vector2 direction = distance > 0.00001F ? d / distance : Vector2::Zero();
        Platform::PhysicsWorld& world = bot.Owner().GetScene().Physics();
        const bool blocked = world.Raycast(Vector3(b.x, b.y, 0.0F), Vector3(direction.x, direction.y, 0.0F),
                                           distance, 1U << Constants::LAYER_PLAYGROUND, nullptr);
        if (blocked || random.Value() <= 0.5F) {
            const float theta = random.Value() * 360.0F * Platform::Mathf::DEG2RAD;
            Throw({std::cos(theta), std::sin(theta), 0.0F}, RANDOM_TENSION);
            wait = RANDOM_WAIT;
        } else {
            const float r = random.Range(-1.0F, 1.0F);
            Throw(Vector3(direction.x + r / 3.0F, direction.y, 0.0F).Normalized(), AIMED_TENSION);
            wait = AIMED_WAIT;
        }
    } else {
        const float r = random.Range(-1.0F, 1.0F);
        Throw(Vector3(r, 1.0F, 0.0F).Normalized(), LOB_TENSION);
        wait = LOB_WAIT;
    }
    StateMachine().ChangeState<IdleState>(wait);
}

void ThrowState::Throw(Vector3 direction, float tension) {
    const float t = std::clamp(tension, 0.0F, 1.0F);
    Basketball::Bot& bot = *Context().Unit;
    const Services::GameConfig& config = *Context().GameConfig;
    bot.OnStartAiming();
    if (!bot.IsBallTaked()) {
        bot.TakeBall();
    }
    bot.OnStopAiming();
    bot.ThrowBall(direction * (config.ShotImpulseBaseVelocity() + t * config.ShotImpulseAdditiveVelocity()));
}

}  // namespace Swishfall::Core::BotLogic::States
