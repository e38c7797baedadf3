/*
 * Checks how keys and a stick become an aim angle, a tension and a drag. Keys change the aim by a
 * rate times the seconds passed, while the stick sets angle and tension directly. The first test
 * replays short input steps on a new PadAim, and the second compares the drag with the range that
 * TensionCalculator uses, then checks that Reset and Begin restore the start values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/match/game/PadAim.h"
#include "core/match/game/TensionCalculator.h"

using Swishfall::Core::Game::PadAim;
using Swishfall::Core::Game::TensionCalculator;

namespace {

Platform::PadState Keys(bool left, bool right, bool up, bool down) {
    Platform::PadState pad;
    pad.Left = left;
    pad.Right = right;
    pad.Up = up;
    pad.Down = down;
    return pad;
}

Platform::PadState Stick(float x, float y) {
    Platform::PadState pad;
    pad.Stick = {x, y};
    return pad;
}

// One pad state and the time it is held; the steps of a case run in order on the same aim.
struct Step {
    Platform::PadState Pad;
    float Seconds;
};

}  // namespace

TEST(PadAimTest, KeysAndTheStickSetTheAimAndTheTension) {
    const Platform::PadState none;
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        bool Aiming;
        // Counted from the right, anticlockwise: 0 points right, 90 up and 180 left.
        float Degrees;
        float Tension;
    };
    // The start is 60 degrees and tension 0.5. Half a second of left adds 45 degrees, a rate of 90
    // a second, and half a second of up adds 0.3, or 0.6 a second. The stick's dead zone ends at
    // 0.25: a push of 0.625 is halfway from there to 1 and gives 0.5, while (0.2, 0.1) is about
    // 0.22 long and counts as nothing.
    const Case cases[] = {
        {"nothing held begins nothing", {{none, 1.0F}}, false, 60.0F, 0.5F},
        {"an arrow begins at the start aim",
         {{Keys(false, false, false, false), 0.0F}, {Keys(true, false, false, false), 0.0F}},
         true,
         60.0F,
         0.5F},
        {"left turns up and back", {{Keys(true, false, false, false), 0.5F}}, true, 105.0F, 0.5F},
        {"right turns forward", {{Keys(false, true, false, false), 0.5F}}, true, 15.0F, 0.5F},
        {"the turn stops at the horizon", {{Keys(false, true, false, false), 5.0F}}, true, 0.0F, 0.5F},
        {"and behind", {{Keys(true, false, false, false), 5.0F}}, true, 180.0F, 0.5F},
        {"both ways at once stand still", {{Keys(true, true, false, false), 1.0F}}, true, 60.0F, 0.5F},
        {"up pulls harder", {{Keys(false, false, true, false), 0.5F}}, true, 60.0F, 0.8F},
        {"up to full tension", {{Keys(false, false, true, false), 5.0F}}, true, 60.0F, 1.0F},
        {"down eases, never to nothing", {{Keys(false, false, false, true), 5.0F}}, true, 60.0F, 0.05F},
        {"letting go keeps the aim",
         {{Keys(true, false, false, false), 0.5F}, {none, 3.0F}},
         true,
         105.0F,
         0.5F},
        {"the stick inside the dead zone does nothing", {{Stick(0.2F, 0.1F), 1.0F}}, false, 60.0F, 0.5F},
        {"the stick points and pulls at once", {{Stick(0.0F, 1.0F), 0.0F}}, true, 90.0F, 1.0F},
        {"half a push past the dead zone is half the tension",
         {{Stick(-0.625F, 0.0F), 0.0F}},
         true,
         180.0F,
         0.5F},
        {"a stick past its range is full tension", {{Stick(1.0F, 1.0F), 0.0F}}, true, 45.0F, 1.0F},
        {"back to the middle keeps the stick's aim",
         {{Stick(0.0F, 1.0F), 0.0F}, {Stick(0.0F, 0.0F), 1.0F}},
         true,
         90.0F,
         1.0F},
        {"negative time turns nothing", {{Keys(true, false, true, false), -1.0F}}, true, 60.0F, 0.5F},
    };
    for (const Case& c : cases) {
        PadAim aim;
        for (const Step& step : c.Steps) {
            aim.Update(step.Pad, step.Seconds);
        }
        EXPECT_EQ(aim.Aiming(), c.Aiming) << c.Name;
        EXPECT_NEAR(aim.Degrees(), c.Degrees, 1e-3F) << c.Name;
        EXPECT_NEAR(aim.Tension(), c.Tension, 1e-4F) << c.Name;
    }
}

TEST(PadAimTest, TheDragIsTheOneAFingerWouldMakeForThatTension) {
    struct Case {
        float Sensitivity;
        Platform::PadState Pad;
        Platform::Vector2 Drag;
    };
    // The drag is the aim's direction times tension times this range, divided by the sensitivity.
    // A full push at sensitivity 2 needs half the range, and a push of 0.625 at sensitivity 1 also
    // gives half.
    const float range = TensionCalculator::TENSION_RANGE;
    const Case cases[] = {
        {1.0F, Stick(0.0F, 1.0F), {0.0F, range}},
        {2.0F, Stick(1.0F, 0.0F), {range / 2.0F, 0.0F}},
        // A sensitivity that is not positive counts as 1, rather than a drag of infinite length.
        {0.0F, Stick(-1.0F, 0.0F), {-range, 0.0F}},
        {1.0F, Stick(0.0F, -0.625F), {0.0F, -range / 2.0F}},
    };
    for (const Case& c : cases) {
        PadAim aim(c.Sensitivity);
        // Zero seconds is enough, since the stick does not work by a rate.
        aim.Update(c.Pad, 0.0F);
        EXPECT_NEAR(aim.Drag().x, c.Drag.x, 1e-2F) << c.Sensitivity;
        EXPECT_NEAR(aim.Drag().y, c.Drag.y, 1e-2F) << c.Sensitivity;
    }
    PadAim aim;
    // Moves both values well off their start, to 150 degrees and full tension, so that finding the
    // start values after Begin proves the reset.
    aim.Update(Keys(true, false, true, false), 1.0F);
    aim.Reset();
    EXPECT_FALSE(aim.Aiming());
    aim.Begin();
    EXPECT_NEAR(aim.Degrees(), PadAim::START_DEGREES, 1e-4F);
    EXPECT_NEAR(aim.Tension(), PadAim::START_TENSION, 1e-4F);
}
