/*
 * Simulates a short burst of particles in canvas units and paints it in pixels. Play fills the
 * list, LateUpdate ages and moves the particles until they reach Duration, and Draw only reads
 * them. The flight to a Target is not simulated: Draw blends from the place where the spring phase
 * left the particle to the target's present centre, so a moving target is still hit.
 */
#include "platform/ui/UIParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {
constexpr float GRAVITY = 1800.0F;
constexpr float SPRING_SECONDS = 0.35F;
}  // namespace

void UIParticleBurst::Play() {
    // Its own dice, so a burst never shifts the game's shared generator.
    RandomGenerator dice(_seed + static_cast<unsigned>(_plays) * 7919U);
    // The count feeds the seed: the first burst uses _seed, the second _seed + 7919. Playing again
    // drops particles still in flight.
    ++_plays;
    _particles.clear();
    for (int i = 0; i < Count; ++i) {
        const float angle = dice.Range(0.0F, 2.0F * Mathf::PI);
        // With the default Spread of 260 this gives about 371 to 743 units per second; the drag in
        // LateUpdate shortens the real distance.
        const float speed = dice.Range(0.5F, 1.0F) * Spread / SPRING_SECONDS;
        Particle p;
        p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed + (Target == nullptr ? Spread : 0.0F)};
        p.Delay = dice.Range(0.0F, 0.12F);
        p.Spin = dice.Range(-4.0F, 4.0F);
        _particles.push_back(p);
    }
}

void UIParticleBurst::LateUpdate() {
    if (_particles.empty()) {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    for (Particle& p : _particles) {
        if (p.Delay > 0.0F) {
            p.Delay -= dt;
            continue;
        }
        p.Age += dt;
        // With a Target the offset freezes once the spring phase ends, which gives Draw a fixed
        // starting point for the flight.
        if (Target == nullptr || p.Age < SPRING_SECONDS) {
            p.Offset += p.Velocity * dt;
            // Raising to the power dt makes the drag independent of frame rate: 2% of the speed is
            // left after one second, however many steps that took.
            p.Velocity = p.Velocity * std::pow(0.02F, dt);
            if (Target == nullptr) {
                p.Velocity.y -= GRAVITY * dt;
            }
        }
    }
    std::erase_if(_particles, [this](const Particle& p) { return p.Age >= Duration; });
}

void UIParticleBurst::Draw(DrawContext& context) const {
    if (_particles.empty()) {
        return;
    }
    const Color color = Effective(context.Alpha);
    const Placement& where = context.Where;
    const Vector2 origin = where.Rect.Centre();
    const Vector2 scale = where.Scale();
    const float size = ParticleSize * scale.y;
    // The target's centre in this widget's rectangle space.
    Vector2 target = origin;
    bool hasTarget = false;
    if (Target != nullptr) {
        Placement to;
        Affine2 inverse;
        const Bitmap& frame = context.Target.Target();
        // If either step fails, the particles stay where the spring left them and fade as they do
        // without a target.
        if (ResolvePlacement(*Target, frame.Width(), frame.Height(), to) && where.ToPixels.Invert(inverse)) {
            target = inverse.Apply(to.Centre());
            hasTarget = true;
        }
    }
    // The default Duration leaves 0.75 seconds to fly; the floor prevents a division by zero when
    // Duration is no longer than the spring phase.
    const float flySeconds = std::max(0.05F, Duration - SPRING_SECONDS);
    for (const Particle& p : _particles) {
        if (p.Delay > 0.0F) {
            continue;
        }
        Vector2 at = origin + p.Offset;
        float fade = 1.0F;
        if (hasTarget && p.Age > SPRING_SECONDS) {
            const float t = std::clamp((p.Age - SPRING_SECONDS) / flySeconds, 0.0F, 1.0F);
            // Squaring starts the flight slowly: halfway through the time, a quarter of the way is
            // covered.
            const float eased = t * t;
            at = Vector2::Lerp(origin + p.Offset, target, eased);
            fade = 1.0F - std::max(0.0F, (t - 0.85F) / 0.15F);
        } else if (!hasTarget) {
            // At the default Duration the fade starts at 0.66 seconds and ends at 1.1.
            fade = 1.0F - std::clamp((p.Age / Duration - 0.6F) / 0.4F, 0.0F, 1.0F);
        }
        const Vector2 pixel = where.ToPixels.Apply(at);
        const Color tint = color.WithAlpha(color.a * fade);
        if (ParticleSprite) {
            ParticleSprite->DrawRotated(context.Target, pixel, {size, size}, p.Spin * p.Age, tint);
            continue;
        }
        // The width swings between 35% and 100%, so the coin seems to turn without vanishing
        // edge-on.
        const float squash = 0.35F + 0.65F * std::fabs(std::cos(p.Spin * p.Age));
        ShapeStyle coin{Paint::Vertical(Color(1.0F, 0.9F, 0.55F, tint.a), pixel.y - size * 0.5F,
                                        Color(1.0F, 0.76F, 0.25F, tint.a), pixel.y + size * 0.5F),
                        Color(0.75F, 0.48F, 0.05F, tint.a), std::max(1.0F, size * 0.08F)};
        context.Target.FillEllipse(pixel, {size * 0.5F * squash, size * 0.5F}, 0.0F, coin);
    }
}

}  // namespace Platform::UI
