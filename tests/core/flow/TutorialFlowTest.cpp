/*
 * Plays the first-launch tutorial with simulated finger presses and drags, and checks its phases,
 * steps, hints and physics. The guided phase takes the player through a list of target points,
 * each with hold, aim, release and flight steps; a free phase follows and ends with a goal, and
 * then the first duel's menu appears. Pointer helpers run frames after each input, so a test can
 * read the resulting step at once. A drag needs a press before it, and its direction comes from
 * the current target and the unit's hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FlowFixture.h"
#include "core/flow/states/TutorialState.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/tutorial/HintPanel.h"
#include "core/match/tutorial/PositionMarker.h"
#include "core/match/tutorial/TutorialPointer.h"
#include "platform/engine/Input.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"

namespace SwishfallFlowTests {
namespace {

using Platform::Vector2;
using Swishfall::GameStates::TutorialState;

// Measured in the x-y plane only; the depth of b is ignored.
float Distance(Vector2 a, Platform::Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A first launch, driven through the real pointer as a player's finger would drive it.
class TutorialFlowTest : public FlowFixture {
protected:
    void BootFirstLaunch(std::vector<Vector2> points) {
        Boot([](Swishfall::Services::Storage& record) { record.ShowTutorial.SetValue(true); });
        // The points are set after the boot and before the wait below, so they are in place when
        // the tutorial leaves its loading phase.
        sceneData.Tutorial.Points = std::move(points);
        // Past the fade, which takes the screen's presses while it covers it.
        ASSERT_TRUE(RunUntil([this] { return Tutorial().CurrentPhase() != TutorialState::Phase::Loading; }));
        RunSeconds(0.5F);
    }

    TutorialState& Tutorial() { return entry->Tutorial(); }
    Swishfall::Core::Basketball::Player& Unit() { return *Tutorial().TutorialPlayer(); }
    std::string Step() { return Tutorial().SubStateName(); }
    std::string Hint() {
        const auto* hint = Tutorial().Hint();
        // A missing panel and a hidden one both read as "-", so a test can expect "no hint"
        // without asking which it was.
        return hint != nullptr && hint->IsShown() ? hint->Original() : "-";
    }

    Vector2 Centre() const {
        // The method is const and so sees a const engine; the cast gives access to the input just
        // to read the screen size.
        const auto& input = const_cast<Platform::Engine&>(engine).GetInput();
        return {0.5F * static_cast<float>(input.ScreenWidth()),
                0.4F * static_cast<float>(input.ScreenHeight())};
    }
    void Press() {
        engine.GetInput().PointerDown(Centre());
        // One frame lets the game react to the input before the test looks at it.
        engine.RunFrames(1);
    }
    void Release() {
        engine.GetInput().PointerUp();
        engine.RunFrames(1);
    }
    // Moves the finger along `direction` far enough for `tension`, the same length on both axes.
    void DragAlong(Vector2 direction, float tension) {
        const auto& input = engine.GetInput();
        const float width = static_cast<float>(input.ScreenWidth());
        const float height = static_cast<float>(input.ScreenHeight());
        const float sensitivity = catalog->GameConfig().PlayerInputSensitivity();
        // A higher sensitivity needs a shorter drag: twice the sensitivity halves the range.
        const float range = Swishfall::Core::Game::TensionCalculator::TENSION_RANGE / sensitivity;
        // Converts screen pixels to a 1080 by 1920 reference. On a 540 by 960 screen the factor is
        // 2, so the same tension needs half the pixels.
        const float toReference = std::min(1080.0F / width, 1920.0F / height);
        const float length = std::hypot(direction.x, direction.y);
        const float pixels = tension * range / toReference;
        const Vector2 centre = Centre();
        // The drag is measured from the centre, where Press() puts the finger. Dividing by length
        // leaves only the direction, which therefore must not be zero.
        engine.GetInput().PointerMove(
            {centre.x + direction.x / length * pixels, centre.y + direction.y / length * pixels});
        engine.RunFrames(3);
    }
    // The drag that the aim accepts: along the line from the hand's pivot, round which the ball turns with
    // the aim, to the target.
    Vector2 WantedDirection() {
        // Dereferenced without a check, so this may be called only while a guided target exists.
        const Vector2 target = *Tutorial().GuidedTarget();
        const Platform::Vector3 pivot = Unit().FakeBall().Parent()->Position();
        return {target.x - pivot.x, target.y - pivot.y};
    }
};

TEST_F(TutorialFlowTest, TheGuidedThrowsGoThroughTheirStepsAndTheFreePhaseEndsWithAGoalAndTheFirstDuel) {
    const std::vector<Vector2> points{{-1.6F, 3.4F}, {-3.7F, 5.0F}, {-3.4F, 2.4F}};
    BootFirstLaunch(points);
    EXPECT_EQ(Tutorial().CurrentPhase(), TutorialState::Phase::Guided);
    EXPECT_EQ(Step(), "HoldState");
    EXPECT_EQ(Hint(), "拖动瞄准");
    EXPECT_EQ(Tutorial().PointIndex(), 0);
    const Platform::Vector3 gravity =
        entry->Tutorial().TutorialPlayer()->Owner().GetScene().Physics().Gravity();
    // Gravity is off for the guided throws, and it is checked again to be on once the free phase
    // starts.
    EXPECT_EQ(gravity.y, 0.0F);

    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_EQ(Hint(), i == 0 ? "拖动瞄准" : "点击传送");
        const Platform::Vector3 ballBefore = Unit().Ball().Position();
        // Taken before the press, which moves the unit. From the second point on it shows that the
        // unit was really away from its ball.
        const float apart = Distance({ballBefore.x, ballBefore.y}, Unit().Transform().Position());
        Press();
        EXPECT_EQ(Step(), "AimingState");
        EXPECT_EQ(Hint(), "拖动瞄准");
        EXPECT_TRUE(Tutorial().Pointer()->IsActive());
        EXPECT_TRUE(Tutorial().Marker()->IsActive());
        EXPECT_LT(Distance(Tutorial().Marker()->Position(), {points[i].x, points[i].y, 0.0F}), 1e-4F);
        if (i > 0) {
            // The press took the unit to its ball, where the last guided throw left it.
            EXPECT_GT(apart, 1.0F);
            EXPECT_TRUE(Unit().IsBallTaked());
            EXPECT_LT(Distance({ballBefore.x, ballBefore.y}, Unit().Transform().Position()), 0.3F);
        }

        // The right way but too short, then long enough the wrong way: the aim waits.
        DragAlong(WantedDirection(), 0.5F);
        EXPECT_EQ(Step(), "AimingState");
        // Read once and then negated, so the drag is long enough for the aim and differs from the
        // accepted one by direction alone.
        const Vector2 wanted = WantedDirection();
        DragAlong({-wanted.x, -wanted.y}, 1.0F);
        EXPECT_EQ(Step(), "AimingState");
        // Let go before the aim is taken: nothing is thrown, and the next drag goes on aiming.
        Release();
        EXPECT_EQ(Step(), "AimingState");
        EXPECT_TRUE(Unit().IsBallTaked());
        Press();
        DragAlong(WantedDirection(), 0.9F);
        EXPECT_EQ(Step(), "ReleaseTouchState");
        EXPECT_EQ(Hint(), "松开射门");
        Release();
        EXPECT_EQ(Step(), "FreeFlyBallState");
        EXPECT_FALSE(Unit().IsBallTaked());

        // A press while the ball flies changes nothing.
        engine.RunFrames(2);
        // The release below ends this extra press, so the next round starts with the finger up.
        Press();
        EXPECT_EQ(Step(), "FreeFlyBallState");
        EXPECT_FALSE(Unit().IsBallTaked());
        Release();

        ASSERT_TRUE(RunUntil([this] { return Step() != "FreeFlyBallState"; }, 300));
        // A guided flight may end up to 0.25 from its target; the small addition allows for
        // rounding.
        EXPECT_LE(Distance(points[i], Unit().Ball().Position()), 0.25F + 1e-3F);
    }

    EXPECT_EQ(Tutorial().CurrentPhase(), TutorialState::Phase::Free);
    EXPECT_EQ(Hint(), "投出最后一球");
    EXPECT_LT(Unit().Owner().GetScene().Physics().Gravity().y, 0.0F);
    // The tutorial is still marked as due here. The flag clears with the free goal, not with the
    // last guided throw.
    EXPECT_TRUE(Record().ShowTutorial.Value());
    // The unit, left in the air by the last guided throw, comes down.
    const float unitHeight = Unit().Transform().Position().y;
    RunSeconds(0.5F);
    EXPECT_LT(Unit().Transform().Position().y, unitHeight - 0.5F);

    // A ball dropped onto the ring from above goes in.
    Swishfall::Core::Basketball::Ball& ball = Unit().Ball();
    const Platform::Vector3 ring = Tutorial().TutorialHoop()->Center();
    ball.Body().SetPosition({ring.x, ring.y + 1.2F, 0.0F});
    // Clears the speed left from the earlier flight, so the ball falls straight from 1.2 above the
    // ring's centre.
    ball.ResetVelocity();
    ball.Throw({0.0F, -0.5F, 0.0F});
    ASSERT_TRUE(RunUntil([this] { return Tutorial().CurrentPhase() == TutorialState::Phase::Done; }, 180));
    EXPECT_FALSE(Record().ShowTutorial.Value());
    EXPECT_EQ(Hint(), "-");
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }, 300));
    EXPECT_FALSE(Tutorial().IsRunning());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0F);
}

TEST_F(TutorialFlowTest, AGuidedBallKnockedOffItsLineIsPutAtItsTargetRatherThanWaitedForForEver) {
    const Vector2 target{-1.6F, 3.4F};
    BootFirstLaunch({target, {-3.7F, 5.0F}});
    Press();
    DragAlong(WantedDirection(), 0.9F);
    Release();
    ASSERT_EQ(Step(), "FreeFlyBallState");
    // Replaces the velocity in mid-flight, so the ball no longer heads for its target.
    Unit().Ball().Body().SetVelocity({-6.0F, -1.0F, 0.0F});
    RunSeconds(1.0F);
    // The flight is not cut short at once: after a second the step is still waiting.
    EXPECT_EQ(Step(), "FreeFlyBallState");
    ASSERT_TRUE(RunUntil([this] { return Step() == "HoldState"; }, 60 * 5));
    // Far tighter than the 0.25 allowed for a normal flight, so only a ball placed on the target
    // passes.
    EXPECT_LE(Distance(target, Unit().Ball().Position()), 1e-3F);
    EXPECT_EQ(Tutorial().PointIndex(), 1);
}

TEST_F(TutorialFlowTest, ASceneWithoutTargetPointsStartsInTheFreePhase) {
    BootFirstLaunch({});
    EXPECT_EQ(Tutorial().CurrentPhase(), TutorialState::Phase::Free);
    EXPECT_EQ(Hint(), "投出最后一球");
    // With no points there is no current one, and the index reads -1.
    EXPECT_EQ(Tutorial().PointIndex(), -1);
}

TEST_F(TutorialFlowTest, TheFreePhaseAimsInSlowMotionAndEachPressFetchesTheBall) {
    BootFirstLaunch({});
    Press();
    // The press alone starts the slow motion; no drag is needed yet. The release has to bring the
    // scale back to 1.
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), catalog->GameConfig().SlowMotionScale());
    DragAlong({0.3F, 1.0F}, 0.6F);
    Release();
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0F);
    EXPECT_FALSE(Unit().IsBallTaked());
    EXPECT_EQ(Tutorial().FreeThrows(), 1);
    RunSeconds(0.3F);
    // Read just before the press, because the unit has to arrive where the ball had flown to.
    const Platform::Vector3 ball = Unit().Ball().Position();
    Press();
    EXPECT_TRUE(Unit().IsBallTaked());
    EXPECT_LT(Distance({ball.x, ball.y}, Unit().Transform().Position()), 0.5F);
    Release();
    // A release without a drag still counts as a throw.
    EXPECT_EQ(Tutorial().FreeThrows(), 2);
}

TEST_F(TutorialFlowTest, AReturningPlayerGoesStraightToTheDuel) {
    // Boots without changing the record, so the tutorial is not asked for.
    Boot();
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    EXPECT_FALSE(Tutorial().IsRunning());
}

}  // namespace
}  // namespace SwishfallFlowTests
