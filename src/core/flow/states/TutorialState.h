#pragma once

#include <optional>
#include <string>

#include "core/flow/states/GameState.h"
#include "platform/engine/Vector.h"

namespace Swishfall::Core::Tutorial {
class DragHint;
class HintPanel;
class PositionMarker;
class TutorialPointer;
}  // namespace Swishfall::Core::Tutorial

namespace Swishfall::GameStates {

// The first launch's lesson, in the tutorial scene. The guided phase, without gravity, is a sub-state
// machine that walks the player through one throw per target point; the free phase gives back gravity and
// the normal controls until a ball goes through the hoop, which marks the tutorial done and loads the
// first duel. Built on the duel state for its per-level lifetime: the level object of the base owns the
// whole wiring, so leaving the state at any moment tears it down.
class TutorialState final : public GameState {
public:
    // Game time from the goal to the fade into the first duel.
    static constexpr float END_DELAY = 1.0F;

    enum class Phase { Loading, Guided, Free, Done };

    TutorialState(DevUtilities::FSM::IStateMachine* stateMachine, const GameStateServices& services);
    ~TutorialState() override;
    TutorialState(const TutorialState&) = delete;
    TutorialState& operator=(const TutorialState&) = delete;

    void Exit() override;

    // Whether the tutorial is the game's state now (its scene may still be loading).
    bool IsRunning() const { return Level() != nullptr; }
    // What a driver or a test reads; null, or Loading, while the scene is not wired.
    Phase CurrentPhase() const;
    // The guided sub-state now current ("ReloadState", "HoldState", ...), or empty.
    std::string SubStateName() const;
    // The target point being thrown at (0-based), -1 outside the guided phase.
    int PointIndex() const;
    Core::Tutorial::HintPanel* Hint() const;
    Core::Tutorial::TutorialPointer* Pointer() const;
    Core::Tutorial::PositionMarker* Marker() const;
    Core::Tutorial::DragHint* Hand() const;
    // The tutorial's unit and hoop; GameState's Player() and Hoop() stay the duel's.
    Core::Basketball::Player* TutorialPlayer() const;
    Core::Basketball::Hoop* TutorialHoop() const;
    const Core::Game::PlayerInput* TutorialInput() const;
    // The point the coming or current guided throw aims at; none while a guided ball flies or outside the
    // guided phase.
    std::optional<Platform::Vector2> GuidedTarget() const;
    // Throws made in the free phase.
    int FreeThrows() const;

protected:
    Core::Game::LevelContext CreateLevelContext() override;
    int SceneIndex() const override;
    void OnSceneLoaded() override;

private:
    struct Wiring;

    Wiring* CurrentWiring() const;
    void StartFreePhase();
    void OnBallInHoop();
    void OnFrame();
    void ShowHand();

    Platform::Vector3 _gravity;
    Wiring* _wiring = nullptr;
};

}  // namespace Swishfall::GameStates
