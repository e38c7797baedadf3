#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/ShapeRenderer.h"

// The two steps every scene builder repeats: a named child at a local position, and a drawn shape on it.
namespace Swishfall::Core::Scenes::Parts {

inline Platform::GameObject& Child(Platform::GameObject& parent, std::string_view name,
                                   Platform::Vector2 localPosition = {}) {
    Platform::GameObject& o = Platform::GameObject::Create(std::string(name), &parent.GetTransform());
    o.GetTransform().SetLocalPosition(Platform::Vector3(localPosition));
    return o;
}

inline Platform::ShapeRenderer& Shape(Platform::GameObject& o, Platform::ShapeKind kind,
                                      Platform::Vector2 size, Platform::Color fill, int order) {
    Platform::ShapeRenderer& r = o.AddComponent<Platform::ShapeRenderer>();
    r.Kind = kind;
    r.Size = size;
    r.Fill = fill;
    r.SortingOrder = order;
    return r;
}

// The trims shared by the world's markers and signs.
inline const Platform::Color GOLD = Platform::Color::FromBytes(0xFF, 0xD1, 0x66);
inline const Platform::Color DARK = Platform::Color::FromBytes(0x1D, 0x35, 0x57);

}  // namespace Swishfall::Core::Scenes::Parts
