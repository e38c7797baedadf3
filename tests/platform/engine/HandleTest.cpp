/*
 * Checks handles, which refer to a game object or component and read as null once it is gone,
 * where a raw pointer would dangle. GameObject::Destroy only asks for the destruction and the next
 * frame carries it out, so the tests destroy, run a frame and then ask the handle. After that
 * frame a reference to the destroyed object must not be used any more. The last tests look at the
 * shared count of slots and at a camera brain whose camera goes with its scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"

using namespace Platform;

namespace {

class Probe : public Component {
public:
    // Read through a base handle to a Derived, the 7 shows that the pointer reaches the real
    // object.
    int Value = 7;
};

class Derived final : public Probe {};

// Reads the handles it is given from its own OnDestroy and destructor.
class Watcher final : public Component {
public:
    Watcher(GameObjectHandle watched, std::vector<bool>& seen) : _watched(watched), _seen(seen) {}
    // Runs after OnDestroy, so it adds the second entry to the list.
    ~Watcher() override { _seen.push_back(_watched.IsAlive()); }

protected:
    void OnDestroy() override { _seen.push_back(_watched.IsAlive()); }

private:
    // A handle can still be asked after its object has gone, which a pointer or reference would
    // not allow.
    GameObjectHandle _watched;
    std::vector<bool>& _seen;
};

class HandleTest : public ::testing::Test {
protected:
    Engine engine;
    // Initialized from engine, so it must stay declared after it.
    Scene& scene = engine.Scenes().CreateScene("test");
};

}  // namespace

TEST_F(HandleTest, AnEmptyHandleIsGoneAndEqualToAnother) {
    EXPECT_EQ(GameObjectHandle().Get(), nullptr);
    EXPECT_EQ(ComponentHandle<Probe>().Get(), nullptr);
    EXPECT_EQ(ComponentHandle<Probe>(nullptr), ComponentHandle<Probe>());
    EXPECT_FALSE(GameObjectHandle(nullptr));
}

TEST_F(HandleTest, AHandleReadsItsObjectUntilTheDestructionTakesEffect) {
    GameObject& object = scene.CreateGameObject("o");
    Probe& probe = object.AddComponent<Probe>();
    const GameObjectHandle objectHandle = object;
    const ComponentHandle<Probe> probeHandle = probe;
    EXPECT_EQ(objectHandle.Get(), &object);
    EXPECT_EQ(probeHandle.Get(), &probe);

    // Marks the object and leaves it in place, so code later in the same frame can still use it
    // along with its components.
    GameObject::Destroy(object);
    EXPECT_EQ(objectHandle.Get(), &object) << "pending until the end of the frame";
    EXPECT_EQ(probeHandle.Get(), &probe);
    engine.RunFrames(1);
    EXPECT_EQ(objectHandle.Get(), nullptr);
    EXPECT_EQ(probeHandle.Get(), nullptr);
    EXPECT_FALSE(probeHandle.IsAlive());
}

TEST_F(HandleTest, AComponentDestroyedAloneGoesAndItsObjectStays) {
    GameObject& object = scene.CreateGameObject("o");
    Probe& probe = object.AddComponent<Probe>();
    const ComponentHandle<Probe> handle = probe;
    // Takes the component alone; passing the object would take both.
    GameObject::Destroy(probe);
    engine.RunFrames(1);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(GameObjectHandle(object).Get(), &object);
}

TEST_F(HandleTest, ChildrenAndTheirComponentsGoWithTheirParent) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    const GameObjectHandle childHandle = child;
    const ComponentHandle<Probe> probe = child.AddComponent<Probe>();
    // The child and its probe get no Destroy of their own, so what ends them is their parent's
    // teardown.
    GameObject::Destroy(parent);
    engine.RunFrames(1);
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_FALSE(probe.IsAlive());
}

TEST_F(HandleTest, ASlotReusedByALaterObjectDoesNotReviveAnOldHandle) {
    std::vector<GameObjectHandle> old;
    // The objects live until the frame runs, so the eight hold eight slots at once. Making as many
    // again gives the freed slots a chance of reuse whatever order they are handed out in, and an
    // old handle must tell the new tenant of a slot from its own object.
    for (int i = 0; i < 8; ++i) {
        GameObject& o = scene.CreateGameObject("old");
        old.emplace_back(o);
        GameObject::Destroy(o);
    }
    engine.RunFrames(1);
    std::vector<GameObject*> fresh;
    for (int i = 0; i < 8; ++i) {
        fresh.push_back(&scene.CreateGameObject("new"));
    }
    for (const GameObjectHandle& handle : old) {
        EXPECT_EQ(handle.Get(), nullptr);
    }
    EXPECT_EQ(GameObjectHandle(*fresh.back()).Get(), fresh.back());
}

TEST_F(HandleTest, AHandleToADerivedComponentIsOneToItsBase) {
    Derived& derived = scene.CreateGameObject("o").AddComponent<Derived>();
    const ComponentHandle<Derived> exact = derived;
    // Converts to the base type, as a Derived pointer does to a Probe pointer.
    const ComponentHandle<Probe> base = exact;
    ASSERT_EQ(base.Get(), &derived);
    EXPECT_EQ(base.Get()->Value, 7);
}

TEST_F(HandleTest, DuringTeardownHandlesStillReadUntilOnDestroyHasRun) {
    // The engine belongs to the fixture and outlives this local, but the watcher that writes to it
    // is destroyed in the frame below.
    std::vector<bool> seen;
    GameObject& watched = scene.CreateGameObject("watched");
    // A child of the object it watches, so both go in one teardown.
    GameObject& watcher = GameObject::Create("watcher", &watched.GetTransform());
    watcher.AddComponent<Watcher>(GameObjectHandle(watched), seen);
    GameObject::Destroy(watched);
    engine.RunFrames(1);
    // OnDestroy still reads its object; by the destructor every handle into the subtree is gone.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(HandleTest, EveryObjectAndComponentGivesItsSlotBack) {
    // The count is shared and may include what exists already, so the test compares with a
    // starting value, not with zero.
    const std::size_t before = Detail::HandleTable::LiveCount();
    {
        Scene& other = engine.Scenes().CreateScene("other");
        for (int i = 0; i < 5; ++i) {
            other.CreateGameObject("o").AddComponent<Probe>();
        }
        // Five objects and five components; neither the new scene nor a transform adds to the
        // count.
        EXPECT_EQ(Detail::HandleTable::LiveCount(), before + 10);
        for (GameObject* root : other.GetRootGameObjects()) {
            GameObject::Destroy(*root);
        }
    }
    // The slots come back when the destruction takes effect. The scene itself stays and holds
    // none.
    engine.RunFrames(1);
    EXPECT_EQ(Detail::HandleTable::LiveCount(), before);
}

TEST_F(HandleTest, TheCameraBrainReadsNoCameraOnceTheSceneThatHeldItIsGone) {
    // The rig lives in the scene that is kept across loads, so the brain outlasts the camera it
    // found.
    GameObject& rig = engine.Scenes().DontDestroyOnLoadScene().CreateGameObject("rig");
    rig.AddComponent<Camera>();
    auto& brain = rig.AddComponent<CameraBrain>();
    // Each load runs this builder again, so the camera after the reload is a new object with the
    // same name. The name cannot tell the two apart; the null in between does.
    engine.Scenes().Register(
        1, "level", [](Scene& level) { level.CreateGameObject("Follow").AddComponent<VirtualCamera>(); });
    engine.Scenes().LoadScene(1);
    engine.RunFrames(1);
    ASSERT_NE(brain.Live(), nullptr);
    EXPECT_EQ(brain.Live()->Owner().Name(), "Follow");

    // The scene is replaced at the end of this frame, after the brain's update: until its next update the
    // brain's camera is gone, and it says so instead of pointing at freed memory.
    engine.Scenes().LoadSceneAsync(1, LoadSceneMode::Single);
    engine.RunFrames(1);
    EXPECT_EQ(brain.Live(), nullptr);
    engine.RunFrames(1);
    ASSERT_NE(brain.Live(), nullptr);
    EXPECT_EQ(brain.Live()->Owner().Name(), "Follow");
    EXPECT_TRUE(brain.IsBlending()) << "the new camera is blended to, as after any change of camera";
}
