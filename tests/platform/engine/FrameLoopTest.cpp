/*
 * Runs an Engine frame by frame and checks the order of its phases, the time values seen in them
 * and how it takes changes made along the way. Components and phase hooks write names into one
 * log, which is compared whole, so a missing call shows up as well as an extra one. The log is
 * declared before the engine because components hold a reference to it. The timing tests count
 * steps or read GetTime() instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

using namespace Platform;

namespace {

// Writes an entry for each call it gets, so a callback that still reached a destroyed object would
// show up in the log.
class PhaseProbe : public Component {
public:
    explicit PhaseProbe(std::vector<std::string>& log) : _log(log) {}

protected:
    void FixedUpdate() override { _log.emplace_back("FixedUpdate"); }
    void Update() override { _log.emplace_back("Update"); }
    void LateUpdate() override { _log.emplace_back("LateUpdate"); }
    void OnDestroy() override { _log.emplace_back("Destroyed"); }

private:
    std::vector<std::string>& _log;
};

}  // namespace

TEST(FrameLoopTest, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("test");
    engine.GetTime().FixedDeltaTime = 0.03F;  // exactly one fixed step in the second 1/60 s frame
    GameObject& probe = scene.CreateGameObject("probe");
    probe.AddComponent<PhaseProbe>(log);
    engine.Scenes().Register(5, "next", [&](Scene&) { log.emplace_back("SceneLoaded"); });

    const std::pair<FramePhase, const char*> hooks[] = {
        {FramePhase::Input, "Input"},
        {FramePhase::FixedUpdate, "FixedHook"},
        {FramePhase::FixedStepEnd, "FixedEnd"},
        {FramePhase::Update, "UpdateHook"},
        {FramePhase::AfterUpdate, "AfterUpdate"},
        {FramePhase::LateUpdate, "LateHook"},
        {FramePhase::Tweens, "Tweens"},
        {FramePhase::Draw, "Draw"},
        {FramePhase::EndOfFrame, "EndOfFrame"},
        {FramePhase::DeferredDestroy, "DestroyHook"},
        {FramePhase::SceneLoads, "SceneLoadsHook"},
    };
    for (const auto& [phase, name] : hooks) {
        // The hook owns a copy of the name but only refers to log.
        engine.AddPhaseHook(phase, [&log, name = std::string(name)] { log.push_back(name); });
    }
    // One frame gathers 0.0167 s, short of the 0.03 s step, so no fixed step runs yet. The second
    // brings it to 0.0333 s, enough for one.
    engine.RunFrames(1);  // Start runs; the fixed accumulator fills up
    log.clear();

    // This and the scene load are requested between frames and carried out near the end of the
    // next one. The probe reports Destroyed before the DeferredDestroy hook, and the scene is
    // built before the SceneLoads hook. FixedUpdate, Update and LateUpdate are absent from the
    // expected list because the object is already marked.
    GameObject::Destroy(probe);
    engine.Scenes().LoadSceneAsync(5, LoadSceneMode::Additive);
    engine.RunFrame(1.0 / 60.0);

    const std::vector<std::string> expected = {
        "Input", "FixedHook",  "FixedEnd",  "UpdateHook",  "AfterUpdate", "LateHook",      "Tweens",
        "Draw",  "EndOfFrame", "Destroyed", "DestroyHook", "SceneLoaded", "SceneLoadsHook"};
    EXPECT_EQ(log, expected) << "a destroyed object gets no more callbacks in its last frame";
}

TEST(FrameLoopTest, ComponentCallbacksPrecedeTheirPhaseHooks) {
    std::vector<std::string> log;
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("test");
    scene.CreateGameObject("probe").AddComponent<PhaseProbe>(log);
    engine.AddPhaseHook(FramePhase::FixedUpdate, [&] { log.emplace_back("FixedHook"); });
    engine.AddPhaseHook(FramePhase::Update, [&] { log.emplace_back("UpdateHook"); });
    // With a step as long as the frame, the first frame already runs a fixed step, so a single
    // frame shows the three callbacks.
    engine.GetTime().FixedDeltaTime = 1.0F / 60.0F;
    engine.RunFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"FixedUpdate", "FixedHook", "Update", "UpdateHook", "LateUpdate"}));
}

TEST(FrameLoopTest, FixedStepsAreCountedInGameTime) {
    // ExpectedSteps is Frames / 60 * TimeScale / 0.02. 120 frames at 0.25 are 2 s of real time and
    // 0.5 s of game time, hence 25 steps. At scale 0 game time stands still and no step falls due.
    struct Case {
        float TimeScale;
        int Frames;
        int ExpectedSteps;
    };
    // 1/60 s frames against a 0.02 s step: 50 steps per real second at scale 1.
    const Case cases[] = {{1.0F, 60, 50}, {0.5F, 60, 25}, {0.25F, 120, 25}, {0.0F, 60, 0}, {2.0F, 30, 50}};
    for (const Case& c : cases) {
        // Made anew for each case, so no time is carried over. It is destroyed at the end of the
        // loop body, which it has to be, as two engines cannot exist together.
        Engine engine;
        int steps = 0;
        engine.AddPhaseHook(FramePhase::FixedUpdate, [&] { ++steps; });
        engine.GetTime().TimeScale = c.TimeScale;
        engine.RunFrames(c.Frames);
        EXPECT_EQ(steps, c.ExpectedSteps) << "time scale " << c.TimeScale;
        EXPECT_NEAR(engine.GetTime().UnscaledElapsed, c.Frames / 60.0, 1e-9) << "real time never stretches";
        EXPECT_NEAR(engine.GetTime().Elapsed, c.Frames / 60.0 * c.TimeScale, 1e-6);
    }
}

TEST(FrameLoopTest, DeltaTimeIsTheFixedStepInsideFixedSteps) {
    Engine engine;
    std::vector<float> seen;
    engine.AddPhaseHook(FramePhase::FixedUpdate, [&] {
        EXPECT_TRUE(engine.GetTime().InFixedTimeStep);
        seen.push_back(engine.GetTime().DeltaTime);
    });
    // Three frames give 0.05 s. Steps fall due in the second (0.0333, leaving 0.0133) and the
    // third (0.03, leaving 0.01), so there are two.
    engine.RunFrames(3);
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_FLOAT_EQ(seen[0], 0.02F);
    // Once the steps are over DeltaTime holds the frame's length again: the same field means two
    // things, depending on the phase that reads it.
    EXPECT_FALSE(engine.GetTime().InFixedTimeStep);
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime, 1.0F / 60.0F);
}

TEST(FrameLoopTest, LongFramesAreClampedInGameTimeOnly) {
    Engine engine;
    // Real time takes the five seconds whole, game time no more than MaximumDeltaTime. That also
    // bounds the fixed steps after a stall, as they are counted in game time.
    engine.RunFrame(5.0);
    EXPECT_NEAR(engine.GetTime().UnscaledElapsed, 5.0, 1e-9);
    EXPECT_NEAR(engine.GetTime().Elapsed, engine.GetTime().MaximumDeltaTime, 1e-6);
}

TEST(FrameLoopTest, OnlyOneEngineAtATimeAndNoReentrantFrames) {
    Engine engine;
    EXPECT_THROW(Engine second, std::logic_error);
    // The exception is caught inside the hook, so the outer frame goes on to its end.
    engine.AddPhaseHook(FramePhase::Update, [&] { EXPECT_THROW(engine.RunFrame(0.01), std::logic_error); });
    engine.RunFrames(1);
}

TEST(FrameLoopTest, HookMayRemoveItself) {
    Engine engine;
    int calls = 0;
    // Declared before the hook, which captures it by reference and reads it when it runs, after
    // AddPhaseHook has returned the id.
    Engine::HookId id = 0;
    id = engine.AddPhaseHook(FramePhase::Update, [&] {
        ++calls;
        // Removes the hook while its own phase is calling it; the two frames that follow must not
        // call it again.
        engine.RemovePhaseHook(id);
    });
    engine.RunFrames(3);
    EXPECT_EQ(calls, 1);
}

namespace {

// Logs only the calls it is told to have; the others stay the base's.
class UpdateOnly : public Component {
public:
    UpdateOnly(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}

protected:
    void Update() override { _log.push_back(_name + ".Update"); }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

// The counterpart of UpdateOnly with no Update of its own, so the two classes lack different
// calls.
class FixedAndLateOnly : public Component {
public:
    FixedAndLateOnly(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}

protected:
    void FixedUpdate() override { _log.push_back(_name + ".FixedUpdate"); }
    void LateUpdate() override { _log.push_back(_name + ".LateUpdate"); }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

}  // namespace

TEST(FrameLoopTest, EachCallReachesEveryComponentThatHasItWhateverTheOthersLack) {
    // Components without a call of their own are passed over; that must never drop one that has it,
    // nor one that comes, goes or comes back later.
    std::vector<std::string> log;
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("test");
    engine.GetTime().FixedDeltaTime = 1.0F / 60.0F;
    GameObject& a = scene.CreateGameObject("a");
    auto& updates = a.AddComponent<UpdateOnly>(log, "a");
    // A bare Component overrides nothing and sits between two that do; a pass that stopped at it
    // would lose c.
    scene.CreateGameObject("plain").AddComponent<Component>();
    scene.CreateGameObject("c").AddComponent<FixedAndLateOnly>(log, "c");
    engine.RunFrames(2);
    log.clear();

    engine.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.FixedUpdate", "a.Update", "c.LateUpdate"}));

    // Added between frames, d gets its Update in the very next one, while a is disabled and passed
    // over.
    scene.CreateGameObject("d").AddComponent<UpdateOnly>(log, "d");
    updates.SetEnabled(false);
    log.clear();
    engine.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.FixedUpdate", "d.Update", "c.LateUpdate"}));

    // Enabled again, a runs before d although d was active in the meantime: being disabled does
    // not cost a component its place in the order.
    updates.SetEnabled(true);
    log.clear();
    engine.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.FixedUpdate", "a.Update", "d.Update", "c.LateUpdate"}));
}
