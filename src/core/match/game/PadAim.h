#pragma once

#include "platform/engine/Vector.h"
#include "platform/render/WindowEvents.h"

namespace Swishfall::Core::Game {

// Aiming without a pointer: turns the arrow keys and a gamepad's left stick into the drag a finger would
// make from the press, in reference-canvas pixels (1080 x 1920), so the throw, the slow motion, the arrow
// and the preview follow from the same input path as a drag. Left and right turn the aim, up and down set
// the tension; the stick points the aim and its deflection past the dead zone is the tension. Real time:
// the slow motion of aiming does not slow the keys.
class PadAim {
public:
    static constexpr float DEAD_ZONE = 0.25F;
    static constexpr float TURN_DEGREES_PER_SECOND = 90.0F;
    static constexpr float TENSION_PER_SECOND = 0.6F;
    // Where an aim begins: up and forward at half tension.
    static constexpr float START_DEGREES = 60.0F;
    static constexpr float START_TENSION = 0.5F;
    // The keys never aim below the horizon, nor throw with no tension at all.
    static constexpr float MIN_TENSION = 0.05F;

    // `sensitivity` is the drag's, as the tension calculator reads it; at most 0 counts as 1.
    explicit PadAim(float sensitivity = 1.0F);

    // Whether anything is held that aims.
    static bool WantsAim(const Platform::PadState& pad);

    // Begins an aim from the start if none is under way.
    void Begin();
    // Moves the aim by what is held over `seconds`; begins one when something aims.
    void Update(const Platform::PadState& pad, float seconds);
    void Reset();

    bool Aiming() const { return _aiming; }
    float Degrees() const { return _degrees; }
    float Tension() const { return _tension; }
    // The drag from the press, in reference-canvas pixels, that gives this direction and tension.
    Platform::Vector2 Drag() const;

private:
    float _sensitivity;
    bool _aiming = false;
    float _degrees = START_DEGREES;
    float _tension = START_TENSION;
};

}  // namespace Swishfall::Core::Game
