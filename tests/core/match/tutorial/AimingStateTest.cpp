/*
 * Pins the rule that accepts a tutorial aim: enough tension, and a drag direction close enough to
 * the wanted one. The first test runs a table of directions and tensions around both limits; the
 * second checks the angle calculation by itself, including vectors too short to have a direction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/match/tutorial/AimingState.h"

namespace {

using Platform::Vector2;
using Swishfall::Core::Tutorial::AimingState;

// Unit vector counted anticlockwise from +x, so 90 is straight up and 95 lies 5 degrees off the
// wanted direction in the table.
Vector2 AtDegrees(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0F;
    return {std::cos(radians), std::sin(radians)};
}

TEST(AimingStateTest, TheAimIsTakenAtTensionPointSevenWithinFiveDegrees) {
    struct Case {
        const char* Name;
        Vector2 Current;
        Vector2 Wanted;
        float Tension;
        bool Accepted;
    };
    const Vector2 up{0.0F, 1.0F};
    // Both limits are inclusive: 0.7 passes where 0.69 fails, and 5 degrees passes where 5.1 fails
    // even at full tension.
    const Case cases[] = {
        {"on the line, tension just short", up, up, 0.69F, false},
        {"on the line, tension at the mark", up, up, 0.7F, true},
        {"5 degrees off", AtDegrees(95.0F), up, 0.7F, true},
        {"5 degrees off the other way", AtDegrees(85.0F), up, 1.0F, true},
        {"5.1 degrees off", AtDegrees(95.1F), up, 1.0F, false},
        {"opposite", Vector2{0.0F, -1.0F}, up, 1.0F, false},
        {"a drag of any length counts by its direction", Vector2{0.0F, 40.0F}, up, 0.8F, true},
        {"no wanted direction (the ball is at the point)", AtDegrees(200.0F), Vector2{}, 0.7F, true},
        {"no wanted direction still needs the tension", AtDegrees(200.0F), Vector2{}, 0.69F, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AimingState::IsAccepted(c.Current, c.Wanted, c.Tension), c.Accepted) << c.Name;
    }
}

TEST(AimingStateTest, TheAngleIsUnsignedAndZeroWithoutALength) {
    EXPECT_NEAR(AimingState::AngleBetween({1.0F, 0.0F}, {0.0F, 1.0F}), 90.0, 1e-4);
    EXPECT_NEAR(AimingState::AngleBetween({0.0F, 1.0F}, {1.0F, 0.0F}), 90.0, 1e-4);
    EXPECT_NEAR(AimingState::AngleBetween({1.0F, 0.0F}, {-1.0F, 0.0F}), 180.0, 1e-4);
    EXPECT_EQ(AimingState::AngleBetween({0.0F, 0.0F}, {1.0F, 0.0F}), 0.0);
    // The two vectors are equal but nearly zero in length; an exact 0 is required, so a NaN from
    // dividing by the length would fail.
    EXPECT_EQ(AimingState::AngleBetween({1e-9F, 0.0F}, {1e-9F, 0.0F}), 0.0);
}

}  // namespace
