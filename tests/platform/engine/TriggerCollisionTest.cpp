/*
 * Steps a small physics world and checks which trigger and collision callbacks each object
 * receives, in what order and with what data. Most tests attach a ContactLog to the objects,
 * advance the simulation with Step and compare the recorded events with the expected lines. Others
 * change layers, activity or lifetime between steps, or from inside a callback, to pin down how
 * contacts that are already under way end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace Platform;
using namespace PhysicsTesting;

namespace {

using Lines = std::vector<std::string>;

class TriggerCollisionTest : public PhysicsFixture {};

// Runs an action on the first collision enter.
class OnFirstHit : public Component {
public:
    explicit OnFirstHit(std::function<void(const Collision&)> action) : _action(std::move(action)) {}
    int Hits = 0;

protected:
    void OnCollisionEnter(const Collision& c) override {
        // The count goes up before the action runs, so the action fires once even if it causes
        // another enter, and Hits still counts the later ones.
        if (Hits++ == 0) {
            _action(c);
        }
    }

private:
    std::function<void(const Collision&)> _action;
};

}  // namespace

TEST_F(TriggerCollisionTest, TriggerReportsEnterStayExitOnBothSidesWithoutBlocking) {
    // The goal spans y from -0.5 to 0.5, and the ball's lower edge starts at 1.75, so the ball
    // begins clear of it and has to enter, cross and leave.
    GameObject& goal = Box({0, 0, 0}, {2, 1, 2}, "goal");
    goal.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& goalLog = goal.AddComponent<ContactLog>();
    GameObject& ball = Ball({0, 2, 0});
    auto& ballLog = ball.AddComponent<ContactLog>();

    Step(60);
    // The logs go through Folded before the comparison, so the expected lists hold a single
    // TriggerStay however many steps the ball spends inside.
    EXPECT_EQ(Folded(goalLog.Events), (Lines{"TriggerEnter:ball", "TriggerStay:ball", "TriggerExit:ball"}));
    EXPECT_EQ(Folded(ballLog.Events), (Lines{"TriggerEnter:goal", "TriggerStay:goal", "TriggerExit:goal"}));
    // No response: the ball fell freely through.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity().y, -9.81F * STEP * 60, 1e-3F);
}

TEST_F(TriggerCollisionTest, StaticTriggerIgnoresStaticColliders) {
    GameObject& zone = Box({0, 0, 0}, {2, 2, 2}, "zone");
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& log = zone.AddComponent<ContactLog>();
    // The wall lies wholly inside the zone, so the empty log comes from neither object having a
    // body, not from a missed overlap.
    Box({0, 0, 0}, {1, 1, 1}, "wall");
    Step(3);
    EXPECT_TRUE(log.Events.empty());
}

TEST_F(TriggerCollisionTest, LayerMatrixLetsBallsPassAndTakesLayerChangesAtOnce) {
    const int ghost = 16;
    const int obstacle = 9;
    world.SetLayerCollision(ghost, obstacle, false);
    // The shelf's top is at y = 0, so a ball of radius 0.25 rests on it at y = 0.25. The zone
    // below spans -1.75 to -1.25, where the ball must pass on its way to the ground.
    GameObject& shelf = Box({0, -0.5F, 0}, {2, 1, 2}, "shelf");
    shelf.SetLayer(obstacle);
    auto& shelfLog = shelf.AddComponent<ContactLog>();
    GameObject& zone = Box({0, -1.5F, 0}, {2, 0.5F, 2}, "zone");
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone.SetLayer(obstacle);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    // The ground is not put on the obstacle layer, so it still stops the ball after the layer
    // change. Its top is at -3.0.
    Floor("ground").GetTransform().SetPosition({0, -3.5F, 0});

    GameObject& ball = Ball({0, 0.25F, 0});
    Step(10);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25F, 0.02F);
    EXPECT_EQ(shelfLog.Events.front(), "CollisionEnter:ball");

    // Dropping the earlier events leaves only what is reported after the layer change.
    shelfLog.Events.clear();
    // The layer changes while the ball is resting on the shelf, so a contact that already exists
    // has to end as well, not just new ones be prevented.
    ball.SetLayer(ghost);
    Step(60);
    // Through the shelf and the zone on the obstacle layer, onto the ground.
    EXPECT_NEAR(ball.GetTransform().Position().y, -3.0F + 0.25F, 0.03F);
    EXPECT_TRUE(zoneLog.Events.empty());
    // An exit from the shelf is acceptable here; a further stay would mean that the old contact
    // outlived the layer change.
    for (const auto& e : shelfLog.Events) {
        EXPECT_NE(e, "CollisionStay:ball");
    }
}

TEST_F(TriggerCollisionTest, CollisionEnterNamesTheOtherSideWithItsNormal) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    GameObject& ball = Ball({0, 1, 0});
    auto& ballLog = ball.AddComponent<ContactLog>();
    Step(40);

    ASSERT_FALSE(ballLog.Collisions.empty());
    EXPECT_EQ(ballLog.Events.front(), "CollisionEnter:floor");
    // This refers into the log, as does seen below, so both are read before the next Step records
    // more.
    const Collision& hit = ballLog.Collisions.front();
    EXPECT_EQ(hit.Collider, floor.GetComponent<BoxCollider>());
    // The floor has no Rigidbody, so the field is null and a handler must check it before use.
    EXPECT_EQ(hit.Rigidbody, nullptr);
    ASSERT_FALSE(hit.Contacts.empty());
    // The normal points towards the object that receives the callback: up for the ball, and down
    // in the floor's own report of the same contact.
    EXPECT_NEAR(hit.Contacts.front().Normal.y, 1.0F, 1e-3F);
    EXPECT_EQ(hit.Contacts.front().ThisCollider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(hit.Contacts.front().OtherCollider, floor.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.Contacts.front().Point.y, 0.0F, 0.02F);
    // Falling 0.75 from rest gives about sqrt(2 * 9.81 * 0.75) = 3.8, so the limit of -3 checks
    // sign and size with some room.
    EXPECT_LT(hit.RelativeVelocity.y, -3.0F);
    EXPECT_GT(hit.Impulse.y, 0.0F);

    ASSERT_FALSE(floorLog.Collisions.empty());
    const Collision& seen = floorLog.Collisions.front();
    EXPECT_EQ(seen.Collider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(seen.Rigidbody, ball.GetComponent<Rigidbody>());
    EXPECT_EQ(seen.GameObject, &ball);
    EXPECT_NEAR(seen.Contacts.front().Normal.y, -1.0F, 1e-3F);

    // Resting contact stays; lifting the ball away ends it.
    EXPECT_EQ(ballLog.Events.back(), "CollisionStay:floor");
    ball.GetTransform().SetPosition({0, 5, 0});
    Step(1);
    EXPECT_EQ(ballLog.Events.back(), "CollisionExit:floor");
    EXPECT_EQ(floorLog.Events.back(), "CollisionExit:ball");
    // An exit still names the other side but carries no contact points, so a handler must not read
    // Contacts.front() there.
    EXPECT_TRUE(ballLog.Collisions.back().Contacts.empty());
}

TEST_F(TriggerCollisionTest, DeactivatedColliderDropsContactsSilentlyAndEntersAgain) {
    GameObject& zone = Box({0, 0, 0}, {2, 2, 2}, "zone");
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& log = zone.AddComponent<ContactLog>();
    GameObject& ball = Ball({0, 0, 0});
    // Without gravity the ball stays at the centre of the zone, so only SetActive can begin or end
    // the overlap.
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(2);
    ball.SetActive(false);
    Step(2);
    // Switching the ball off adds no TriggerExit. Code that counts enters against exits has to
    // allow for that.
    EXPECT_EQ(Folded(log.Events), (Lines{"TriggerEnter:ball", "TriggerStay:ball"}));
    ball.SetActive(true);
    Step(1);
    EXPECT_EQ(log.Events.back(), "TriggerEnter:ball");
}

TEST_F(TriggerCollisionTest, CallbacksMayDeactivateOrDestroyObjects) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    // Three balls land in the same step. The first switches itself off; the second destroys the third
    // and switches the floor off, so the third's contact is never reported.
    GameObject& a = Ball({-1, 0.3F, 0}, 0.25F, "a");
    GameObject& b = Ball({0, 0.3F, 0}, 0.25F, "b");
    GameObject& c = Ball({1, 0.3F, 0}, 0.25F, "c");
    int cHits = 0;
    c.AddComponent<OnFirstHit>([&cHits](const Collision&) { ++cHits; });
    auto& offA = a.AddComponent<OnFirstHit>([&a](const Collision&) { a.SetActive(false); });
    // The captured reference to c dangles once the frame ends, which is harmless because
    // OnFirstHit runs the action a single time.
    b.AddComponent<OnFirstHit>([&c, &floor](const Collision&) {
        GameObject::Destroy(c);
        floor.SetActive(false);
    });

    engine.RunFrames(10);  // automatic physics; destroys take effect at the end of each frame
    EXPECT_EQ(offA.Hits, 1);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_EQ(scene.RootCount(), 3U);  // floor, a, b
    EXPECT_EQ(cHits, 0);
    // Compared without folding: the floor is switched off within the landing step, so neither a
    // stay nor an exit may follow the two enters.
    EXPECT_EQ(floorLog.Events, (Lines{"CollisionEnter:a", "CollisionEnter:b"}));
    EXPECT_EQ(world.ColliderCount(), 1);  // only b is left in the world
}

TEST_F(TriggerCollisionTest, ChildColliderReportsToItsObjectAndItsBody) {
    GameObject& zone = Box({0, 0, 0}, {2, 2, 2}, "zone");
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& root = scene.CreateGameObject("root");
    root.GetTransform().SetPosition({0, 3, 0});
    root.AddComponent<Rigidbody>();
    auto& rootLog = root.AddComponent<ContactLog>();
    GameObject& hand = GameObject::Create("hand", &root.GetTransform());
    // The hand sits at world y = 3 - 2 = 1 with radius 0.2, so it reaches into the zone, whose top
    // is at 1. The root has no collider and is told only because its Rigidbody carries the hand's.
    hand.GetTransform().SetLocalPosition({0, -2, 0});
    hand.AddComponent<SphereCollider>(0.2F);
    auto& handLog = hand.AddComponent<ContactLog>();
    Step(2);
    EXPECT_EQ(handLog.Events.front(), "TriggerEnter:zone");
    EXPECT_EQ(rootLog.Events.front(), "TriggerEnter:zone");
}
