#pragma once

#include <cstdint>
#include <optional>

#include "app/GameSession.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector.h"

namespace Swishfall::App::Balance {

// How far a practised player's hand strays and how long it takes, one standard deviation or range each.
struct SkilledHand {
    // A release a few reference pixels off on a drag of some 150: the trajectory preview shows the arc,
    // so what is left is the thumb's slip as it lifts.
    float LengthSpread = 0.05F;
    float AngleSpreadDegrees = 2.0F;
    // Real seconds from seeing where the last ball went to pressing, and from the press (the ball fetched,
    // the game in slow motion) to the release.
    float MinReactSeconds = 0.3F;
    float MaxReactSeconds = 0.7F;
    float MinAimSeconds = 0.6F;
    float MaxAimSeconds = 1.2F;
};

// One drag's error: a factor on its length and a turn in degrees.
struct HandError {
    float LengthFactor = 1.0F;
    float Degrees = 0.0F;
};

// Draws one drag's error, each part normally spread with the hand's deviation; a length never shrinks
// below half, which no practised hand misjudges by.
HandError DrawHandError(Platform::RandomGenerator& random, const SkilledHand& hand);

// The drag `ideal` with its length scaled by `lengthFactor` and turned by `degrees` (counter-clockwise on
// the screen, whose y axis points up as the drag's does).
Platform::Vector2 StrayDrag(Platform::Vector2 ideal, float lengthFactor, float degrees);

// A practised player: picks the built-in player's throw, as someone who knows the court would, but a
// human hand delivers it: each drag is off by a normally spread error in length and angle, and each throw
// waits for a reaction and an aim of a human's pace, while the duel's slow motion and the bot go on. Its
// dice are its own, seeded, so the game's dice stay as they were.
class SkilledAim final : public IAutoplayAim {
public:
    explicit SkilledAim(std::uint32_t seed, SkilledHand hand = {});

    std::optional<Platform::Vector2> Drag(const Platform::InputState& input, GameSession& session) override;
    bool ReadyToThrow(GameSession& session) override;
    int AimFrames() override;

private:
    int Frames(float minSeconds, float maxSeconds);

    Platform::RandomGenerator _random;
    SkilledHand _hand;
    // Frames still to wait before the next press; none while no reaction has been drawn.
    std::optional<int> _react;
    int _watched = 0;
};

}  // namespace Swishfall::App::Balance
