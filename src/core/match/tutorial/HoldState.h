#pragma once

#include "core/match/tutorial/StatePayload.h"
#include "devutilities/Event.h"

namespace Swishfall::Core::Basketball {
class Player;
}

namespace Swishfall::Core::Game {
class PlayerInput;
}

namespace Swishfall::Core::Tutorial {

class HintPanel;

// Waits for a press. The first one starts aiming with the ball in hand; every later one first teleports
// the unit to its ball, wherever the last guided throw left it.
class HoldState final : public TutorialSubState {
public:
    // Everything must outlive the state.
    HoldState(DevUtilities::FSM::IStateMachine* stateMachine, Game::PlayerInput& input,
              Basketball::Player& player, HintPanel& text);
    ~HoldState() override;
    HoldState(const HoldState&) = delete;
    HoldState& operator=(const HoldState&) = delete;

    void Enter(StatePayload payload) override;
    void Exit() override;

    bool IsFirstTap() const { return _isFirstTap; }
    // The point the coming throw aims at.
    Platform::Vector2 Target() const { return _payload.Position; }

private:
    void OnPress();

    Game::PlayerInput& _input;
    StatePayload _payload;
    Basketball::Player& _player;
    HintPanel& _text;
    bool _isFirstTap = true;
    DevUtilities::ScopedSubscription _press;
};

}  // namespace Swishfall::Core::Tutorial
