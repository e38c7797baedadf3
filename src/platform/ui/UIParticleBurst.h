#pragma once

#include <vector>

#include "platform/engine/Vector.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Platform::UI {

class RectTransform;

// A burst of small pictures from the centre of its rectangle (coins, tickets, stars for a mission): they
// spring out, and then either fall away or, with a Target, fly into it (the balance they add to). Play
// only; it runs in real time so slow motion does not hold it up.
class UIParticleBurst final : public Graphic {
public:
    UIParticleBurst() { RaycastTarget = false; }

    // Without a sprite each particle is a gold coin.
    SpritePtr ParticleSprite;
    int Count = 12;
    // Canvas units.
    float ParticleSize = 64.0F;
    float Spread = 260.0F;
    float Duration = 1.1F;
    RectTransform* Target = nullptr;

    void Play();
    bool IsPlaying() const { return !_particles.empty(); }
    int PlayCount() const { return _plays; }

    void Draw(DrawContext& context) const override;

protected:
    void LateUpdate() override;
    void OnDisable() override { _particles.clear(); }

private:
    struct Particle {
        Vector2 Offset;    // canvas units from the burst's centre
        Vector2 Velocity;  // canvas units per second
        float Age = 0.0F;
        float Delay = 0.0F;
        float Spin = 0.0F;
    };
    std::vector<Particle> _particles;
    int _plays = 0;
    unsigned _seed = 0x51A7;
};

}  // namespace Platform::UI
