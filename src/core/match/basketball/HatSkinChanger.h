#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Swishfall::Meta::Skins {
class HatSkinConfig;
}

namespace Swishfall::Core::Basketball {

// Puts a hat skin's model on a head: the hat worn before goes, and a skin without a model leaves the head
// bare. The hat object is this component's; it is made under the holder, at its origin.
class HatSkinChanger final : public Platform::Component {
public:
    // `holder` is the head's centre, of radius `headRadius`; the hat draws at `sortingOrder`. The holder
    // belongs to the unit this component is on.
    HatSkinChanger(Platform::Transform& holder, float headRadius, int sortingOrder)
        : _holder(&holder), _headRadius(headRadius), _sortingOrder(sortingOrder) {}

    void SetSkin(const Meta::Skins::HatSkinConfig& skin);

    // The hat worn now, or null.
    Platform::GameObject* Hat() const { return _hat.Get(); }
    // The id of the skin worn last; empty before the first.
    const std::string& SkinId() const { return _skinId; }

    // The outline of a hat shape of the catalogue, resting on the top of a head of radius `headRadius`
    // centred at the origin; empty for an unknown shape.
    static std::vector<Platform::Vector2> Outline(std::string_view shape, float headRadius);

private:
    Platform::Transform* _holder;
    float _headRadius;
    int _sortingOrder;
    Platform::GameObjectHandle _hat;
    std::string _skinId;
};

}  // namespace Swishfall::Core::Basketball
