/*
 * Checks when coroutine routines start, resume, stop and release what they hold, by stepping an
 * engine a set number of frames. The coroutines at namespace scope write to journals, flags and
 * frame numbers passed by reference; the tests start them through the scheduler, run frames and
 * compare what was written. A coroutine keeps those references across its waits, so the variables
 * behind them must outlive each later resume. Several expectations are absolute frame numbers,
 * which hold because a new engine counts from 0 and steps 1/60 s per frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"

using namespace Platform;

namespace {

using Journal = std::vector<std::string>;

// Records its own destruction, to see when a routine frame lets go of what it held.
class Guard {
public:
    explicit Guard(bool& released) : _released(&released) {}
    // A copy would set the flag when it died, while the routine's own guard was still alive.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { *_released = true; }

private:
    // Written through in the destructor, so the flag must outlive the routine frame that holds the
    // guard.
    bool* _released;
};

// GoogleTest builds a new fixture for each test, so routines, hooks and the frame count do not
// carry over from one test to the next.
class RoutineTest : public testing::Test {
protected:
    // Declared first because the two references below are initialised from it.
    Engine _engine;
    Scene& _scene = _engine.Scenes().CreateScene("test");
    RoutineScheduler& _routines = _engine.Routines();

    int Frame() const { return _engine.GetTime().FrameCount; }
};

Routine WriteAroundOneFrame(Journal& journal) {
    journal.push_back("before");
    co_await NextFrame{};
    journal.push_back("after");
}

// The two flags tell the ways a routine can end apart: finishing sets both, while being stopped
// during the wait sets only `released`.
Routine HoldUntilNextFrame(bool& released, bool& resumed) {
    Guard guard(released);
    co_await NextFrame{};
    resumed = true;
}

TEST_F(RoutineTest, RunsInsideStartUpToItsFirstWaitAndNotBeforeStart) {
    Journal journal;
    bool released = false;
    bool resumed = false;
    {
        // Calling the coroutine only creates it. The guard on its first line is not built yet, so
        // there is nothing to release.
        Routine neverStarted = HoldUntilNextFrame(released, resumed);
        EXPECT_FALSE(released) << "a routine does nothing until it is started";
    }
    EXPECT_FALSE(resumed);

    Routine routine = WriteAroundOneFrame(journal);
    EXPECT_TRUE(journal.empty());
    const RoutineHandle handle = _routines.Start(std::move(routine));
    EXPECT_EQ(journal, (Journal{"before"}));
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(_routines.IsRunning(handle));

    // The routine ends by running off its last line during this frame, and from then on its handle
    // no longer counts as running.
    _engine.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"before", "after"}));
    EXPECT_FALSE(_routines.IsRunning(handle));
    EXPECT_EQ(_routines.RunningCount(), 0);

    EXPECT_FALSE(_routines.Start(Routine{}).IsValid()) << "an empty routine starts nothing";
}

// Takes the wait by reference, so each tick awaits the same object, which has to outlive the
// routine.
Routine TickWithOneWait(const WaitForSeconds& wait, int ticks, std::vector<int>& frames,
                        const Engine& engine) {
    for (int i = 0; i < ticks; ++i) {
        co_await wait;
        frames.push_back(engine.GetTime().FrameCount);
    }
}

TEST_F(RoutineTest, OneWaitObjectServesEveryTick) {
    const WaitForSeconds oneSecond(1.0F);
    std::vector<int> frames;
    _routines.Start(TickWithOneWait(oneSecond, 3, frames, _engine));
    // Three ticks of 60 frames need 180; the 20 extra frames would show a fourth tick if the loop
    // ran too long.
    _engine.RunFrames(200);
    // Each wait counts a full second from the previous resume: 0 + 60, 60 + 60, 120 + 60.
    EXPECT_EQ(frames, (std::vector<int>{60, 120, 180}));
}

// Serves waits of any length on either clock. `resumedAt` is written only after the wait, so a
// caller's initial -1 means it is still waiting.
Routine WaitZeroThenNote(float seconds, bool realTime, int& resumedAt, const Engine& engine) {
    if (realTime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    resumedAt = engine.GetTime().FrameCount;
}

TEST_F(RoutineTest, ZeroAndNegativeWaitsEndOnALaterFrame) {
    struct Case {
        float Seconds;
        bool RealTime;
    };
    for (const Case c : {Case{0.0F, false}, Case{-1.0F, false}, Case{0.0F, true}}) {
        int startedIn = -1;
        int resumedAt = -1;
        // Started during Update, before this frame's time-wait pass.
        const Engine::HookId hook = _engine.AddPhaseHook(FramePhase::Update, [&] {
            // The hook fires in both frames below, and this check keeps it from starting a second
            // routine.
            if (startedIn < 0) {
                startedIn = Frame();
                _routines.Start(WaitZeroThenNote(c.Seconds, c.RealTime, resumedAt, _engine));
            }
        });
        _engine.RunFrames(1);
        // The routine was started in this frame's Update, so even a wait of zero or less must not
        // end in the same frame.
        EXPECT_EQ(resumedAt, -1) << c.Seconds << (c.RealTime ? " real" : " game");
        _engine.RunFrames(1);
        EXPECT_EQ(resumedAt, startedIn + 1) << c.Seconds << (c.RealTime ? " real" : " game");
        // The hook captures this iteration's locals by reference, so it has to go before they do.
        _engine.RemovePhaseHook(hook);
    }
}

TEST(RoutineTimeTest, TimeScaleStretchesGameTimeWaitsOnly) {
    struct Case {
        float TimeScale;
        int GameFrames;
        int RealFrames;
    };
    // One second of each clock, in 1/60 s frames.
    for (const Case c : {Case{1.0F, 60, 60}, Case{0.5F, 120, 60}, Case{0.25F, 240, 60}, Case{2.0F, 30, 60}}) {
        // Each case needs its own engine: the expected values are absolute frame numbers, and the
        // scale must be set before the first frame.
        Engine engine;
        engine.GetTime().TimeScale = c.TimeScale;
        int game = -1;
        int real = -1;
        engine.Routines().Start(WaitZeroThenNote(1.0F, false, game, engine));
        engine.Routines().Start(WaitZeroThenNote(1.0F, true, real, engine));
        // Long enough for the slowest case: at scale 0.25 a frame adds 1/240 s of game time, so
        // one second takes 240 frames.
        engine.RunFrames(300);
        EXPECT_EQ(game, c.GameFrames) << "scale " << c.TimeScale;
        EXPECT_EQ(real, c.RealFrames) << "scale " << c.TimeScale;
    }
}

// Never ends by itself; it is still waiting when its test finishes.
Routine CountFixedSteps(int& count) {
    for (;;) {
        co_await WaitForFixedUpdate{};
        ++count;
    }
}

TEST_F(RoutineTest, FixedUpdateWaitResumesOncePerPhysicsStep) {
    _engine.GetTime().TimeScale = 0.5F;  // 1/120 s of game time per frame against 0.02 s steps
    int resumes = 0;
    int steps = 0;
    int framesWithoutStep = 0;
    int framesWithTwoSteps = 0;
    _engine.AddPhaseHook(FramePhase::FixedStepEnd, [&] {
        ++steps;
        EXPECT_EQ(resumes, steps) << "the routine resumes inside the step, before the step's end hooks";
    });
    // Runs to its first wait here, so the count stays 0 until the first fixed step.
    _engine.Routines().Start(CountFixedSteps(resumes));
    for (int frame = 0; frame < 60; ++frame) {
        const int before = steps;
        _engine.RunFrames(1);
        // Compares the step count around a single frame, to sort frames into those with no step
        // and those with more than one.
        framesWithoutStep += steps == before ? 1 : 0;
        framesWithTwoSteps += steps - before > 1 ? 1 : 0;
    }
    // 60 frames of 1/120 s make 0.5 s of game time, and 0.5 / 0.02 = 25 steps. A step is due every
    // 2.4 frames, so no frame has two and 60 - 25 = 35 have none.
    EXPECT_EQ(steps, 25);
    EXPECT_EQ(resumes, 25);
    EXPECT_EQ(framesWithoutStep, 35);
    EXPECT_EQ(framesWithTwoSteps, 0);

    // Two steps in one frame: the routine waits again after the first and resumes in the second too.
    _engine.GetTime().TimeScale = 1.0F;
    _engine.GetTime().FixedDeltaTime = 0.005F;
    const int resumesBefore = resumes;
    const int stepsBefore = steps;
    // 0.011 s holds two steps of 0.005 s with 0.001 s left over. The half second before it divided
    // evenly into steps, so it adds no third one.
    _engine.RunFrame(0.011);
    EXPECT_EQ(steps - stepsBefore, 2);
    EXPECT_EQ(resumes - resumesBefore, 2);
}

// Writes its own callbacks and the resumes of two routines it owns into one journal, so their
// order within a frame can be read off directly.
class FrameProbe : public Component {
public:
    explicit FrameProbe(Journal& journal, RoutineScheduler& routines)
        : _journal(journal), _routines(routines) {}

protected:
    void Update() override {
        _journal.push_back("Update");
        // Update runs every frame, but the loops must be started only once or each entry would
        // appear several times.
        if (!_started) {
            _started = true;
            _routines.Start(Loop<WaitForEndOfFrame>(_journal, "EndOfFrame"), this);
            _routines.Start(Loop<NextFrame>(_journal, "NextFrame"), this);
        }
    }
    void LateUpdate() override { _journal.push_back("LateUpdate"); }

private:
    // Static, so the coroutine keeps no pointer to the component. The name is taken by value
    // because the string made from the literal is gone before the first resume.
    template <class Wait>
    static Routine Loop(Journal& journal, std::string name) {
        for (;;) {
            co_await Wait{};
            journal.push_back(name);
        }
    }

    Journal& _journal;
    RoutineScheduler& _routines;
    bool _started = false;
};

TEST_F(RoutineTest, WaitsResumeAtTheirPlaceInTheFrame) {
    Journal journal;
    _scene.CreateGameObject("probe").AddComponent<FrameProbe>(journal, _routines);
    _engine.AddPhaseHook(FramePhase::Draw, [&] { journal.push_back("Draw"); });
    _engine.RunFrames(2);
    const Journal expected = {// Started in Update: this frame's end, but not this frame's time-wait pass.
                              "Update", "LateUpdate", "Draw", "EndOfFrame",
                              // From then on, every frame.
                              "Update", "NextFrame", "LateUpdate", "Draw", "EndOfFrame"};
    EXPECT_EQ(journal, expected);
}

// Waits 600 frames at normal speed, so a test that runs fewer can only see the guard released by a
// stop.
Routine HoldInChild(bool& released) {
    Guard guard(released);
    co_await WaitForSeconds(10.0F);
}

// The parent is suspended on the child, so one stop has to unwind two frames, each with its own
// guard.
Routine HoldAndNest(bool& parentReleased, bool& childReleased, bool& resumed) {
    Guard guard(parentReleased);
    co_await HoldInChild(childReleased);
    resumed = true;
}

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndReleasesItsFrameAtOnce) {
    bool released = false;
    bool resumed = false;
    const RoutineHandle handle = _routines.Start(HoldUntilNextFrame(released, resumed));
    EXPECT_FALSE(released);
    _routines.Stop(handle);
    // Checked before another frame runs: the stop itself destroys the suspended frame.
    EXPECT_TRUE(released);
    EXPECT_FALSE(_routines.IsRunning(handle));
    _engine.RunFrames(3);
    EXPECT_FALSE(resumed);

    // Stopping again, stopping none, and stopping a finished routine do nothing.
    _routines.Stop(handle);
    _routines.Stop(RoutineHandle{});
    Journal journal;
    const RoutineHandle finished = _routines.Start(WriteAroundOneFrame(journal));
    _engine.RunFrames(1);
    _routines.Stop(finished);

    bool parentReleased = false;
    bool childReleased = false;
    const RoutineHandle nested = _routines.Start(HoldAndNest(parentReleased, childReleased, resumed));
    _routines.Stop(nested);
    EXPECT_TRUE(childReleased) << "stopping a routine releases the sub-routine it waits on";
    EXPECT_TRUE(parentReleased);
    // Goes past the child's 600 frames, so a child that survived the stop would wake, resume the
    // parent and set `resumed`.
    _engine.RunFrames(700);
    EXPECT_FALSE(resumed);
}

// Takes its own handle by reference because the handle does not exist yet when the coroutine is
// created; Start's result is assigned before the first wait ends. A copy would stay empty.
Routine StopSelfThenWait(RoutineScheduler& routines, const RoutineHandle& self, Journal& journal,
                         bool& released) {
    Guard guard(released);
    co_await NextFrame{};
    // The body is executing at this point, so its frame is not released here but when it reaches
    // the next wait.
    routines.Stop(self);
    journal.push_back(routines.IsRunning(self) ? "running" : "stopped");
    co_await NextFrame{};
    journal.push_back("resumed after stop");
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    Journal journal;
    bool released = false;
    RoutineHandle self;
    self = _routines.Start(StopSelfThenWait(_routines, self, journal, released));
    _engine.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"stopped"})) << "the body runs on to its next wait, then ends";
    EXPECT_TRUE(released);
    _engine.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"stopped"}));
    EXPECT_EQ(_routines.RunningCount(), 0);
}

// `other` is read only after the wait, so it may refer to a handle that is assigned after this
// routine starts.
Routine StopOtherOnResume(RoutineScheduler& routines, const RoutineHandle& other, Journal& journal,
                          std::string name) {
    co_await NextFrame{};
    journal.push_back(name);
    routines.Stop(other);
}

TEST_F(RoutineTest, RoutineMayStopAnotherResumedInTheSamePass) {
    Journal journal;
    RoutineHandle first;
    RoutineHandle second;
    RoutineHandle third;
    bool released = false;
    bool resumed = false;
    // The first stops the third before the pass reaches it; the second stops the first, which has ended.
    first = _routines.Start(StopOtherOnResume(_routines, third, journal, "first"));
    second = _routines.Start(StopOtherOnResume(_routines, first, journal, "second"));
    third = _routines.Start(HoldUntilNextFrame(released, resumed));
    _engine.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"first", "second"}));
    EXPECT_TRUE(released);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(_routines.RunningCount(), 0);
}

class Thrower : public Component {};

// The co_await makes this a coroutine even when the wait is skipped, so the exception arises when
// Start runs the body, not when the function is called.
Routine ThrowAfter(bool waitFirst) {
    if (waitFirst) {
        co_await NextFrame{};
    }
    throw std::runtime_error("rim came off");
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEndsAlone) {
    Thrower& owner = _scene.CreateGameObject("hoop").AddComponent<Thrower>();
    for (const bool waitFirst : {false, true}) {
        // A new capture for each case, so that the single line expected below belongs to this
        // case.
        LogCapture capture;
        bool released = false;
        bool resumed = false;
        const RoutineHandle bystander = _routines.Start(HoldUntilNextFrame(released, resumed));
        // With `waitFirst` false the throw happens inside Start, which must still return normally;
        // with true it happens during the next frame.
        const RoutineHandle thrower = _routines.Start(ThrowAfter(waitFirst), &owner);
        _engine.RunFrames(1);

        EXPECT_FALSE(_routines.IsRunning(thrower));
        EXPECT_TRUE(resumed) << "other routines are unaffected";
        EXPECT_FALSE(_routines.IsRunning(bystander));
        const auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].Level, LogLevel::Error);
        // The log line names the owner's game object as well as the exception's message.
        EXPECT_NE(lines[0].Text.find("hoop"), std::string::npos) << lines[0].Text;
        EXPECT_NE(lines[0].Text.find("rim came off"), std::string::npos) << lines[0].Text;
    }
}

Routine Child(Journal& journal, bool fail) {
    journal.push_back("child starts");
    co_await NextFrame{};
    if (fail) {
        throw std::runtime_error("child failed");
    }
    journal.push_back("child ends");
}

Routine Parent(Journal& journal, bool childFails) {
    journal.push_back("parent starts");
    try {
        // Runs the child at once, up to its first wait. An exception in the child comes out of
        // this co_await, where the parent can catch it like one from a plain call.
        co_await Child(journal, childFails);
    } catch (const std::runtime_error& e) {
        journal.push_back(std::string("parent caught ") + e.what());
    }
    journal.push_back("parent ends");
}

TEST_F(RoutineTest, NestedRoutineRunsToCompletionFirst) {
    for (const bool childFails : {false, true}) {
        Journal journal;
        const RoutineHandle handle = _routines.Start(Parent(journal, childFails));
        EXPECT_EQ(journal, (Journal{"parent starts", "child starts"}));
        _engine.RunFrames(1);
        const std::string middle = childFails ? "parent caught child failed" : "child ends";
        // One frame covers both the child's end and the rest of the parent: the parent goes on in
        // the frame where its child finishes or throws.
        EXPECT_EQ(journal, (Journal{"parent starts", "child starts", middle, "parent ends"}));
        EXPECT_FALSE(_routines.IsRunning(handle));
    }
}

class Owner : public Component {};

TEST_F(RoutineTest, OwnerDeactivationOrDestructionStopsItsRoutines) {
    GameObject& object = _scene.CreateGameObject("owner");
    Owner& owner = object.AddComponent<Owner>();
    Owner& other = _scene.CreateGameObject("other").AddComponent<Owner>();

    bool released = false;
    bool resumed = false;
    const RoutineHandle owned = _routines.Start(HoldUntilNextFrame(released, resumed), &owner);
    bool otherReleased = false;
    bool otherResumed = false;
    const RoutineHandle unrelated = _routines.Start(HoldUntilNextFrame(otherReleased, otherResumed), &other);
    object.SetActive(false);
    EXPECT_FALSE(_routines.IsRunning(owned));
    EXPECT_TRUE(released);
    EXPECT_TRUE(_routines.IsRunning(unrelated));
    // The owner is active again before the frame runs, so the routine's silence comes from the
    // earlier stop and not from an inactive owner.
    object.SetActive(true);
    _engine.RunFrames(1);
    EXPECT_FALSE(resumed) << "reactivation does not bring a routine back";
    EXPECT_TRUE(otherResumed);

    // Reset because the first routine's guard has already set it.
    released = false;
    // The ten-second wait cannot end in the single frame below, so only the owner's destruction
    // can release this guard.
    const RoutineHandle beforeDestroy = _routines.Start(HoldInChild(released), &owner);
    GameObject::Destroy(owner);
    EXPECT_TRUE(_routines.IsRunning(beforeDestroy)) << "destruction takes effect at the end of the frame";
    _engine.RunFrames(1);
    EXPECT_FALSE(_routines.IsRunning(beforeDestroy));
    EXPECT_TRUE(released);

    // An inactive owner could never stop its routine, so it is refused.
    GameObject& sleeping = _scene.CreateGameObject("sleeping");
    Owner& sleeper = sleeping.AddComponent<Owner>();
    sleeping.SetActive(false);
    LogCapture capture;
    bool refusedRan = false;
    // Refusal shows in two ways: an invalid handle, and a log entry with the name of the owner's
    // object.
    EXPECT_FALSE(_routines.Start(HoldUntilNextFrame(refusedRan, resumed), &sleeper).IsValid());
    EXPECT_TRUE(capture.Contains("sleeping"));
}

// The predicate is taken by value, so the coroutine owns it after the caller's temporary lambda is
// gone.
Routine WaitOn(std::function<bool()> predicate, bool until, int& resumedAt, const Engine& engine) {
    if (until) {
        co_await WaitUntil(std::move(predicate));
    } else {
        co_await WaitWhile(std::move(predicate));
    }
    resumedAt = engine.GetTime().FrameCount;
}

TEST_F(RoutineTest, PredicateWaits) {
    bool flag = false;
    int until = -1;
    int whileSet = -1;
    int alreadyMet = -1;
    _routines.Start(WaitOn([&] { return flag; }, true, until, _engine));
    // The negated flag makes WaitWhile end under the same condition as the WaitUntil above, so
    // both must resume in the same frame.
    _routines.Start(WaitOn([&] { return !flag; }, false, whileSet, _engine));
    _routines.Start(WaitOn([] { return true; }, true, alreadyMet, _engine));
    // No frame has run yet: the routine finished inside Start and noted frame 0.
    EXPECT_EQ(alreadyMet, 0) << "a condition already met does not wait";
    _engine.RunFrames(3);
    EXPECT_EQ(until, -1);
    EXPECT_EQ(whileSet, -1);
    _engine.AddPhaseHook(FramePhase::Update, [&] { flag = Frame() >= 5; });
    // Runs frames 4 to 6. The hook raises the flag in frame 5's Update and both routines note 5,
    // so predicates are tested after that hook in the same frame.
    _engine.RunFrames(3);
    EXPECT_EQ(until, 5);
    EXPECT_EQ(whileSet, 5);

    LogCapture capture;
    int never = -1;
    const RoutineHandle throwing = _routines.Start(WaitOn(
        [&] {
            // Frame 6 is current when the routine starts, so the first test returns false and the
            // wait begins; the throw comes in frame 7, while the scheduler is polling.
            if (Frame() > 6) {
                throw std::runtime_error("predicate broke");
            }
            return false;
        },
        true, never, _engine));
    _engine.RunFrames(2);
    EXPECT_FALSE(_routines.IsRunning(throwing));
    EXPECT_TRUE(capture.Contains("predicate broke"));
}

}  // namespace
