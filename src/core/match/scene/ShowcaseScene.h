#pragma once

#include "core/match/scene/MatchSceneData.h"

namespace Platform {
class Animator;
class Scene;
class VirtualCamera;
}  // namespace Platform

namespace Swishfall::Core::Basketball {
class BallSkinChanger;
class HatSkinChanger;
class UnitSkinChanger;
}  // namespace Swishfall::Core::Basketball

namespace Swishfall::Core::Scenes {

// The skins shop's scene: the player's unit alone on a podium, framed in the upper part of the screen over
// the shop's grids, with the ball in its hands. Its animator breathes all the time, hops and turns round on
// "Change", bounces the hat on "ChangeHat", and holds the ball up while "HasBall" is true, else lowers it to
// the floor beside the feet.
struct ShowcaseScene {
    static constexpr const char* HAS_BALL = "HasBall";
    static constexpr const char* CHANGE = "Change";
    static constexpr const char* CHANGE_HAT = "ChangeHat";

    Platform::Animator* Animator = nullptr;
    Basketball::UnitSkinChanger* Unit = nullptr;
    Basketball::BallSkinChanger* Ball = nullptr;
    Basketball::HatSkinChanger* Hat = nullptr;
    Platform::VirtualCamera* Camera = nullptr;
};

// The unit's sizes and default look come from the duel's data.
ShowcaseScene BuildShowcaseScene(Platform::Scene& scene, const DuelSceneData& data);

}  // namespace Swishfall::Core::Scenes
