#pragma once

#include <vector>

#include "core/match/tutorial/StatePayload.h"

namespace Swishfall::Core::Basketball {
class Player;
}

namespace Swishfall::Core::Tutorial {

class HintPanel;

// Between guided throws: stops the ball where it is and moves on to the next target point, or, after the
// last one, exits the sub-state machine, which ends the guided phase.
class ReloadState final : public TutorialSubState {
public:
    // The player and the hint must outlive the state.
    ReloadState(DevUtilities::FSM::IStateMachine* stateMachine, Basketball::Player& player,
                std::vector<Platform::Vector2> positions, HintPanel& text);

    void Enter(StatePayload payload) override;

    // The index of the point being thrown at; -1 before the first.
    int PositionIndex() const { return _positionIndex; }
    int PositionsCount() const { return static_cast<int>(_positions.size()); }

private:
    std::vector<Platform::Vector2> _positions;
    int _positionIndex = -1;
    Platform::Vector2 _position;
    Basketball::Player& _player;
    HintPanel& _text;
};

}  // namespace Swishfall::Core::Tutorial
