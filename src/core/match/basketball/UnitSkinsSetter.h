#pragma once

#include <string_view>
#include <vector>

#include "meta/skins/IUnitSkinsSetter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Core::Basketball {

class BallSkinChanger;
class HatSkinChanger;
class UnitSkinChanger;

// The changers a unit's skins go through, wired by its scene data. The real ball is a root object of its
// own, made and destroyed with the unit's scene.
struct UnitLooks {
    UnitSkinChanger* Unit = nullptr;
    BallSkinChanger* RealBall = nullptr;
    BallSkinChanger* FakeBall = nullptr;
    HatSkinChanger* Hat = nullptr;
};

// Dresses one unit: body colour by side (the player's or the opponent's look of the skin), the thrown ball
// and the one in the hand, and the hat.
class UnitSkinsSetter final : public Platform::Component, public Meta::Skins::IUnitSkinsSetter {
public:
    explicit UnitSkinsSetter(const UnitLooks& looks) : _looks(looks) {}

    void SetSkins(const Meta::Skins::UnitSkinConfig& unitSkin, const Meta::Skins::BallSkinConfig& ballSkin,
                  const Meta::Skins::HatSkinConfig& hatSkin, bool isPlayer) override;

    const UnitLooks& Looks() const { return _looks; }

    // What a ball mesh of the catalogue is drawn with (BallSkinChanger's).
    static Platform::ShapeDecoration BallDecoration(std::string_view mesh);
    // A hat shape's outline on a head of radius `headRadius` (HatSkinChanger's).
    static std::vector<Platform::Vector2> HatOutline(std::string_view shape, float headRadius);

private:
    UnitLooks _looks;
};

}  // namespace Swishfall::Core::Basketball
