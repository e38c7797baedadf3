#pragma once

#include <cstdint>
#include <optional>

#include "app/GameSession.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector.h"

namespace Swishfall::App::Balance {

// Where a missed ball went, measured along the line from its throw towards the hoop.
struct NoviceMiss {
    // Horizontal distance from the throw to the hoop, and to where the ball came down through the ring's
    // height (negative: behind the thrower); no crossing when it never came down through that height.
    float HoopDistance = 0.0F;
    std::optional<float> CrossingDistance;
    // Highest point of the flight and the ring's height, above the throw.
    float ApexHeight = 0.0F;
    float HoopHeight = 0.0F;
};

// The drag length a novice tries after `miss`: longer after a short ball, shorter after a long one, by the
// square root of the ratio it missed by (a throw's reach grows with the square of its speed), at most a
// quarter either way. The result stays in [minimum, maximum].
float CorrectedDragLength(float length, const NoviceMiss& miss, float minimum, float maximum);

// A new player: drags towards the hoop, lifted halfway to the vertical as people lob, starts at half the
// drag that gives full tension, corrects the length by its last miss and is never exact (each drag is off
// by up to 10 % either way, from its own seeded generator, so the game's dice stay as they were). Unlike
// the built-in player, it waits for its ball to land before the next throw.
class NoviceAim final : public IAutoplayAim {
public:
    explicit NoviceAim(std::uint32_t seed);

    std::optional<Platform::Vector2> Drag(const Platform::InputState& input, GameSession& session) override;
    void Observe(GameSession& session) override;
    // Once its last ball has come to rest (or has had its time): a new player watches where it goes.
    bool ReadyToThrow(GameSession& session) override;

    // Reference pixels of the next drag before its noise; 0 before the first throw.
    float Length() const { return _length; }

private:
    struct Flight {
        Platform::Vector3 From;
        Platform::Vector3 Hoop;
        Platform::Vector3 Last;
        // Held after the press, then let go: only a ball that left the hand teaches anything.
        bool Held = false;
        bool Launched = false;
        int FramesInFlight = 0;
        int StillFrames = 0;
        float Apex = 0.0F;
        std::optional<float> Crossing;
    };

    Platform::RandomGenerator _random;
    float _length = 0.0F;
    std::optional<Flight> _flight;
};

}  // namespace Swishfall::App::Balance
