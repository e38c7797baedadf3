#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/render/Color.h"

namespace Platform {

enum class ParticleKind {
    Confetti,  // a goal
    RingPuff,  // both ends of a teleport
    Stars,     // spinning over a confused unit
    Shimmer,   // the armor shield
    Coins,     // coins flying
    Sparks,    // a hit
};

// A short burst of particles at its object. Play restarts it; a looping effect plays until stopped.
class ParticleEffect : public Component {
public:
    struct Particle {
        Vector2 Position;
        Vector2 Velocity;
        float Rotation = 0.0F;
        float Spin = 0.0F;
        float Size = 0.1F;
        float Age = 0.0F;
        float Life = 1.0F;
        Color Tint;
    };

    ParticleKind Kind = ParticleKind::Confetti;
    Color Tint = Color::White();
    // Seconds one play lasts.
    float Duration = 1.0F;
    bool Loop = false;
    int Count = 24;
    float Radius = 0.5F;
    int SortingOrder = 50;

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    int PlayCount() const { return _playCount; }
    const std::vector<Particle>& Particles() const { return _particles; }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void Emit();

    bool _playing = false;
    int _playCount = 0;
    float _elapsed = 0.0F;
    std::vector<Particle> _particles;
};

}  // namespace Platform
