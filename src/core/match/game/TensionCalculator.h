#pragma once

#include "platform/engine/Vector.h"

namespace Swishfall::Services {
class GameConfig;
}

namespace Swishfall::Core::Game {

class PlayerInput;

// Turns the drag's length into a tension in [0, 1]. The drag is measured on a 1080 x 1920 reference screen,
// each axis stretched on its own, so the same gesture gives the same tension on every screen.
class TensionCalculator {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0F;
    static constexpr float REFERENCE_HEIGHT = 1920.0F;
    // Reference pixels of drag that give full tension at sensitivity 1.
    static constexpr float TENSION_RANGE = 400.0F;

    // Reads the screen size once, here. Both must outlive the calculator.
    TensionCalculator(const PlayerInput& input, const Services::GameConfig& gameConfig);

    Platform::Vector2 GetPointInRefResolution(Platform::Vector2 screenPoint) const;
    float Calculate() const;

private:
    float _scaleY;
    float _scaleX;
    float _tensionRange;
    const PlayerInput& _input;
    const Services::GameConfig& _gameConfig;
};

}  // namespace Swishfall::Core::Game
