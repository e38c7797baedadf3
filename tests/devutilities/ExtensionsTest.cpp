/*
 * Exercises the scene, layer, transform, vector and random-pick helpers, most of them against a
 * live engine. The fixture gives each of its tests a new Engine with one scene, and the
 * ScenesUtility calls then find that scene as the active one without being passed it. Tests build
 * small hierarchies, call a helper and read the result back from the objects. The random tests use
 * no engine: they seed the shared generator and compare its picks and draw count with what is
 * expected. The vector checks are done while compiling.
 */
#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "devutilities/extensions/RandomExtensions.h"
#include "devutilities/extensions/SceneExtensions.h"
#include "devutilities/extensions/VectorExtensions.h"
#include "devutilities/utils/ScenesUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"

using namespace DevUtilities::Extensions;
using DevUtilities::Utils::ScenesUtility;
using namespace Platform;

namespace {

// The name tells which instance a search returned, so order and count can be checked with plain
// strings.
class Marker : public Component {
public:
    explicit Marker(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

// Not attached to an object in these tests, so a search for it has to come back empty.
class Unmarked : public Component {};

class ExtensionsTest : public testing::Test {
protected:
    // Must stay above _scene: members are initialised in declaration order, and _scene is a
    // reference obtained from this engine.
    Engine _engine;
    Scene& _scene = _engine.Scenes().CreateScene("test");

    // Parents the new object through the parent's transform. The result can be passed back in as
    // the next parent, which is how the deeper hierarchies are built.
    GameObject& Child(GameObject& parent, const std::string& name) {
        return GameObject::Create(name, &parent.GetTransform());
    }
};

// Keeps the order of the search result, so one comparison checks both which components were found
// and in what sequence. The pointers are followed without a check, so the list must hold no null.
std::vector<std::string> Names(const std::vector<Marker*>& markers) {
    std::vector<std::string> names;
    for (const Marker* m : markers) {
        names.push_back(m->Name);
    }
    return names;
}

TEST_F(ExtensionsTest, FindComponentsWalksRootsInOrderAndEachHierarchyDepthFirst) {
    GameObject& first = _scene.CreateGameObject("first");
    first.AddComponent<Marker>("a");
    GameObject& branch = Child(first, "branch");
    branch.AddComponent<Marker>("b");
    Child(branch, "leaf").AddComponent<Marker>("c");
    // Sits after branch under the same parent. Depth first, the walk finishes branch and its leaf
    // before it gets here, so "d" comes after "c" when inactive objects are included, and drops
    // out when they are not.
    GameObject& hidden = Child(first, "hidden");
    hidden.AddComponent<Marker>("d");
    hidden.SetActive(false);
    GameObject& second = _scene.CreateGameObject("second");
    second.AddComponent<Marker>("e");
    // A second marker on the same object: both must be reported, in the order they were added.
    second.AddComponent<Marker>("f");

    EXPECT_EQ(Names(FindComponentsOfType<Marker>(_scene, false)),
              (std::vector<std::string>{"a", "b", "c", "e", "f"}));
    EXPECT_EQ(Names(FindComponentsOfType<Marker>(_scene, true)),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));

    // Only the root is switched off, yet "a", "b" and "c" must all be passed over: being inactive
    // carries down to branch and leaf. The first match is then "e" in the second root.
    first.SetActive(false);
    ASSERT_NE(FindComponentOfType<Marker>(_scene), nullptr);
    EXPECT_EQ(FindComponentOfType<Marker>(_scene)->Name, "e") << "the first active one";
    EXPECT_EQ(FindComponentOfType<Unmarked>(_scene), nullptr);

    // Passing true counts inactive objects too, so all six markers are found although the whole
    // first hierarchy is off.
    EXPECT_EQ(Names(ScenesUtility::FindComponentsOfTypeOnActiveScene<Marker>(true)).size(), 6U)
        << "the test scene is the active one";
    EXPECT_EQ(ScenesUtility::FindComponentOfTypeOnActiveScene<Marker>()->Name, "e");
}

TEST_F(ExtensionsTest, SetLayerReachesDescendantsOnlyWhenAsked) {
    GameObject& root = _scene.CreateGameObject("root");
    GameObject& child = Child(root, "child");
    GameObject& grandchild = Child(child, "grandchild");

    // Without recursion only the root moves to 5, and the child keeps the 0 it was created with.
    SetLayer(root, 5, false);
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_EQ(child.Layer(), 0);

    SetLayer(root, 7, true);
    EXPECT_EQ(root.Layer(), 7);
    EXPECT_EQ(child.Layer(), 7);
    EXPECT_EQ(grandchild.Layer(), 7);

    // Layer 32 is out of range. The deepest object is read afterwards, and it still has the 7 from
    // the previous call.
    EXPECT_THROW(SetLayer(root, 32, true), std::out_of_range);
    EXPECT_EQ(grandchild.Layer(), 7) << "a bad layer changes nothing";
}

TEST_F(ExtensionsTest, ResetTransformRestoresTheLocalIdentity) {
    GameObject& parent = _scene.CreateGameObject("parent");
    // The parent stands away from the origin so that local and world zero differ: after the reset
    // the object's world x is 4 + 0 = 4.
    parent.GetTransform().SetLocalPosition({4.0F, 5.0F, 0.0F});
    GameObject& object = Child(parent, "object");
    Transform& t = object.GetTransform();
    t.SetLocalPosition({1.0F, 2.0F, 3.0F});
    // A quarter turn gives a quaternion w of about 0.707, so reading exactly 1 later shows that
    // the rotation was really reset.
    t.SetLocalEulerAngles({0.0F, 0.0F, 90.0F});
    t.SetLocalScale({2.0F, 2.0F, 2.0F});

    ResetTransform(object);
    EXPECT_EQ(t.LocalPosition().x, 0.0F);
    EXPECT_EQ(t.LocalPosition().y, 0.0F);
    EXPECT_EQ(t.LocalPosition().z, 0.0F);
    EXPECT_EQ(t.LocalRotation().w, 1.0F);
    EXPECT_EQ(t.LocalScale().x, 1.0F);
    EXPECT_EQ(t.LocalScale().z, 1.0F);
    EXPECT_FLOAT_EQ(t.Position().x, 4.0F) << "local, not world";
}

TEST(VectorExtensionsTest, ReplaceOneCoordinate) {
    constexpr Vector3 V3{1.0F, 2.0F, 3.0F};
    // Each assertion also checks the coordinates that must not change. As the helpers are
    // evaluated at compile time, a wrong result or the loss of constexpr stops the build.
    static_assert(WithX(V3, 9.0F).x == 9.0F && WithX(V3, 9.0F).y == 2.0F && WithX(V3, 9.0F).z == 3.0F);
    static_assert(WithY(V3, 9.0F).y == 9.0F && WithY(V3, 9.0F).x == 1.0F && WithY(V3, 9.0F).z == 3.0F);
    static_assert(WithZ(V3, 9.0F).z == 9.0F && WithZ(V3, 9.0F).x == 1.0F && WithZ(V3, 9.0F).y == 2.0F);
    constexpr Vector2 V2{1.0F, 2.0F};
    static_assert(WithX(V2, 9.0F).x == 9.0F && WithX(V2, 9.0F).y == 2.0F);
    static_assert(WithY(V2, 9.0F).y == 9.0F && WithY(V2, 9.0F).x == 1.0F);
}

TEST_F(ExtensionsTest, LoadSceneAsyncCompletesOnALaterFrame) {
    int built = 0;
    // Holds -1 until the callback stores a frame number, so the test can tell "not yet" from
    // "done".
    int completedIn = -1;
    _engine.Scenes().Register(3, "shop", [&](Scene& scene) {
        ++built;
        scene.CreateGameObject("counter").AddComponent<Marker>("shop");
    });
    EXPECT_TRUE(ScenesUtility::LoadSceneAsync(3, LoadSceneMode::Single,
                                              [&] { completedIn = _engine.GetTime().FrameCount; }));
    // The request alone must not complete the load; that takes frames, which only RunFrames
    // supplies.
    EXPECT_EQ(completedIn, -1);
    _engine.RunFrames(3);
    EXPECT_EQ(built, 1);
    EXPECT_GT(completedIn, 0);
    // The loaded scene has become the active one, since the search now finds the marker its
    // builder added.
    ASSERT_NE(ScenesUtility::FindComponentOfTypeOnActiveScene<Marker>(), nullptr);
    EXPECT_EQ(ScenesUtility::FindComponentOfTypeOnActiveScene<Marker>()->Name, "shop");

    // Index 42 was not registered: the call returns false and the callback must be dropped. The
    // frames run afterwards give a late call the chance to show up as -2.
    EXPECT_FALSE(ScenesUtility::LoadSceneAsync(42, LoadSceneMode::Additive, [&] { completedIn = -2; }));
    _engine.RunFrames(3);
    EXPECT_NE(completedIn, -2);
}

TEST(RandomExtensionsTest, EmptySequenceDrawsNothing) {
    Platform::Random::InitState(11);
    // A wasted draw on an empty sequence would shift each later pick of a seeded run, so the draw
    // count must stay 0.
    EXPECT_EQ(DevUtilities::Extensions::Random(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(DevUtilities::Extensions::Random(std::list<std::string>{}), std::nullopt);
    EXPECT_EQ(Platform::Random::DrawCount(), 0U);
}

TEST(RandomExtensionsTest, IndexComesFromTheSharedGeneratorOverTheWholeSequence) {
    const std::vector<std::string> skins = {"red", "blue", "gold"};
    // Has the same seed as the shared generator and so runs in step with it. Range(0, 3) yields 0,
    // 1 or 2, the upper bound being excluded. One extra or missing draw inside the helper would
    // put the two out of step.
    RandomGenerator reference(23);
    Platform::Random::InitState(23);
    std::vector<bool> seen(skins.size(), false);
    for (int i = 0; i < 60; ++i) {
        const std::size_t expected = static_cast<std::size_t>(reference.Range(0, 3));
        const std::optional<std::string> picked = DevUtilities::Extensions::Random(skins);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(*picked, skins[expected]);
        seen[expected] = true;
    }
    EXPECT_EQ(Platform::Random::DrawCount(), 60U) << "one draw per pick";
    // All three indices came up, so the first and last items can both be picked.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));

    // A list has no random access, so the helper has to reach the item by stepping through it.
    // With one item, 42 is the only possible answer.
    const std::list<int> single = {42};
    EXPECT_EQ(DevUtilities::Extensions::Random(single), 42);
}

}  // namespace
