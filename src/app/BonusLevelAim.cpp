#include "app/BonusLevelAim.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/GameSession.h"
#include "core/flow/states/BonusLevelState.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/bonus/BonusLevelPlayer.h"
#include "core/match/bonus/BonusLevelSceneContext.h"
#include "core/match/game/TensionCalculator.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

namespace Swishfall::App {

// A thrown copy shrinks away after a second, and a goal needs a ball that drops in after a
// bounce above the ring, so the throw arrives soon after its top and just short of the far rim.
std::optional<Platform::Vector2> BonusAimDrag(const Platform::InputState& input, GameSession& session,
                                              GameStates::BonusLevelState& bonus, const std::string& target) {
    const Core::BonusLevel::BonusLevelPlayer* player = bonus.Player();
    const Core::BonusLevel::BonusLevelSceneContext* context = bonus.Context();
    if (player == nullptr || context == nullptr) {
        return std::nullopt;
    }
    if (target != "hoop" && target != "x3" && target != "x10") {
        throw std::invalid_argument("no target '" + target + "' to throw at; there are hoop, x3 and x10");
    }
    const Core::Basketball::Hoop& hoop = target == "x10" ? context->X10Hoop() : context->X3Hoop();
    const Services::GameConfig& config = session.Root().GameConfig();
    const float g = std::max(0.1F, -session.SceneData().Duel.Gravity.y);
    const float base = config.ShotImpulseBaseVelocity();
    const float add = std::max(1e-3F, config.ShotImpulseAdditiveVelocity());
    const float sensitivity = config.PlayerInputSensitivity() > 0.0F ? config.PlayerInputSensitivity() : 1.0F;
    // Found by trying the gallery's own hoops: where to aim, in ring radii right of the centre and metres
    // above it, and the flight time in units of the quickest arc that still comes down there.
    const bool ten = target == "x10";
    const float aimRight = ten ? 0.3F : 0.2F;
    const float aimAbove = ten ? 0.8F : 0.2F;
    const float flight = ten ? 1.1F : 1.25F;
    // The held ball swings round its holder to the side opposite the aim, so the throw starts there: a few
    // rounds of aiming from where the last aim would put it settle on the point.
    const Platform::Transform& held = player->FakeBall();
    const Platform::Vector3 holder = held.Parent() != nullptr ? held.Parent()->Position() : held.Position();
    const Platform::Vector3 offset = held.Position() - holder;
    const float radius = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    const Platform::Transform* rim = hoop.Owner().GetTransform().Find("RimRight");
    const float ring = rim != nullptr ? std::max(0.1F, std::abs(rim->Position().x - hoop.Center().x)) : 0.45F;
    const Platform::Vector3 to = hoop.Center() + Platform::Vector3(aimRight * ring, aimAbove, 0.0F);
    Platform::Vector3 from = held.Position();
    Platform::Vector2 velocity{0.0F, 1.0F};
    for (int round = 0; round < 4; ++round) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float time = flight * std::sqrt(2.0F * std::max(0.3F, dy) / g);
        velocity = {dx / time, (dy + 0.5F * g * time * time) / time};
        const float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
        from = {holder.x - radius * velocity.x / length, holder.y - radius * velocity.y / length, 0.0F};
    }
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    const float tension = std::clamp((speed - base) / add, 0.0F, 1.0F);
    const float reference =
        std::max(30.0F, tension * Core::Game::TensionCalculator::TENSION_RANGE / sensitivity);
    const float sx = static_cast<float>(input.ScreenWidth()) / Core::Game::TensionCalculator::REFERENCE_WIDTH;
    const float sy =
        static_cast<float>(input.ScreenHeight()) / Core::Game::TensionCalculator::REFERENCE_HEIGHT;
    return Platform::Vector2{velocity.x / speed * reference * sx, velocity.y / speed * reference * sy};
}

}  // namespace Swishfall::App
