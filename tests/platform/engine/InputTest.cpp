/*
 * Checks that pointer events given to InputState between frames are reported as touch phases by
 * the frames that follow, and that the static Input reads the same state. A touch passes through
 * Began, Stationary or Moved, and Ended.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

using namespace Platform;

TEST(InputTest, PointerPhasesFollowFrames) {
    Engine engine;
    InputState& input = engine.GetInput();
    EXPECT_EQ(Input::TouchCount(), 0);

    input.PointerDown({100, 200});
    engine.RunFrames(1);
    EXPECT_TRUE(Input::PrimaryPressed());
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    engine.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    input.PointerMove({150, 260});
    engine.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::PrimaryPosition(), Vector2(150, 260));
    input.PointerUp();
    engine.RunFrames(1);
    EXPECT_FALSE(Input::PrimaryPressed());
    EXPECT_EQ(Input::TouchCount(), 1) << "the frame of the release still reports the touch";
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    engine.RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(InputTest, TapBetweenTwoFramesIsSeenForOneFrame) {
    Engine engine;
    InputState& input = engine.GetInput();
    // Three events arrive before one frame and are spread over three: press, release, press.
    // Merged into one frame they would lose the first tap, since the pointer ends up down.
    input.PointerDown({10, 10});
    input.PointerUp();
    input.PointerDown({20, 20});
    engine.RunFrames(1);
    EXPECT_TRUE(input.PressedThisFrame());
    engine.RunFrames(1);
    EXPECT_TRUE(input.ReleasedThisFrame());
    engine.RunFrames(1);
    EXPECT_TRUE(input.PressedThisFrame());
    EXPECT_EQ(input.PrimaryPosition(), Vector2(20, 20));
}
