/*
 * Simulates short particle bursts on the CPU. Play restarts the clock and calls Emit, which
 * replaces the particle list with Count new ones placed and launched according to Kind; Update
 * then ages and moves them by the frame time until the elapsed time reaches Duration, when it
 * emits again or stops. Positions and speeds are in world units with y up, scaled by Radius.
 * Expired particles stay in the list until the next Emit or Stop, so whoever draws them has to
 * compare Age with Life.
 */
#include "platform/render/ParticleEffect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Platform {

namespace {
// Effects draw their own dice so that playing one never shifts the game's shared generator.
RandomGenerator& EffectDice() {
    // One generator with a fixed seed serves every effect, so the numbers a burst gets depend on
    // which effects were emitted before it.
    static RandomGenerator dice(0x5EED);
    return dice;
}
}  // namespace

void ParticleEffect::Play() {
    _playing = true;
    ++_playCount;
    _elapsed = 0.0F;
    Emit();
}

void ParticleEffect::Stop() {
    _playing = false;
    _particles.clear();
}

void ParticleEffect::Emit() {
    _particles.clear();
    RandomGenerator& dice = EffectDice();
    const Vector3 origin = GetTransform().Position();
    for (int i = 0; i < Count; ++i) {
        Particle p;
        const float angle = dice.Range(0.0F, 2.0F * Mathf::PI);
        const float speed = dice.Range(0.5F, 1.0F);
        p.Position = origin.XY();
        p.Velocity = Vector2(std::cos(angle), std::sin(angle)) * speed * Radius * 3.0F;
        p.Spin = dice.Range(-360.0F, 360.0F);
        p.Size = Radius * dice.Range(0.12F, 0.25F);
        // Life is 60 to 100 percent of Duration, so with a positive Duration no particle is meant
        // to outlast its play.
        p.Life = Duration * dice.Range(0.6F, 1.0F);
        p.Tint = Tint;
        switch (Kind) {
            case ParticleKind::Confetti: {
                static const Color palette[] = {
                    Color::FromBytes(0xFF, 0xD1, 0x66), Color::FromBytes(0x3A, 0x86, 0xFF),
                    Color::FromBytes(0xFF, 0x4D, 0x6D), Color::FromBytes(0x52, 0xB7, 0x88),
                    Color::FromBytes(0x9B, 0x5D, 0xE5)};
                p.Tint = palette[static_cast<std::size_t>(i) % 5];
                // Speeds spread from still to full fill the burst instead of flinging a hollow ring.
                p.Velocity = Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(dice.Range(0.02F, 1.0F)) *
                             Radius * 3.3F;
                // The absolute value folds downward launches up, and the added Radius keeps even
                // the slowest flake rising at first.
                p.Velocity.y = std::fabs(p.Velocity.y) + Radius;
                // A wide burst keeps its flakes flake-sized.
                p.Size = std::min(p.Size, dice.Range(0.16F, 0.3F));
                break;
            }
            case ParticleKind::RingPuff:
                p.Velocity = Vector2(std::cos(angle), std::sin(angle)) * Radius * 2.5F;
                break;
            case ParticleKind::Stars:
                p.Position = origin.XY() + Vector2(std::cos(angle), std::sin(angle)) * Radius;
                p.Velocity = {};
                p.Life = Duration;
                break;
            case ParticleKind::Shimmer:
                // Here speed serves as a distance factor, so particles start between half of
                // Radius and the full Radius from the centre.
                p.Position = origin.XY() + Vector2(std::cos(angle), std::sin(angle)) * Radius * speed;
                p.Velocity = {0.0F, Radius * 0.5F};
                break;
            case ParticleKind::Coins:
                p.Velocity.y = std::fabs(p.Velocity.y) + Radius * 2.0F;
                break;
            case ParticleKind::Sparks:
                break;
        }
        _particles.push_back(p);
    }
}

void ParticleEffect::Update() {
    if (!_playing) {
        return;
    }
    const float dt = Time::DeltaTime();
    _elapsed += dt;
    const Vector2 centre = GetTransform().Position().XY();
    const bool falls = Kind == ParticleKind::Confetti || Kind == ParticleKind::Coins;
    for (Particle& p : _particles) {
        p.Age += dt;
        p.Rotation += p.Spin * dt;
        if (Kind == ParticleKind::Stars) {
            // Stars circle the unit's head instead of flying off.
            const float angle = std::atan2(p.Position.y - centre.y, p.Position.x - centre.x) + 3.0F * dt;
            p.Position = centre + Vector2(std::cos(angle), std::sin(angle)) * Radius;
            continue;
        }
        if (falls) {
            p.Velocity.y -= 9.81F * 0.35F * dt;
        }
        // The inner minimum caps the drag at a full stop: a one-second frame would otherwise give
        // 1 - 1.5 = -0.5 and reverse the motion.
        p.Velocity = p.Velocity * (1.0F - std::min(1.0F, 1.5F * dt));
        p.Position += p.Velocity * dt;
    }
    // This waits until the loop is over because both Emit and Stop clear the vector it walks.
    if (_elapsed >= Duration) {
        if (Loop) {
            // Looping calls Emit directly rather than Play, so _playCount does not rise with each
            // repeat.
            _elapsed = 0.0F;
            Emit();
        } else {
            Stop();
        }
    }
}

}  // namespace Platform
