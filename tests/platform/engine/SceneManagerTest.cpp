/*
 * Runs the scene manager inside a real Engine and checks what scene loads, unloads, moves and
 * prefab copies leave behind. The fixture registers two scene builders, index 0 as "boot" and
 * index 1 as "duel", and the tests then step the engine frame by frame. Asynchronous loads and
 * unloads are only requested by the call and take effect inside RunFrames, so results are checked
 * after enough frames have run. DestroyFlag makes the destruction of an object visible after the
 * object itself is gone.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Scene.h"

using namespace Platform;

namespace {

// Holds a reference, not a copy, so the bool passed in must outlive the component.
class DestroyFlag : public Component {
public:
    explicit DestroyFlag(bool& destroyed) : _destroyed(destroyed) {}

protected:
    void OnDestroy() override { _destroyed = true; }

private:
    bool& _destroyed;
};

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        scenes.Register(0, "boot", [](Scene& s) { s.CreateGameObject("bootObject"); });
        scenes.Register(1, "duel", [](Scene& s) { s.CreateGameObject("duelObject"); });
    }
    // Flags outlive the engine, whose teardown still destroys what is left.
    bool destroyed = false;
    bool bootDestroyed = false;
    Engine engine;
    // Refers into the engine and must stay declared after it, because members are initialised in
    // declaration order.
    SceneManager& scenes = engine.Scenes();
};

}  // namespace

TEST_F(SceneManagerTest, AsyncLoadCompletesOnALaterFrameAndReplacesInSingleMode) {
    Scene* boot = scenes.LoadScene(0);
    ASSERT_NE(boot, nullptr);
    boot->CreateGameObject("x").AddComponent<DestroyFlag>(bootDestroyed);

    int completions = 0;
    // The hook runs in the Update phase of each frame, so the frame check limits it to one
    // request, made in the middle of the first frame. The ASSERT inside leaves only the lambda,
    // not the test.
    engine.AddPhaseHook(FramePhase::Update, [&] {
        if (engine.GetTime().FrameCount == 1) {
            ASSERT_TRUE(scenes.LoadSceneAsync(1, LoadSceneMode::Single, [&] { ++completions; }));
        }
    });
    engine.RunFrames(1);
    EXPECT_EQ(completions, 0) << "never in the frame that asked";
    EXPECT_EQ(scenes.GetActiveScene().Name(), "boot");
    engine.RunFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(bootDestroyed);
    EXPECT_EQ(scenes.GetActiveScene().Name(), "duel");
    EXPECT_EQ(scenes.GetActiveScene().BuildIndex(), 1);
    EXPECT_EQ(scenes.LoadedScenes().size(), 2U) << "the duel plus the persistent scene";
}

TEST_F(SceneManagerTest, SurvivorsOfLoadsStay) {
    scenes.LoadScene(0);
    GameObject& keeper = GameObject::Create("keeper");
    // Moves the keeper to the persistent scene before the Single load is requested; that load
    // replaces the scenes it would otherwise go down with.
    GameObject::DontDestroyOnLoad(keeper);
    keeper.AddComponent<DestroyFlag>(destroyed);
    scenes.LoadSceneAsync(1, LoadSceneMode::Single);
    engine.RunFrames(2);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(&keeper.GetScene(), &scenes.DontDestroyOnLoadScene());
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveScene) {
    scenes.LoadScene(0);
    scenes.LoadSceneAsync(1, LoadSceneMode::Additive);
    engine.RunFrames(2);
    EXPECT_EQ(scenes.GetActiveScene().Name(), "boot");
    // Three scenes: boot, the added duel and the persistent scene.
    EXPECT_EQ(scenes.LoadedScenes().size(), 3U);
}

TEST_F(SceneManagerTest, UnknownIndexAndDuplicateRegistrationAreClearErrors) {
    LogCapture capture;
    EXPECT_FALSE(scenes.LoadSceneAsync(9, LoadSceneMode::Single));
    EXPECT_EQ(scenes.LoadScene(9), nullptr);
    EXPECT_TRUE(capture.Contains("Cannot load scene 9")) << capture.Joined();
    EXPECT_TRUE(capture.Contains("registered: 0, 1")) << capture.Joined();
    // A refused index leaves nothing queued, so no later frame can try the load again.
    EXPECT_EQ(scenes.PendingOperations(), 0);
    try {
        scenes.Register(1, "again", [](Scene&) {});
        FAIL() << "a second registration of index 1 must fail";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"duel\" and \"again\""), std::string::npos) << e.what();
    }
}

TEST_F(SceneManagerTest, CreatedSceneHasItsOwnPhysicsAndTakesMovedObjects) {
    Scene& first = *scenes.LoadScene(0);
    Scene& preview = scenes.CreateScene("preview");
    // A scene made at run time has no registered index and reports -1.
    EXPECT_EQ(preview.BuildIndex(), -1);
    EXPECT_NE(&first.Physics(), &preview.Physics());
    GameObject& parent = first.CreateGameObject("parent");
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 2, 0});
    parent.GetTransform().SetPosition({10, 0, 0});
    scenes.MoveGameObjectToScene(child, preview);
    EXPECT_EQ(&child.GetScene(), &preview);
    EXPECT_EQ(child.Parent(), nullptr) << "only roots move between scenes";
    // World position survives the detaching: local (1, 2, 0) under a parent at (10, 0, 0) is (11,
    // 2, 0), and that must now hold without the parent.
    EXPECT_EQ(child.GetTransform().Position(), Vector3(11, 2, 0));
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjectsOnALaterFrame) {
    scenes.LoadScene(0);
    Scene& extra = scenes.CreateScene("extra");
    extra.CreateGameObject("o").AddComponent<DestroyFlag>(destroyed);
    bool done = false;
    scenes.UnloadSceneAsync(extra, [&] { done = true; });
    // The request alone destroys nothing; the object lives until the next frame runs.
    EXPECT_FALSE(destroyed);
    engine.RunFrames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(done);
    EXPECT_EQ(scenes.LoadedScenes().size(), 2U);
}

TEST_F(SceneManagerTest, PrefabsAreNamedBuildersAndCopiesRerunThem) {
    int builds = 0;
    engine.Prefabs().Register("ball", [&](Scene& s, Transform* parent) -> GameObject& {
        ++builds;
        GameObject& o = s.CreateGameObject("Ball");
        if (parent != nullptr) {
            o.GetTransform().SetParent(parent, false);
        }
        GameObject::Create("Seam", &o.GetTransform());
        return o;
    });
    Scene& scene = *scenes.LoadScene(0);
    GameObject& ball = Prefabs::Instantiate("ball");
    ball.GetTransform().SetLocalPosition({3, 4, 0});
    EXPECT_EQ(ball.PrefabName(), "ball");

    Scene& preview = scenes.CreateScene("preview");
    GameObject& copy = Prefabs::Instantiate(ball, nullptr, &preview);
    // One build for the original and one for the copy, which shows that copying calls the builder
    // again.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(&copy.GetScene(), &preview);
    // The position was set after the build, so the builder cannot have produced it; the copy takes
    // it from the source object.
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(3, 4, 0));
    EXPECT_NE(copy.GetTransform().Find("Seam"), nullptr);

    EXPECT_THROW(Prefabs::Instantiate("missing"), std::out_of_range);
    EXPECT_THROW(Prefabs::Instantiate(scene.CreateGameObject("plain")), std::logic_error);
    EXPECT_THROW(engine.Prefabs().Register("ball", nullptr), std::logic_error);
}
