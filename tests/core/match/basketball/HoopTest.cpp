/*
 * Checks when a Hoop counts a ball, how its net reacts and how it centres itself on creation. A
 * goal needs the ball to enter the goal volume after its last launch or contact took place above
 * the ring's centre, and a ball that has scored is ignored until its next throw. Some tests fly
 * balls through real physics, while others send the trigger event directly to reach exact heights.
 * Both routes end in OnBall, which the fixture collects in goals. Simulate does not move the net,
 * so the cloth test steps it separately.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <cmath>
#include <vector>

#include "../MatchFixture.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "devutilities/components/TriggerDispatcher3D.h"
#include "platform/engine/Cloth.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"

using namespace Platform;
using DevUtilities::Components::TriggerDispatcher3D;
using Swishfall::Core::Basketball::Ball;
using Swishfall::Core::Basketball::Hoop;
using Swishfall::Core::Scenes::BuildBall;
using Swishfall::Core::Scenes::UnitSide;

namespace {

// The yard's hoop over its floor, with two loose balls.
class HoopTest : public SwishfallTests::MatchFixture {
protected:
    // The reference points into the shared static scene data, so it remains valid after the loop.
    static const Swishfall::Core::Scenes::HoopData& YardHoop() {
        for (const Swishfall::Core::Scenes::PlaygroundData& p : SwishfallTests::SceneData().Playgrounds) {
            if (p.Name == "yard") {
                return p.Hoop;
            }
        }
        throw std::logic_error("no yard");
    }
    // Points above and below the ring's centre.
    static Vector2 Ring(float above) { return YardHoop().Position + Vector2{0.0F, above}; }

    // Initialize must receive both balls before play, since the net takes its colliders from them.
    // Goals are stored as pointers, so tests can tell which ball scored.
    HoopTest() {
        GameObject& playground = Playground("yard");
        hoop = playground.GetComponentInChildren<Hoop>();
        playerBall = &NewBall(UnitSide::Player);
        botBall = &NewBall(UnitSide::Bot);
        hoop->Initialize({playerBall, botBall});
        hoop->OnBall.Subscribe([this](Ball& ball) { goals.push_back(&ball); });
    }

    Ball& NewBall(UnitSide side) {
        GameObject& o = BuildBall(scene, nullptr, SwishfallTests::SceneData().Duel.Ball, side);
        // Parked far from the hoop, so that a ball not used in a test stays out of the way.
        o.GetTransform().SetPosition({-30, 1, 0});
        return *o.GetComponent<Ball>();
    }

    // Launches `ball` from `at` with `velocity`, as a unit's throw does.
    static void Launch(Ball& ball, Vector2 at, Vector2 velocity) {
        // The position must be set before Throw, which records it as LastPosition and clears
        // IgnoreHoopDetection. Velocity is reset because the throw adds to it.
        ball.GetTransform().SetPosition(Vector3(at));
        ball.ResetVelocity();
        ball.Throw(Vector3(velocity));
    }

    void Step(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Physics().Simulate(0.02F);
        }
    }

    TriggerDispatcher3D& GoalVolume() const {
        // Found by name under the hoop; a renamed child would make Find fail here.
        return *hoop->GetTransform().Find("GoalVolume")->Owner().GetComponent<TriggerDispatcher3D>();
    }

    Hoop* hoop = nullptr;
    Ball* playerBall = nullptr;
    Ball* botBall = nullptr;
    std::vector<Ball*> goals;
};

TEST_F(HoopTest, TheRingCentreIsThePlaygroundsHoopPosition) {
    EXPECT_EQ(hoop->Center(), (Vector3{Ring(0.0F).x, Ring(0.0F).y, 0}));
    EXPECT_EQ(hoop->VirtualCamera().Priority, 0);
}

TEST_F(HoopTest, ABallDroppedFromAboveScoresOnceAndNotAgainWhenPushedBackUpThroughTheNet) {
    // Launched above the ring, so the recorded position already allows a goal without any contact
    // on the way.
    Launch(*playerBall, Ring(2.1F), {0, 0});
    Step(60);
    ASSERT_EQ(goals, (std::vector<Ball*>{playerBall}));
    EXPECT_TRUE(playerBall->IgnoreHoopDetection());
    EXPECT_LT(playerBall->LastPosition().y, 1.0F) << "it has bounced on the floor since";

    // Pushed up from under the ring, through the net, and falling back in from above.
    playerBall->GetTransform().SetPosition({Ring(-1.4F).x, Ring(-1.4F).y, 0});
    // Sets the velocity directly instead of calling Throw, so the ball stays marked as scored and
    // falling in again must not count.
    playerBall->Body().SetVelocity({0, 7, 0});
    Step(120);
    EXPECT_EQ(goals.size(), 1U);

    // The next throw from above counts again.
    Launch(*playerBall, Ring(2.1F), {0, 0});
    Step(60);
    EXPECT_EQ(goals.size(), 2U);
}

TEST_F(HoopTest, ABallThrownFromBelowThatFliesUpThroughAndFallsBackDoesNotScore) {
    // The launch point lies 1.8 below the ring and stays the last position while nothing is
    // touched, so the fall from above does not help.
    Launch(*playerBall, Ring(-1.8F), {0, 8});
    Step(150);
    EXPECT_TRUE(goals.empty());
    // The mark is set by a goal alone, so a refused entry leaves it off.
    EXPECT_FALSE(playerBall->IgnoreHoopDetection());
}

TEST_F(HoopTest, ABallOffTheBoardAboveTheRingScoresAlthoughItWasThrownFromBelow) {
    // Up from the floor past the ring, off the board's face above the ring's height, down into the ring.
    float lastContact = 0.0F;
    // Notes the height of the last contact at the moment of the goal, before bounces on the floor
    // replace it.
    hoop->OnBall.Subscribe([&](Ball& ball) { lastContact = ball.LastPosition().y; });
    bool found = false;
    // Tries sideways speeds from 0.5 up to 3 in steps of 0.05 and stops at the first that scores,
    // so the test does not hang on one exact path.
    for (float vx = 0.5F; vx < 3.0F && !found; vx += 0.05F) {
        goals.clear();
        Launch(*playerBall, {-0.6F, 1.2F}, {vx, 10.0F});
        Step(200);
        found = !goals.empty();
    }
    EXPECT_GT(lastContact, hoop->Center().y);
    EXPECT_TRUE(found) << "some bank shot from the floor drops in";
}

TEST_F(HoopTest, TheLastLaunchOrContactMustLieStrictlyAboveTheRingCentre) {
    struct Case {
        float Above;
        bool Counts;
    };
    // The comparison is strict: a launch level with the centre does not count, one 0.001 higher
    // does.
    const Case cases[] = {{0.001F, true}, {0.0F, false}, {-0.5F, false}, {2.0F, true}};
    Collider& collider = playerBall->Collider();
    for (const Case& c : cases) {
        goals.clear();
        // Only the height matters, so the ball stays far to the side. The zero throw also clears
        // the mark left by an earlier goal, without which the last case would be ignored.
        Launch(*playerBall, {-20.0F, hoop->Center().y + c.Above}, {0, 0});
        ComponentEvents::TriggerEnter(GoalVolume(), collider);
        EXPECT_EQ(goals.size(), c.Counts ? 1U : 0U) << c.Above;
    }
}

TEST_F(HoopTest, SomethingThatIsNotABallIsIgnored) {
    GameObject& stone = scene.CreateGameObject("stone");
    // On the same layer as the player's ball, so the layer does not tell it apart; what it lacks
    // is a Ball component.
    stone.SetLayer(Swishfall::Core::Scenes::MatchLayers::PLAYER_BALL);
    Collider& collider = stone.AddComponent<SphereCollider>(0.2F);
    ComponentEvents::TriggerEnter(GoalVolume(), collider);
    EXPECT_TRUE(goals.empty());
}

TEST_F(HoopTest, TwoBallsEnteringInTheSameStepEachScore) {
    // The ghost ball and the bot's ball pass through each other, so they can fall side by side as one; a
    // little off the middle, where no string of the net touches either first.
    playerBall->SetGhost(true);
    Launch(*playerBall, Ring(2.1F) + Vector2{0.1F, 0.0F}, {0, 0});
    Launch(*botBall, Ring(2.1F) + Vector2{0.1F, 0.0F}, {0, 0});
    // Step numbers are kept per goal, to prove that both came in one step and not merely close
    // together.
    std::vector<std::int64_t> steps;
    hoop->OnBall.Subscribe([&](Ball&) { steps.push_back(scene.Physics().StepCount()); });
    Step(60);
    ASSERT_EQ(goals.size(), 2U);
    EXPECT_EQ(steps[0], steps[1]);
}

TEST_F(HoopTest, AfterDisposeNothingIsCounted) {
    hoop->Dispose();
    // The same drop that scores in the earlier test, so an empty list is due to Dispose.
    Launch(*playerBall, Ring(2.1F), {0, 0});
    Step(60);
    EXPECT_TRUE(goals.empty());
    EXPECT_EQ(GoalVolume().TriggerEnter.HandlerCount(), 0U);
}

TEST_F(HoopTest, TheNetGivesWayToABallAndHangsBackAfterwards) {
    // The cloth holds one sphere pair for each ball passed to Initialize, in the same order.
    Cloth& net = *hoop->GetTransform().Find("Net")->Owner().GetComponent<Cloth>();
    ASSERT_EQ(net.SphereColliders().size(), 2U);
    EXPECT_EQ(net.SphereColliders()[0].First, &playerBall->Collider());
    EXPECT_EQ(net.SphereColliders()[1].First, &botBall->Collider());
    // A copy of the resting shape, since the cloth's own vertices move on.
    const std::vector<Vector3> rest = net.Vertices();

    auto largestMove = [&] {
        float most = 0.0F;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            // Takes the largest shift of any vertex, because a ball pushes a few strings and an
            // average would hide it.
            most = std::max(most, Vector3::Distance(rest[i], net.Vertices()[i]));
        }
        return most;
    };
    auto stepBoth = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Physics goes first so that the net meets the ball at its new position.
            scene.Physics().Simulate(0.02F);
            net.Step(0.02F);
        }
    };
    // A little off the middle: a ball dropping dead centre clears the strings.
    Launch(*playerBall, Ring(2.1F) + Vector2{YardHoop().RingRadius - 0.33F, 0.0F}, {0, 0});
    // Measured after every step, as the net may have swung back by the end of the fall.
    float pushed = 0.0F;
    for (int i = 0; i < 60; ++i) {
        stepBoth(1);
        pushed = std::max(pushed, largestMove());
    }
    EXPECT_GT(pushed, 0.04F);
    playerBall->GetTransform().Owner().SetActive(false);
    // Eight seconds of steps for the swinging to die down.
    stepBoth(400);
    EXPECT_LT(largestMove(), 0.05F);
    // A switched-off ball, one being held, does not touch the net even inside it.
    playerBall->GetTransform().SetPosition(net.Vertex(2, 2));
    // The ball now sits right at a vertex, so it would push the net visibly if its collider still
    // counted.
    stepBoth(5);
    EXPECT_LT(largestMove(), 0.05F);
}

TEST(HoopCentringTest, CreationPutsTheRingCentreOnThePlayPlane) {
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("hoop");
    GameObject& root = scene.CreateGameObject("hoop");
    // The centre starts at z = 0.25 + 0.5 = 0.75. The hoop shifts the root by -0.75, to z = -0.5,
    // which brings the centre to 0 and leaves x and y alone.
    root.GetTransform().SetPosition({2, 3, 0.25F});
    GameObject& center = GameObject::Create("center", &root.GetTransform());
    center.GetTransform().SetLocalPosition({0, 0, 0.5F});
    auto& trigger = root.AddComponent<TriggerDispatcher3D>();
    auto& cloth = root.AddComponent<Cloth>();
    auto& confetti = root.AddComponent<ParticleEffect>();
    auto& camera = root.AddComponent<VirtualCamera>();
    // The hoop must be added last: it takes the other parts by reference and moves its root while
    // being created.
    Hoop& hoop = root.AddComponent<Hoop>(center.GetTransform(), trigger, cloth, confetti, camera);
    EXPECT_EQ(root.GetTransform().Position(), (Vector3{2, 3, -0.5F}));
    EXPECT_EQ(hoop.Center(), (Vector3{2, 3, 0}));
    // The confetti is started by this call, so its count of 1 also shows that creation did not
    // play it.
    hoop.PlayFx();
    EXPECT_EQ(confetti.PlayCount(), 1);
}

}  // namespace
