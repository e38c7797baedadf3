/*
 * Passes a unit's skins on to the changers wired in its looks, and forwards two static lookups to
 * the ball and hat changers.
 */
#include "core/match/basketball/UnitSkinsSetter.h"

#include "core/match/basketball/BallSkinChanger.h"
#include "core/match/basketball/HatSkinChanger.h"
#include "core/match/basketball/UnitSkinChanger.h"

namespace Swishfall::Core::Basketball {

Platform::ShapeDecoration UnitSkinsSetter::BallDecoration(std::string_view mesh) {
    return BallSkinChanger::Decoration(mesh);
}

std::vector<Platform::Vector2> UnitSkinsSetter::HatOutline(std::string_view shape, float headRadius) {
    return HatSkinChanger::Outline(shape, headRadius);
}

void UnitSkinsSetter::SetSkins(const Meta::Skins::UnitSkinConfig& unitSkin,
                               const Meta::Skins::BallSkinConfig& ballSkin,
                               const Meta::Skins::HatSkinConfig& hatSkin, bool isPlayer) {
    // A look without a changer is skipped, so a unit may lack a hat, for example, and still get
    // the rest; only the body depends on isPlayer.
    if (_looks.Unit != nullptr) {
        _looks.Unit->SetSkin(unitSkin, isPlayer);
    }
    if (_looks.RealBall != nullptr) {
        _looks.RealBall->SetSkin(ballSkin);
    }
    // The held ball gets the same skin as the real one, so the look does not change when it leaves
    // the hand.
    if (_looks.FakeBall != nullptr) {
        _looks.FakeBall->SetSkin(ballSkin);
    }
    if (_looks.Hat != nullptr) {
        _looks.Hat->SetSkin(hatSkin);
    }
}

}  // namespace Swishfall::Core::Basketball
