#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Platform {
class ShapeRenderer;
class Transform;
}  // namespace Platform

namespace Swishfall::Core::Game {

// The aim arrow: it points along the drag and grows with the tension.
class DirectionPointer : public Platform::Component {
public:
    // `spriteRenderer` draws the arrow along its object's up axis, starting `gap` from the pivot.
    DirectionPointer(Platform::Transform& pointerTransform, Platform::ShapeRenderer& spriteRenderer,
                     float minSize, float maxSize, float gap = 0.0F)
        : _pointerTransform(pointerTransform),
          _spriteRenderer(spriteRenderer),
          _minSize(minSize),
          _maxSize(maxSize),
          _gap(gap) {}

    // The arrow's up axis turns onto `direction` in the world, whatever the unit's own pose, and its length
    // runs from the minimum to the maximum size with the tension (clamped to [0, 1]).
    void SetAimDirection(Platform::Vector2 direction, float tensionProgress);

    float MinSize() const { return _minSize; }
    float MaxSize() const { return _maxSize; }

private:
    Platform::Transform& _pointerTransform;
    Platform::ShapeRenderer& _spriteRenderer;
    float _minSize;
    float _maxSize;
    float _gap;
};

}  // namespace Swishfall::Core::Game
