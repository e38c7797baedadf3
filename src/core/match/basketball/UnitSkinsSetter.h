#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "meta/skins/IUnitSkinsSetter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Core::Basketball {

// The renderers a unit's skins paint, wired by its scene data.
struct UnitLooks {
    // Body, head and arm: the skin's colour, its accent as the outline.
    std::vector<Platform::ShapeRenderer*> Body;
    // The real ball's normal look and the held marker's.
    std::vector<Platform::ShapeRenderer*> Balls;
    // On top of the head; hidden for a skin without a hat.
    Platform::ShapeRenderer* Hat = nullptr;
    float HeadRadius = 0.3F;
};

// Dresses one unit: body colour by side (the player's or the opponent's look of the skin), ball colours and
// pattern, and the hat drawn as an outline on the head.
class UnitSkinsSetter final : public Platform::Component, public Meta::Skins::IUnitSkinsSetter {
public:
    explicit UnitSkinsSetter(UnitLooks looks) : _looks(std::move(looks)) {}

    void SetSkins(const Meta::Skins::UnitSkinConfig& unitSkin, const Meta::Skins::BallSkinConfig& ballSkin,
                  const Meta::Skins::HatSkinConfig& hatSkin, bool isPlayer) override;

    // What a ball mesh of the catalogue is drawn with.
    static Platform::ShapeDecoration BallDecoration(std::string_view mesh);
    // The outline of a hat shape of the catalogue, resting on the top of a head of radius `headRadius`
    // centred at the origin; empty for an unknown shape.
    static std::vector<Platform::Vector2> HatOutline(std::string_view shape, float headRadius);

private:
    UnitLooks _looks;
};

}  // namespace Swishfall::Core::Basketball
