/*
 * Holds what a guided throw needs between the accepted aim and the release: the payload, the
 * visuals to hide and one touch-up subscription. The subscription lives from Enter until the
 * release or Exit, whichever comes first.
 */
#pragma once

#include "core/match/tutorial/StatePayload.h"
#include "devutilities/Event.h"

namespace Swishfall::Core::Basketball {
class Player;
}

namespace Swishfall::Core::Game {
class DirectionPointer;
class PlayerInput;
}  // namespace Swishfall::Core::Game

namespace Swishfall::Core::Tutorial {

class HintPanel;
class PositionMarker;
class TutorialPointer;

// The aim is accepted; the release throws the ball with the accepted force.
class ReleaseTouchState final : public TutorialSubState {
public:
    // Everything must outlive the state.
    ReleaseTouchState(DevUtilities::FSM::IStateMachine* stateMachine, Game::PlayerInput& input,
                      Game::DirectionPointer& directionPointer, TutorialPointer& tutorialPointer,
                      Basketball::Player& player, PositionMarker& marker, HintPanel& text);
    ~ReleaseTouchState() override;
    // The release handler captures this, so a copied or moved state would leave it calling the old
    // object. Deleting the copies also rules out moves.
    ReleaseTouchState(const ReleaseTouchState&) = delete;
    ReleaseTouchState& operator=(const ReleaseTouchState&) = delete;

    void Enter(StatePayload payload) override;
    void Exit() override;

private:
    void OnRelease();

    Game::PlayerInput& _input;
    StatePayload _payload;
    Game::DirectionPointer& _directionPointer;
    TutorialPointer& _tutorialPointer;
    Basketball::Player& _player;
    PositionMarker& _marker;
    HintPanel& _text;
    // Declared last, so it is destroyed first and unsubscribes while the other members still
    // exist.
    DevUtilities::ScopedSubscription _release;
};

}  // namespace Swishfall::Core::Tutorial
