#pragma once

#include <vector>

#include "platform/engine/Vector.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Painter.h"
#include "platform/render/SkyBackground.h"

namespace Platform {

class Camera;
class Engine;
class LineRenderer;
class ParticleEffect;
class Scene;
class ShapeRenderer;

// Draws the z = 0 world as the first live Camera sees it: the sky backdrop, then every enabled shape, line
// and particle effect of the loaded scenes in SortingOrder (ties in hierarchy order). Shapes that cast a
// shadow get a soft one where a ray straight down from them meets a static collider of their scene, drawn
// just before the first of them, so that it lies on the ground and under every caster. Scenes made at run
// time (the trajectory preview's private physics copies) are not drawn; the objects that survive loads are.
class SceneRenderer {
public:
    void Render(Engine& engine, Bitmap& target);

    // The camera of the last Render, or null.
    const Camera* LastCamera() const { return _camera; }

private:
    struct Item {
        int Order = 0;
        int Sequence = 0;
        const ShapeRenderer* Shape = nullptr;
        const LineRenderer* Line = nullptr;
        const ParticleEffect* Particles = nullptr;
    };

    void Collect(Engine& engine);
    void CollectFrom(const class GameObject& object);
    Vector2 ToPixel(Vector2 world) const;
    void DrawShadows(Painter& painter);
    void DrawShape(Painter& painter, const ShapeRenderer& shape);
    void DrawLine(Painter& painter, const LineRenderer& line);
    void DrawParticles(Painter& painter, const ParticleEffect& effect);

    SkyBackground _sky;
    std::vector<Item> _items;
    std::vector<const ShapeRenderer*> _casters;
    std::vector<Vector2> _scratch;
    const Camera* _camera = nullptr;
    Vector2 _centre;
    float _pixelsPerUnit = 1.0F;
    float _width = 0.0F;
    float _height = 0.0F;
};

}  // namespace Platform
