#pragma once

#include "core/match/game/DirectionPointer.h"

namespace Swishfall::Core::Tutorial {

// The arrow of the wanted direction, drawn beside the player's own aim arrow.
class TutorialPointer final : public Game::DirectionPointer {
public:
    using DirectionPointer::DirectionPointer;

    void SetActive(bool active);
    bool IsActive() const;
    // As the aim arrow's, and remembered: what a player following the arrow reads off it.
    void SetAimDirection(Platform::Vector2 direction, float tensionProgress);
    Platform::Vector2 Direction() const { return _direction; }

private:
    Platform::Vector2 _direction;
};

}  // namespace Swishfall::Core::Tutorial
