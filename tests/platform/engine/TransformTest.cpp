/*
 * Checks how a hierarchy of Transforms turns local poses into world poses, and what reparenting,
 * sibling moves, deactivation and change stamps do to it. The fixture gives each test a fresh
 * engine and scene with one parent and one child, but the table-driven tests carry state from row
 * to row, so the order of their rows matters. The quaternion conversions under the poses are
 * checked at the end without a scene.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

using namespace Platform;

namespace {

// The tolerance is absolute and applies to each component on its own, not to the distance between
// the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4F) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    // Members are built in declaration order and each initialiser uses one above it, so the engine
    // has to stay first and the child last.
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("test");
    Transform& parent = scene.CreateGameObject("parent").GetTransform();
    Transform& child = GameObject::Create("child", &parent).GetTransform();
};

}  // namespace

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    parent.SetPosition({1, 2, 0});
    parent.SetEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    // Scale comes first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns by 90
    // degrees to (0,2,0), and moves by (1,2,0) to (1,4,0).
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.Position(), {1, 4, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    // Setting a world position solves for the local one; at the parent's own origin that is zero,
    // whatever the rotation and scale.
    child.SetPosition({1, 2, 0});
    ExpectNear(child.LocalPosition(), {0, 0, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({0.3F, -0.7F, 0})), {0.3F, -0.7F, 0});
    ExpectNear(child.Right(), {0, 1, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalPose) {
    parent.SetPosition({5, 0, 0});
    child.SetLocalPosition({1, 1, 0});
    Transform& other = scene.CreateGameObject("other").GetTransform();
    other.SetPosition({-3, 0, 0});

    // Keeping the world pose rewrites the local one: the child stays at 5 + 1 = 6, which seen from
    // -3 is local x 9.
    child.SetParent(&other, true);
    ExpectNear(child.Position(), {6, 1, 0});
    // Now the local pose is kept instead, so local x 9 under the parent at 5 puts the child at
    // world x 14.
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {9, 1, 0});
    // With no second argument the world pose is kept, so x stays 14. The child becomes the third
    // root beside parent and other.
    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(scene.RootCount(), 3U);
    ExpectNear(child.Position(), {14, 1, 0});
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    Transform& grandchild = GameObject::Create("grandchild", &child).GetTransform();
    // The move would close a cycle. It has to be refused before anything is relinked, since the
    // lines below still find the old hierarchy intact.
    EXPECT_THROW(parent.SetParent(&grandchild), std::invalid_argument);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(parent.Find("child/grandchild"), &grandchild);
    EXPECT_EQ(parent.Find("child/missing"), nullptr);
}

TEST_F(TransformTest, SiblingIndexMovesOneChildAndKeepsTheOthersInOrder) {
    GameObject::Create("b", &parent);
    GameObject::Create("c", &parent);
    auto names = [&] {
        std::string text;
        for (Transform* t : parent.Children()) {
            text += t->Owner().Name() + " ";
        }
        return text;
    };
    // Each row starts from the order the row before it left, the first from "child b c ". Moving c
    // to 0 gives "c child b ", and moving it on to 1 gives "child c b ".
    const struct {
        const char* name;
        std::size_t index;
        const char* order;
    } cases[] = {
        {"c", 0, "c child b "},
        {"c", 1, "child c b "},
        {"child", 99, "c b child "},  // past the end: last
        {"b", 1, "c b child "},       // already there
    };
    for (const auto& step : cases) {
        Transform& moved = *parent.Find(step.name);
        moved.SetSiblingIndex(step.index);
        EXPECT_EQ(names(), step.order) << step.name << " to " << step.index;
        // With three siblings the last index is 2, so a request for 99 reads back as 2.
        EXPECT_EQ(moved.GetSiblingIndex(), std::min<std::size_t>(step.index, 2));
    }
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    Transform& inactive = scene.CreateGameObject("inactive").GetTransform();
    inactive.Owner().SetActive(false);
    child.SetParent(&inactive);
    EXPECT_FALSE(child.Owner().ActiveInHierarchy());
}

TEST_F(TransformTest, AnyChangeOnTheChainMarksTheChildChangedAndNothingElseDoes) {
    Transform& other = scene.CreateGameObject("other").GetTransform();
    struct Case {
        const char* Change;
        void (*Apply)(Transform& parent, Transform& child, Transform& other);
        bool ChildChanged;
    };
    // The rows share one hierarchy. The unrelated-object row must run before the parent is put
    // under other, because from then on moving other does move the child.
    const Case cases[] = {
        {"nothing", [](Transform&, Transform&, Transform&) {}, false},
        {"reading", [](Transform& p, Transform& c, Transform&) { (void)(c.Position() + p.LossyScale()); },
         false},
        {"an unrelated object",
         [](Transform&, Transform&, Transform& o) {
             o.SetPosition({1, 0, 0});
         },
         false},
        {"own local position",
         [](Transform&, Transform& c, Transform&) {
             c.SetLocalPosition({0, 1, 0});
         },
         true},
        {"own rotation",
         [](Transform&, Transform& c, Transform&) {
             c.SetEulerAngles({0, 0, 30});
         },
         true},
        {"parent position",
         [](Transform& p, Transform&, Transform&) {
             p.SetPosition({0, 2, 0});
         },
         true},
        {"parent rotation",
         [](Transform& p, Transform&, Transform&) {
             p.SetLocalEulerAngles({0, 0, 9});
         },
         true},
        {"parent scale",
         [](Transform& p, Transform&, Transform&) {
             p.SetLocalScale({2, 2, 2});
         },
         true},
        {"parent's parent",
         [](Transform& p, Transform&, Transform& o) {
             p.SetParent(&o);
             // SetParent alone already marks the child as changed, so a second stamp is taken here
             // to show that moving the grandparent advances the counter by itself.
             const std::uint64_t after = Transform::CurrentStamp();
             o.SetPosition({5, 0, 0});
             EXPECT_GT(Transform::CurrentStamp(), after);
         },
         true},
        {"re-parenting", [](Transform&, Transform& c, Transform& o) { c.SetParent(&o, false); }, true},
    };
    for (const Case& c : cases) {
        const std::uint64_t stamp = Transform::CurrentStamp();
        c.Apply(parent, child, other);
        EXPECT_EQ(child.ChangedSince(stamp), c.ChildChanged) << c.Change;
        // The comparison is strict: a change counts only against a stamp taken before it, so a
        // caller that stores the current stamp sees nothing new until the next edit.
        EXPECT_FALSE(child.ChangedSince(Transform::CurrentStamp())) << c.Change;
    }
}

TEST(QuaternionTest, EulerRoundTripsInDegrees) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 45}, {0, 0, 270}, {30, 0, 0}, {0, 60, 0}, {10, 20, 30}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        // Compares the rotations rather than the angles, because different triples can mean the
        // same rotation, such as 270 and -90 degrees about z.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.01F) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::Euler(0, 0, 30).EulerAngles(), {0, 0, 30}, 1e-3F);
    ExpectNear(Quaternion::FromToRotation(Vector3::Right(), Vector3::Up()) * Vector3::Right(), Vector3::Up());
}
