#pragma once

#include "core/match/scene/MatchPrefabs.h"

namespace Platform {
class GameObject;
class Scene;
class VirtualCamera;
}  // namespace Platform

namespace Swishfall::Core::Tutorial {
class DragHint;
class PositionMarker;
class TutorialPointer;
class TutorialThrowPositionsProvider;
}  // namespace Swishfall::Core::Tutorial

namespace Swishfall::Core::Scenes {

struct TutorialScene {
    BuiltUnit Player;
    Platform::GameObject* Playground = nullptr;
    Platform::VirtualCamera* Camera = nullptr;
    Tutorial::TutorialPointer* Pointer = nullptr;
    Tutorial::PositionMarker* Marker = nullptr;
    Tutorial::TutorialThrowPositionsProvider* Positions = nullptr;
    Tutorial::DragHint* Hand = nullptr;
};

// The tutorial scene: the duel's physics settings, the player's unit with its ball and, beside its aim
// arrow, the tutorial pointer; the tutorial's playground without its booster pickup, a camera that holds
// the whole court, the target points and their marker, and a canvas with the hint panel (the parent of the
// text object "tutorial_text") and the hand that shows the gesture. The match prefabs must be registered.
TutorialScene BuildTutorialScene(Platform::Scene& scene, const MatchSceneData& data);

}  // namespace Swishfall::Core::Scenes
