#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform {
class ShapeRenderer;
}

namespace Swishfall::Meta::Skins {
class UnitSkinConfig;
}

namespace Swishfall::Core::Basketball {

// Paints a unit's body (torso, head and arm) with a unit skin: the player's look of it or the opponent's.
class UnitSkinChanger final : public Platform::Component {
public:
    // The renderers belong to the unit this component is on.
    explicit UnitSkinChanger(std::vector<Platform::ShapeRenderer*> renderers)
        : _renderers(std::move(renderers)) {}

    void SetSkin(const Meta::Skins::UnitSkinConfig& skin, bool isPlayer);

    // The id of the skin worn last; empty before the first.
    const std::string& SkinId() const { return _skinId; }

private:
    std::vector<Platform::ShapeRenderer*> _renderers;
    std::string _skinId;
};

}  // namespace Swishfall::Core::Basketball
