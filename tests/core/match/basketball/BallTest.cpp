/*
 * Exercises a single Ball from throw to bounce, with the sounds, vibrations and layer changes that
 * follow. Balls are built from the shipped data and stepped with direct Simulate calls, so no
 * frames run and the results depend on the step count. A throw and each contact record
 * LastPosition, which Hoop later relies on. Initialize supplies the owning unit and the services;
 * without it a ball still moves and records contacts but makes no sound.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../MatchFixture.h"
#include "core/match/Constants.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Unit.h"
#include "platform/engine/Rigidbody.h"

using namespace Platform;
using Swishfall::Core::Basketball::Ball;
using Swishfall::Core::Scenes::BuildBall;
using Swishfall::Core::Scenes::MatchLayers;
using Swishfall::Core::Scenes::UnitSide;

namespace {

class BallTest : public SwishfallTests::MatchFixture {
protected:
    // The object belongs to the scene, so the reference stays good until the object is destroyed
    // or the scene goes. The side picks how the ball is built, not its owner, which Initialize
    // sets.
    Ball& NewBall(Vector2 at, UnitSide side = UnitSide::Player) {
        GameObject& o = BuildBall(scene, nullptr, SwishfallTests::SceneData().Duel.Ball, side);
        o.GetTransform().SetPosition(Vector3(at));
        return *o.GetComponent<Ball>();
    }

    void Step(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Physics().Simulate(0.02F);
        }
    }
};

TEST_F(BallTest, ThrowRaisesTheDirectionOfTheForceInThreeDimensionsWithZDropped) {
    struct Case {
        Vector3 Force;
        Vector2 Direction;
    };
    // The direction is the force divided by its full length, with z dropped afterwards: (3, 4, 12)
    // has length 13 and gives (3/13, 4/13), which is shorter than 1. A zero force must give (0, 0)
    // rather than a division by zero.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0}},
        {{3, 4, 12}, {3.0F / 13.0F, 4.0F / 13.0F}},
        {{6, 8, 0}, {0.6F, 0.8F}},
    };
    for (const Case& c : cases) {
        Ball& ball = NewBall({1, 5});
        std::vector<Vector2> positions;
        std::vector<Vector2> directions;
        ball.OnThrow.Subscribe([&](Vector2 position, Vector2 direction) {
            positions.push_back(position);
            directions.push_back(direction);
        });
        ball.Throw(c.Force);
        ASSERT_EQ(directions.size(), 1U);
        EXPECT_NEAR(directions[0].x, c.Direction.x, 1e-6F);
        EXPECT_NEAR(directions[0].y, c.Direction.y, 1e-6F);
        EXPECT_EQ(positions[0], (Vector2{1, 5}));
        EXPECT_EQ(ball.LastPosition(), (Vector3{1, 5, 0}));
        EXPECT_FALSE(ball.IgnoreHoopDetection());
    }
}

TEST_F(BallTest, TheForceIsAnImpulseOnABallOfMassOne) {
    Ball& ball = NewBall({0, 5});
    // The throw sound plays with a null owner too.
    ball.Initialize(nullptr, &sounds, &SwishfallTests::Sounds(), &vibration);
    ball.Throw({2, 3, 0});
    EXPECT_EQ(ball.Velocity(), (Vector3{2, 3, 0}));
    EXPECT_EQ(sounds.Count(SwishfallTests::Sounds().PlayerBallThrow()), 1);

    Ball& still = NewBall({2, 5});
    // With gravity on, ten steps would move the ball whatever the throw did.
    still.SetUseGravity(false);
    still.Throw({0, 0, 0});
    Step(10);
    EXPECT_EQ(still.Position(), (Vector3{2, 5, 0})) << "a zero throw leaves the ball where it is";
}

// Clearing covers linear motion alone; the angular velocity must come through unchanged.
TEST_F(BallTest, ResetVelocityKeepsTheSpin) {
    Ball& ball = NewBall({0, 5});
    ball.Body().SetVelocity({3, 1, 0});
    ball.Body().SetAngularVelocity({0, 0, 4});
    ball.ResetVelocity();
    EXPECT_EQ(ball.Velocity(), Vector3::Zero());
    EXPECT_EQ(ball.Body().AngularVelocity(), (Vector3{0, 0, 4}));
}

// A ball dropped onto a ledge of each layer, owned by each side.
TEST_F(BallTest, BouncesSoundOnThePlaygroundAndDefaultLayersAndVibrateOnlyForThePlayer) {
    auto duel = BuildDuel();
    struct Case {
        int Layer;
        bool PlayersBall;
        bool Sound;
        bool Vibrates;
    };
    const Case cases[] = {
        {MatchLayers::PLAYGROUND, true, true, true}, {MatchLayers::PLAYGROUND, false, true, false},
        {MatchLayers::DEFAULT, true, true, true},    {MatchLayers::FENCE, true, false, false},
        {MatchLayers::FENCE, false, false, false},
    };
    float x = -40.0F;
    for (const Case& c : cases) {
        // Six units between ledges only two wide keep the cases apart.
        x += 6.0F;
        // Records are shared by the whole test, so each case starts from empty ones.
        sounds.Played.clear();
        haptics.ClearRequests();
        Ledge({x, 1.0F}, {2, 0.5F}, c.Layer);
        Ball& ball = NewBall({x, 2.0F}, c.PlayersBall ? UnitSide::Player : UnitSide::Bot);
        ball.Initialize(c.PlayersBall ? duel.Player.Unit : duel.Bot.Unit, &sounds, &SwishfallTests::Sounds(),
                        &vibration);
        // 0.6 s, long enough for the ball to fall and touch the ledge.
        Step(30);
        const Vector3 last = ball.LastPosition();
        // LastPosition holds the ball's centre, so on contact it lies one radius above the ledge's
        // top.
        EXPECT_NEAR(last.y, 1.0F + SwishfallTests::SceneData().Duel.Ball.Radius, 0.05F)
            << "layer " << c.Layer;
        EXPECT_NE(last.y, 0.0F) << "every contact updates the last position";
        EXPECT_EQ(sounds.Count(SwishfallTests::Sounds().BallRebounce()) > 0, c.Sound) << "layer " << c.Layer;
        bool light = false;
        // Requests are searched by kind, so other haptics would not disturb the result.
        for (const auto& r : haptics.Requests()) {
            light = light || r.Kind == HapticKind::LightImpact;
        }
        EXPECT_EQ(light, c.Vibrates) << "layer " << c.Layer << " player " << c.PlayersBall;
        // Left on, this ball could go on bouncing and add its sounds to the next case.
        ball.GetTransform().Owner().SetActive(false);
    }
}

TEST_F(BallTest, AnUninitialisedBallBouncesSilently) {
    Ledge({0, 1.0F}, {2, 0.5F});
    Ball& ball = NewBall({0, 2.0F});
    Step(30);
    EXPECT_TRUE(sounds.Played.empty());
    EXPECT_TRUE(haptics.Requests().empty());
    // Ledge top 1.0 plus the ball's radius of 0.22: the contact is recorded even without services.
    EXPECT_NEAR(ball.LastPosition().y, 1.22F, 0.05F);
}

TEST_F(BallTest, GhostMovesTheWholeBallToTheGhostLayerAndBack) {
    Ball& ball = NewBall({0, 5});
    GameObject& object = ball.GetTransform().Owner();
    ball.SetGhost(true);
    EXPECT_EQ(object.Layer(), Swishfall::Constants::GHOST_BALL_LAYER_INDEX);
    // Children are checked as well, because a collider left on the old layer would still collide
    // as a normal ball.
    for (const auto& child : object.Children()) {
        EXPECT_EQ(child->Layer(), Swishfall::Constants::GHOST_BALL_LAYER_INDEX);
    }
    // Exactly one of the two looks is shown at a time.
    EXPECT_TRUE(object.GetTransform().Find("Ghost")->Owner().ActiveSelf());
    EXPECT_FALSE(object.GetTransform().Find("Look")->Owner().ActiveSelf());
    ball.SetGhost(false);
    EXPECT_EQ(object.Layer(), Swishfall::Constants::PLAYER_BALL_LAYER_INDEX);
    EXPECT_FALSE(object.GetTransform().Find("Ghost")->Owner().ActiveSelf());
    EXPECT_TRUE(object.GetTransform().Find("Look")->Owner().ActiveSelf());
}

}  // namespace
