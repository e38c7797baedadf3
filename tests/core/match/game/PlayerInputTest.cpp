/*
 * Checks how raw pointer state becomes touch and direction events, and how the length of a drag
 * becomes tension and throw force. The fixture writes the events into a journal of strings, so a
 * test compares their order and number as well as their values. An accepted press gives "down" in
 * its first frame, a direction in each later frame while it is held and play is not paused, and
 * one "up" at the end. The remaining tests make a calculator or a force helper over the same input
 * and read it in the middle of a drag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../MatchFixture.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/helpers/BallForceHelper.h"
#include "platform/engine/Input.h"

using namespace Platform;
using Swishfall::Core::Game::PlayerInput;
using Swishfall::Core::Game::TensionCalculator;

namespace {

// The input watching the scripted pointer, its events written down as they come.
class PlayerInputTest : public SwishfallTests::MatchFixture {
protected:
    PlayerInputTest() {
        engine.GetInput().SetScreenSize(1080, 1920);
        Listen();
    }

    void Listen() {
        input->OnTouchDown.Subscribe([this] { events.push_back("down"); });
        input->OnTouchUp.Subscribe([this] { events.push_back("up"); });
        // std::to_string writes six decimals and the cut keeps four characters, sign included:
        // 0.600000 becomes "0.60" but -1.000000 becomes "-1.0".
        input->OnDirectionChange.Subscribe([this](Vector2 d) {
            events.push_back("dir " + std::to_string(d.x).substr(0, 4) + " " +
                             std::to_string(d.y).substr(0, 4));
        });
    }

    InputState& Pointer() { return engine.GetInput(); }

    std::unique_ptr<PlayerInput> input = std::make_unique<PlayerInput>(runner, ui);
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(PlayerInputTest, APressHeldStillPointsStraightUpEveryFrameUntilReleased) {
    EXPECT_FALSE(Pointer().MultiTouchEnabled()) << "only the first finger counts";
    Pointer().PointerDown({500, 600});
    engine.RunFrames(1);
    EXPECT_TRUE(input->HasTouch());
    EXPECT_EQ(input->Origin(), (Vector2{500, 600}));
    // The three frames after the press give one direction each. The release frame gives only "up",
    // and the extra frame after it adds nothing.
    engine.RunFrames(3);
    Pointer().PointerUp();
    engine.RunFrames(2);
    EXPECT_EQ(events, (Events{"down", "dir 0.00 1.00", "dir 0.00 1.00", "dir 0.00 1.00", "up"}));
    EXPECT_FALSE(input->HasTouch());
}

TEST_F(PlayerInputTest, TheDirectionIsTheUnitDragFromWhereThePressBegan) {
    Pointer().PointerDown({100, 100});
    engine.RunFrames(1);
    // (30, 40) from the origin is 50 long, giving (0.6, 0.8). The next move is measured from the
    // origin again and not from this point: (0, -50) gives (0, -1).
    Pointer().PointerMove({130, 140});
    engine.RunFrames(1);
    Pointer().PointerMove({100, 50});
    engine.RunFrames(1);
    EXPECT_EQ(events, (Events{"down", "dir 0.60 0.80", "dir 0.00 -1.0"}));
    EXPECT_EQ(input->Position(), (Vector2{100, 50}));
}

TEST_F(PlayerInputTest, APressOfASingleFrameGivesDownThenUpWithNoDirection) {
    Pointer().PointerDown({200, 200});
    Pointer().PointerUp();
    engine.RunFrames(3);
    EXPECT_EQ(events, (Events{"down", "up"}));
}

TEST_F(PlayerInputTest, APressOverTheUIIsIgnoredUntilTheFingerIsLifted) {
    ui.OverUI = true;
    Pointer().PointerDown({300, 300});
    engine.RunFrames(1);
    // Whether a press counts is settled when it begins. Leaving the UI with the same finger does
    // not turn it into a drag.
    ui.OverUI = false;
    Pointer().PointerMove({600, 900});
    engine.RunFrames(3);
    Pointer().PointerUp();
    engine.RunFrames(1);
    EXPECT_TRUE(events.empty());
    Pointer().PointerDown({300, 300});
    engine.RunFrames(1);
    EXPECT_EQ(events, (Events{"down"})) << "the next press is a drag again";
}

TEST_F(PlayerInputTest, WhilePausedADragRaisesNothingButIsEndedByTheRelease) {
    Pointer().PointerDown({300, 300});
    engine.RunFrames(1);
    Swishfall::Pause::SetIsEnabled(true);
    Pointer().PointerMove({400, 300});
    engine.RunFrames(3);
    // The release must get through during the pause, or listeners would go on believing that the
    // finger is down.
    Pointer().PointerUp();
    engine.RunFrames(1);
    EXPECT_EQ(events, (Events{"down", "up"}));
    Pointer().PointerDown({300, 300});
    engine.RunFrames(2);
    EXPECT_EQ(events.size(), 2U) << "a press while paused is not a drag";
}

TEST_F(PlayerInputTest, BlockTouchIgnoresTheFingerThatIsDownUntilItIsLifted) {
    Pointer().PointerDown({300, 300});
    engine.RunFrames(1);
    input->BlockTouch();
    Pointer().PointerMove({400, 400});
    engine.RunFrames(2);
    // The blocked press still adds up to a single "up", and the move made after the block leaves
    // no direction in the journal.
    Pointer().PointerUp();
    engine.RunFrames(1);
    Pointer().PointerDown({300, 300});
    engine.RunFrames(1);
    EXPECT_EQ(events, (Events{"down", "up", "down"}));
}

TEST_F(PlayerInputTest, DisposeStopsWatchingAndASecondDisposeDoesNothing) {
    input->Dispose();
    input->Dispose();
    Pointer().PointerDown({300, 300});
    engine.RunFrames(2);
    EXPECT_TRUE(events.empty());
}

// The drag measured on the 1080 x 1920 reference screen, each axis stretched on its own.
TEST_F(PlayerInputTest, TensionIsTheReferenceDragOverItsRangeTimesTheSensitivity) {
    struct Case {
        int Width;
        int Height;
        float Sensitivity;
        Vector2 Drag;
        float Tension;
    };
    // Pixels are scaled to the reference screen first: 800 on a width of 2160 is 400, a full drag,
    // and 100 on a height of 960 is 200, half of one. Sensitivity multiplies the result, so 200 at
    // 2.0 is full again. The corner-to-corner drag shows that tension stops at 1.
    const Case cases[] = {
        {2160, 3840, 1.0F, {800, 0}, 1.0F},     {2160, 3840, 1.0F, {400, 0}, 0.5F},
        {1080, 1920, 1.0F, {0, 200}, 0.5F},     {1080, 1920, 2.0F, {200, 0}, 1.0F},
        {1080, 1920, 2.0F, {0, 100}, 0.5F},     {540, 960, 1.0F, {0, 100}, 0.5F},
        {1080, 1920, 1.0F, {1079, 1919}, 1.0F}, {1080, 1920, 1.0F, {0, 0}, 0.0F},
    };
    for (const Case& c : cases) {
        Pointer().SetScreenSize(c.Width, c.Height);
        auto values = SwishfallTests::TestTuning();
        values.PlayerInputSensitivity = c.Sensitivity;
        const Swishfall::Services::GameConfig tuning(values);
        // Made anew for each case, after the screen size is set, because a calculator keeps the
        // size it first saw.
        TensionCalculator tension(*input, tuning);
        Pointer().PointerDown({0, 0});
        engine.RunFrames(1);
        Pointer().PointerMove(c.Drag);
        engine.RunFrames(1);
        EXPECT_NEAR(tension.Calculate(), c.Tension, 1e-5F)
            << c.Width << "x" << c.Height << " drag " << c.Drag.x << "," << c.Drag.y;
        Pointer().PointerUp();
        engine.RunFrames(1);
    }
}

TEST_F(PlayerInputTest, TheScreenSizeIsReadOnceWhenTheCalculatorIsMade) {
    Pointer().SetScreenSize(2160, 3840);
    TensionCalculator tension(*input, config);
    // With the first size the point is halved to (1080, 1920). Had the calculator read this later
    // size, the point would come back unchanged.
    Pointer().SetScreenSize(1080, 1920);
    EXPECT_EQ(tension.GetPointInRefResolution({2160, 3840}), (Vector2{1080, 1920}));
}

TEST_F(PlayerInputTest, TheForceHelperUsesTheDragsTensionAtTheMomentOfTheCall) {
    Swishfall::Helpers::BallForceHelper helper(*input, config);
    Pointer().PointerDown({0, 0});
    engine.RunFrames(1);
    EXPECT_EQ(helper.GetThrowForce({0, 1}), (Vector2{0, 6}));
    // The drag goes straight up while the direction passed in is slanted: the drag supplies only
    // the tension, here 0.5 and so 10 m/s, and the argument supplies the direction.
    Pointer().PointerMove({0, 200});
    engine.RunFrames(1);
    const Vector2 force = helper.GetThrowForce({0.6F, 0.8F});
    EXPECT_NEAR(force.x, 0.6F * 10.0F, 1e-5F);
    EXPECT_NEAR(force.y, 0.8F * 10.0F, 1e-5F);
}

}  // namespace
