/*
 * Pins down when Timer raises OnClockTick and OnComplete, counted in engine frames. The fixture
 * subscribes a journal to both events, and each entry holds the event's name and the seconds left
 * at that moment, so one comparison checks order, number and values together. FrameOfNextRaise
 * then ties an entry to the frame that caused it. The timer runs as a task on a CoroutineRunner in
 * a real scene, so time passes only through RunFrames and follows the time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/match/Timer.h"
#include "devutilities/services/CoroutineRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

using Swishfall::Core::Timer;
using namespace Platform;

namespace {

constexpr int FRAMES_PER_SECOND = 60;

// A timer on the real task runner, with a journal of what it raised and the time left at each raise.
class TimerTest : public testing::Test {
protected:
    // Subscribed before any test adds a handler, so an entry is written before that handler stops
    // or restarts the timer.
    TimerTest() {
        _timer.OnClockTick.Subscribe([this] { _journal.push_back("tick " + Left()); });
        _timer.OnComplete.Subscribe([this] { _journal.push_back("complete " + Left()); });
    }

    // The cast drops fractions, which keeps journal entries in whole seconds.
    std::string Left() const { return std::to_string(static_cast<int>(_timer.LeftTime().TotalSeconds())); }
    int Frame() const { return _engine.GetTime().FrameCount; }

    // Runs frames until the journal grows, and returns the frame that grew it (or -1).
    int FrameOfNextRaise(int limit) {
        // Sizes are compared rather than contents, so a frame that adds two entries, such as the
        // last tick and the completion, still counts as one raise.
        const std::size_t before = _journal.size();
        for (int i = 0; i < limit; ++i) {
            _engine.RunFrames(1);
            if (_journal.size() != before) {
                return Frame();
            }
        }
        return -1;
    }

    Engine _engine;
    Scene& _scene = _engine.Scenes().CreateScene("test");
    DevUtilities::Services::CoroutineRunner& _runner =
        _scene.CreateGameObject("runner").AddComponent<DevUtilities::Services::CoroutineRunner>();
    Timer _timer{_runner};
    std::vector<std::string> _journal;
};

using Journal = std::vector<std::string>;

TEST_F(TimerTest, CountsDownWholeSecondsOfGameTimeAndCompletesRightAfterTheLastTick) {
    _timer.Start(3);
    EXPECT_EQ(_journal, Journal{"tick 3"}) << "the first tick is raised inside Start";
    EXPECT_EQ(FrameOfNextRaise(1000), FRAMES_PER_SECOND);
    EXPECT_EQ(FrameOfNextRaise(1000), 2 * FRAMES_PER_SECOND);
    EXPECT_EQ(FrameOfNextRaise(1000), 3 * FRAMES_PER_SECOND);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(_journal, (Journal{"tick 3", "tick 2", "tick 1", "tick 0", "complete 0"}));
    _engine.RunFrames(5 * FRAMES_PER_SECOND);
    EXPECT_EQ(_journal.size(), 5U) << "nothing after completion";
}

TEST_F(TimerTest, SlowMotionStretchesTheSecondsAndTheTimeScaleIsReadEveryFrame) {
    Time::SetTimeScale(0.25F);
    _timer.Start(3);
    // At scale 0.25 a frame brings a quarter of its usual game time, so one second takes 4 * 60 =
    // 240 frames.
    EXPECT_EQ(FrameOfNextRaise(10000), 4 * FRAMES_PER_SECOND);
    EXPECT_EQ(FrameOfNextRaise(10000), 8 * FRAMES_PER_SECOND);
    EXPECT_EQ(FrameOfNextRaise(10000), 12 * FRAMES_PER_SECOND) << "3 s of game time are 12 real seconds";
    EXPECT_EQ(_journal.back(), "complete 0");

    // Emptied before Start, whose own first tick is then already in the journal when
    // FrameOfNextRaise takes its size.
    _journal.clear();
    _timer.Start(2);
    const int start = Frame();
    _engine.RunFrames(2 * FRAMES_PER_SECOND);  // half a game second at 0.25
    Time::SetTimeScale(1.0F);
    // The half second still missing takes 30 frames at full speed, so the tick comes 120 + 30 =
    // 150 frames after the start. A scale read once at Start would give 240.
    EXPECT_EQ(FrameOfNextRaise(1000) - start, 2 * FRAMES_PER_SECOND + FRAMES_PER_SECOND / 2);
}

// With nothing to count, completion is raised first and the starting tick after it, the reverse of
// a normal count's end. A negative length reads as 0 left, not as -5.
TEST_F(TimerTest, ZeroOrNegativeCompletesInsideStartBeforeItsOwnTick) {
    for (int seconds : {0, -5}) {
        _journal.clear();
        _timer.Start(seconds);
        EXPECT_EQ(_journal, (Journal{"complete 0", "tick 0"})) << seconds;
        _engine.RunFrames(2 * FRAMES_PER_SECOND);
        EXPECT_EQ(_journal.size(), 2U) << seconds;
    }
}

TEST_F(TimerTest, StopRaisesNothingAndKeepsTheTimeLeft) {
    _timer.Start(5);
    // 130 frames hold two whole seconds and a bit, so the count stands at 3 with the next second
    // under way.
    _engine.RunFrames(2 * FRAMES_PER_SECOND + 10);
    _timer.Stop();
    _engine.RunFrames(10 * FRAMES_PER_SECOND);
    EXPECT_EQ(_journal, (Journal{"tick 5", "tick 4", "tick 3"}));
    EXPECT_EQ(Left(), "3");
    _timer.Stop();  // idle: harmless
}

TEST_F(TimerTest, RestartBeginsAFreshCountAndKeepsSubscribers) {
    _timer.Start(3);
    // Frame 90 lies halfway through the second second. The old count would tick at frame 120, the
    // new one at 150.
    _engine.RunFrames(FRAMES_PER_SECOND + 30);
    _timer.Start(2);
    const int restart = Frame();
    EXPECT_EQ(FrameOfNextRaise(1000) - restart, FRAMES_PER_SECOND) << "the old count's next second is gone";
    _engine.RunFrames(5 * FRAMES_PER_SECOND);
    EXPECT_EQ(_journal, (Journal{"tick 3", "tick 2", "tick 2", "tick 1", "tick 0", "complete 0"}));
}

TEST_F(TimerTest, AHandlerMayStopOrRestartTheTimerFromInsideATick) {
    // Stopping at the last tick must not let the finishing task raise OnComplete.
    DevUtilities::EventToken stopper = _timer.OnClockTick.Subscribe([this] {
        // The journal has noted "tick 0" by now, so the only thing the stop can hold back is the
        // completion.
        if (_timer.LeftTime().TotalSeconds() == 0.0) {
            _timer.Stop();
        }
    });
    _timer.Start(2);
    _engine.RunFrames(5 * FRAMES_PER_SECOND);
    EXPECT_EQ(_journal, (Journal{"tick 2", "tick 1", "tick 0"}));
    _timer.OnClockTick.Unsubscribe(stopper);

    _journal.clear();
    bool restarted = false;
    // Start raises its tick at once, so "tick 2" is written while "tick 1" is still being handled.
    // The flag allows a single restart; without it the count would never get below 1.
    _timer.OnClockTick.Subscribe([this, &restarted] {
        if (!restarted && _timer.LeftTime().TotalSeconds() == 1.0) {
            restarted = true;
            _timer.Start(2);
        }
    });
    _timer.Start(2);
    _engine.RunFrames(5 * FRAMES_PER_SECOND);
    EXPECT_EQ(_journal, (Journal{"tick 2", "tick 1", "tick 2", "tick 1", "tick 0", "complete 0"}));
}

TEST_F(TimerTest, ACompleteHandlerMayStartTheNextCount) {
    int completions = 0;
    _timer.OnComplete.Subscribe([this, &completions] {
        // Restarts on the first completion only, or the one-second counts would follow each other
        // without end.
        if (++completions == 1) {
            _timer.Start(1);
        }
    });
    _timer.Start(1);
    _engine.RunFrames(3 * FRAMES_PER_SECOND);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(_journal, (Journal{"tick 1", "tick 0", "complete 0", "tick 1", "tick 0", "complete 0"}));
}

TEST_F(TimerTest, DestroyingARunningTimerStopsItsTask) {
    {
        Timer doomed(_runner);
        doomed.Start(3);
        // The fixture's own timer is idle here, so the one running task belongs to doomed.
        EXPECT_EQ(_engine.Routines().RunningCount(), 1);
    }
    EXPECT_EQ(_engine.Routines().RunningCount(), 0);
    _engine.RunFrames(4 * FRAMES_PER_SECOND);  // would touch the destroyed timer if its task lived on
}

}  // namespace
