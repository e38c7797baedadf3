/*
 * Checks when the coroutine runner calls the work handed to it, and when it stops. The runner is a
 * component on a host object, and the engine is advanced by whole frames, so timing is judged by
 * frame number. Phase hooks mark where in a frame the runner's calls fall. Handles returned by the
 * runner stop single tasks, while deactivating the host stops those it owns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devutilities/services/CoroutineRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"

using DevUtilities::Services::CoroutineRunner;
using DevUtilities::Services::ICoroutineRunner;
using namespace Platform;

namespace {

class CoroutineRunnerTest : public testing::Test {
protected:
    Engine _engine;
    Scene& _scene = _engine.Scenes().CreateScene("test");
    GameObject& _host = _scene.CreateGameObject("runner");
    ICoroutineRunner& _runner = _host.AddComponent<CoroutineRunner>();

    int Frame() const { return _engine.GetTime().FrameCount; }
};

// Holds the journal by reference across the wait, so the caller's vector must outlive the routine.
Routine Steps(std::vector<std::string>& journal) {
    journal.push_back("first");
    co_await WaitForEndOfFrame{};
    journal.push_back("second");
}

TEST_F(CoroutineRunnerTest, StartCoroutineRunsToTheFirstWaitBeforeReturning) {
    std::vector<std::string> journal;
    const RoutineHandle handle = _runner.StartCoroutine(Steps(journal));
    // "first" is there before a frame has run, so the routine's opening part executes inside
    // StartCoroutine.
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    _engine.RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(_engine.Routines().IsRunning(handle));
}

TEST(CoroutineRunnerDelayTest, DelayedActionCallsOnceAfterGameTimeAndNeverInsideTheCall) {
    struct Case {
        float Delay;
        float TimeScale;
        int ExpectedFrame;
    };
    // Delays count scaled game time at 60 frames a second: 1 s at scale 0.5 takes 2 s of frames,
    // hence frame 120, and 0.5 s at scale 0.25 gives the same. Zero and negative delays fall on
    // the first frame, not inside the call.
    const Case cases[] = {
        {0.0F, 1.0F, 1}, {-2.0F, 1.0F, 1}, {1.0F, 1.0F, 60}, {1.0F, 0.5F, 120}, {0.5F, 0.25F, 120}};
    for (const Case& c : cases) {
        Engine engine;
        Scene& scene = engine.Scenes().CreateScene("test");
        auto& runner = scene.CreateGameObject("runner").AddComponent<CoroutineRunner>();
        engine.GetTime().TimeScale = c.TimeScale;
        std::vector<int> calls;
        runner.DelayedAction(c.Delay, [&] { calls.push_back(engine.GetTime().FrameCount); });
        EXPECT_TRUE(calls.empty()) << "delay " << c.Delay;
        // Runs far past the latest expected frame, 120, so that a repeated call would show up as a
        // second entry.
        engine.RunFrames(300);
        EXPECT_EQ(calls, (std::vector<int>{c.ExpectedFrame}))
            << "delay " << c.Delay << " scale " << c.TimeScale;
    }
}

TEST_F(CoroutineRunnerTest, DelayedActionRequestedInsideAFrameWaitsForALaterOne) {
    int requestedIn = -1;
    int calledIn = -1;
    _engine.AddPhaseHook(FramePhase::Update, [&] {
        // The hook runs in every frame; this guard makes the request once, so calledIn is not
        // overwritten by later requests.
        if (requestedIn < 0) {
            requestedIn = Frame();
            _runner.DelayedAction(0.0F, [&] { calledIn = Frame(); });
        }
    });
    _engine.RunFrames(3);
    EXPECT_EQ(calledIn, requestedIn + 1);
}

TEST_F(CoroutineRunnerTest, OnUpdateRegisteredDuringAFrameFiresAtTheEndOfThatFrame) {
    std::vector<std::string> journal;
    RoutineHandle task;
    _engine.AddPhaseHook(FramePhase::Update, [&] {
        journal.push_back("Update " + std::to_string(Frame()));
        if (Frame() == 2) {
            task = _runner.OnUpdate([&] { journal.push_back("task " + std::to_string(Frame())); });
        }
    });
    _engine.AddPhaseHook(FramePhase::Draw, [&] { journal.push_back("Draw " + std::to_string(Frame())); });
    _engine.RunFrames(3);
    // Registered in the Update of frame 2, the task already fires in that frame, but after Draw.
    const std::vector<std::string> expected = {"Update 1", "Draw 1",   "Update 2", "Draw 2",
                                               "task 2",   "Update 3", "Draw 3",   "task 3"};
    EXPECT_EQ(journal, expected);

    _runner.StopCoroutine(task);
    journal.clear();
    _engine.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update 4", "Draw 4", "Update 5", "Draw 5"}));
}

TEST_F(CoroutineRunnerTest, OnFixedUpdateFollowsThePhysicsSteps) {
    int steps = 0;
    int calls = 0;
    _engine.AddPhaseHook(FramePhase::FixedUpdate, [&] { ++steps; });
    const RoutineHandle task = _runner.OnFixedUpdate([&] { ++calls; });
    _engine.GetTime().TimeScale = 0.25F;
    _engine.RunFrames(120);
    // 120 frames at scale 0.25 are 0.5 s of game time, which makes 25 physics steps of 0.02 s.
    EXPECT_EQ(steps, 25);
    EXPECT_EQ(calls, steps);
    _runner.StopCoroutine(task);
    _engine.RunFrames(60);
    EXPECT_EQ(calls, 25);
}

TEST_F(CoroutineRunnerTest, StoppedTasksNeverCallAgain) {
    int delayed = 0;
    int perFrame = 0;
    int selfStopping = 0;
    const RoutineHandle delayedTask = _runner.DelayedAction(0.1F, [&] { ++delayed; });
    _runner.OnUpdate([&] { ++perFrame; });
    // Captured by reference below, because the handle is assigned only after OnUpdate returns; a
    // copy would hold the empty handle.
    RoutineHandle self;
    self = _runner.OnUpdate([&] {
        ++selfStopping;
        _runner.StopCoroutine(self);
    });
    _runner.StopCoroutine(delayedTask);
    _engine.RunFrames(3);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(perFrame, 3);
    EXPECT_EQ(selfStopping, 1);

    // The handle of the per-frame task was not kept, so stopping everything is how it ends here.
    _runner.StopAllCoroutines();
    _engine.RunFrames(3);
    EXPECT_EQ(perFrame, 3);
    EXPECT_EQ(_engine.Routines().RunningCount(), 0);
}

TEST_F(CoroutineRunnerTest, TasksBelongToTheRunnerObject) {
    int calls = 0;
    _runner.OnUpdate([&] { ++calls; });
    _engine.RunFrames(1);
    _host.SetActive(false);
    _host.SetActive(true);
    _engine.RunFrames(2);
    // The single call came from the frame before the switch-off; reactivating the host does not
    // bring the task back.
    EXPECT_EQ(calls, 1) << "deactivating the runner stops its tasks";

    EXPECT_FALSE(_runner.OnUpdate({}).IsValid()) << "an empty action starts nothing";
    EXPECT_FALSE(_runner.DelayedAction(0.0F, {}).IsValid());
}

}  // namespace
