/*
 * Drives the player's and the bot's unit through throwing, taking, aiming, armor, hits and
 * balancing, and checks the state that results. The fixture builds one duel and lets it settle, so
 * a test starts with both balls held. A held ball shows as a marker and a ball in flight as its
 * own object, and many checks read which of the two is active. Hits come from Shoot, which sends a
 * ball through the physics, and are counted through the Confused events. Exact comparisons are
 * made without running a frame in between; checks on motion run the engine first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "../MatchFixture.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/TrajectoryDrawer.h"
#include "core/match/basketball/UnitBalancer.h"
#include "core/match/game/DirectionPointer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/render/ParticleEffect.h"

using namespace Platform;
using Swishfall::Core::Basketball::Ball;
using Swishfall::Core::Basketball::Bot;
using Swishfall::Core::Basketball::Player;
using Swishfall::Core::Basketball::Unit;

namespace {

// Both units of the duel scene standing on a floor whose top is at y = 0, initialised as a level starts.
class UnitTest : public SwishfallTests::MatchFixture {
protected:
    // The order matters: the floor and the scene exist before the units are looked up, and a
    // unit's ball is initialised with its owner before the unit itself.
    UnitTest() {
        StartStepping();
        Ledge({0, 0}, {40, 1});
        duel = BuildDuel();
        player = dynamic_cast<Player*>(duel.Player.Unit);
        bot = dynamic_cast<Bot*>(duel.Bot.Unit);
        // The casts give both list entries the type Unit*; a Player* and a Bot* side by side would
        // leave the loop's list with no single type to deduce.
        for (Unit* unit : {static_cast<Unit*>(player), static_cast<Unit*>(bot)}) {
            unit->Ball().Initialize(unit, &sounds, &SwishfallTests::Sounds(), &vibration);
            unit->Initialize(runner);
        }
        player->Confused.Subscribe([this] { ++playerHits; });
        bot->Confused.Subscribe([this] { ++botHits; });
        // Time for the units to come to rest on the floor. The hit counters are already
        // subscribed, so a hit raised while settling would upset the exact counts below.
        RunSeconds(1.5F);
    }

    // The two helpers are not opposites. A held ball gives marker only and a thrown one ball only,
    // but right after TakeBall neither object is active.
    static bool BallOut(const Unit& unit) { return unit.Ball().GetTransform().Owner().ActiveSelf(); }
    static bool MarkerShown(const Unit& unit) { return unit.FakeBall().Owner().ActiveSelf(); }

    // `ball` flies at `target` from `distance` metres to its right (or left), head-high.
    void Shoot(Ball& ball, const Unit& target, float fromSide, float distance = 2.0F) {
        // `fromSide` is 1 or -1. With 1 the ball starts to the right of the target and is thrown
        // left, and the distance is 2 unless a test passes its own. This goes straight to the ball
        // and not through Unit::ThrowBall, so the owner's held state is not part of the shot;
        // tests therefore call ThrowBall on the owner first.
        const Vector3 at = target.Transform().Position() + Vector3(fromSide * distance, 1.1F, 0.0F);
        GameObject& o = ball.GetTransform().Owner();
        o.GetTransform().SetPosition(at);
        o.SetActive(true);
        // The same ball is shot more than once in some tests, so motion left from the last shot is
        // cleared before the new throw.
        ball.ResetVelocity();
        ball.Throw({-fromSide * 9.0F, 1.0F, 0.0F});
    }

    Swishfall::Core::Scenes::DuelScene duel;
    // Both point into `duel`, and the fixture does not delete them.
    Player* player = nullptr;
    Bot* bot = nullptr;
    int playerHits = 0;
    int botHits = 0;
};

TEST_F(UnitTest, ALevelStartsWithBothUnitsStandingAndHoldingTheirBalls) {
    for (const Unit* unit : {static_cast<Unit*>(player), static_cast<Unit*>(bot)}) {
        EXPECT_TRUE(unit->IsBallTaked());
        EXPECT_FALSE(BallOut(*unit));
        EXPECT_TRUE(MarkerShown(*unit));
        EXPECT_NEAR(unit->Transform().Position().y, 0.1F, 0.01F) << "on its feet";
        EXPECT_EQ(unit->Rotators().size(), 4U) << "arm, marker and two eyes";
        EXPECT_EQ(unit->AllRigidbodies().size(), 2U) << "root and arm";
        // The root comes first and the arm second. Later tests rely on this order, taking the arm
        // as index 1 and starting their limb loop there.
        EXPECT_EQ(unit->AllRigidbodies()[0], &unit->RootRigidbody());
    }
    EXPECT_FALSE(player->TrajectoryDrawer().IsOn());
    EXPECT_FALSE(player->ArmorShield().ActiveSelf());
}

// Drawing reads an object's in-plane angle from where its x axis points, as the renderer does.
float DrawnAngle(const Transform& t) {
    // The turned x axis is projected on the xy plane, so the result lies between -180 and 180
    // degrees. A half turn about y alone sends the axis to (-1, 0, 0) and reads as 180, not 0.
    const Vector3 right = t.Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x) * Mathf::RAD2DEG;
}

TEST_F(UnitTest, AnUprightUnitIsDrawnUprightAndItsEyesLookAlongTheAim) {
    // The root itself stands at a half turn about y, which would read as 180 here. An angle near 0
    // thus shows that these visuals are turned back to face the screen.
    for (const char* path : {"Body/Visual", "Body/Visual/Head", "Body/Arm/Visual"}) {
        const Transform* look = player->Owner().GetTransform().Find(path);
        ASSERT_NE(look, nullptr) << path;
        EXPECT_NEAR(DrawnAngle(*look), 0.0F, 1.0F) << path;
        EXPECT_NEAR(look->Position().x, player->Transform().Position().x, 0.35F) << path;
    }
    player->OnStartAiming();
    player->SetAimDirection({0.6F, 0.8F}, 0.5F, {6, 8, 0});
    // atan2(0.8, 0.6) is about 53.1 degrees. The eyes' x axis must point there, while the arrow,
    // whose y axis runs a quarter turn ahead of its x axis, must read about -36.9.
    const float aim = std::atan2(0.8F, 0.6F) * Mathf::RAD2DEG;
    for (const char* eye : {"Body/Visual/Head/EyeLeft/Model/Look", "Body/Visual/Head/EyeRight/Model/Look"}) {
        EXPECT_NEAR(DrawnAngle(*player->Owner().GetTransform().Find(eye)), aim, 1.0F) << eye;
    }
    const Transform& arrow = player->DirectionPointer().GetTransform();
    EXPECT_NEAR(DrawnAngle(arrow), aim - 90.0F, 1.0F) << "the arrow's up axis points along the aim";
}

// The opponent is watched by its eyes: its ball while it is out of its hands, the hoop while it holds it.
TEST_F(UnitTest, TheBotsEyesFollowItsBallOutOfHandAndTheHoopWhileItHoldsIt) {
    Platform::GameObject& yard = Playground("yard");
    const Transform* hoop = yard.GetTransform().Find("Hoop/Center");
    ASSERT_NE(hoop, nullptr);
    // The expected angle is worked out from the eye's own position rather than the bot's centre,
    // so the two eyes may have slightly different answers for one target.
    const auto lookAngle = [&](const char* eye, Vector3 target) {
        const Vector3 from = bot->Owner().GetTransform().Find(eye)->Position();
        return std::atan2(target.y - from.y, target.x - from.x) * Mathf::RAD2DEG;
    };
    const auto drawn = [&](const char* eye) {
        return DrawnAngle(*bot->Owner().GetTransform().Find(std::string(eye) + "/Model/Look"));
    };
    const char* eyes[] = {"Body/Visual/Head/EyeLeft", "Body/Visual/Head/EyeRight"};
    RunSeconds(0.1F);
    for (const char* eye : eyes) {
        EXPECT_NEAR(drawn(eye), lookAngle(eye, hoop->Position()), 1.0F) << eye << " holding: the hoop";
    }
    bot->ThrowBall({-3.0F, 9.0F, 0.0F});
    // Long enough for the ball to leave the hand, after which the target position is read afresh
    // for each eye.
    RunSeconds(0.3F);
    for (const char* eye : eyes) {
        EXPECT_NEAR(drawn(eye), lookAngle(eye, bot->Ball().Position()), 1.0F)
            << eye << " in flight: the ball";
    }
}

TEST_F(UnitTest, TakeBallTeleportsTheWholeRagdollToTheBallKeepingItsInPlaneVelocity) {
    // Local positions are saved before the throw and the teleport, so that the pose can be
    // compared limb by limb afterwards.
    const std::vector<Vector3> limbs = [&] {
        std::vector<Vector3> v;
        for (const Rigidbody* body : player->AllRigidbodies()) {
            v.push_back(body->GetTransform().LocalPosition());
        }
        return v;
    }();
    player->ThrowBall({0, 1, 0});
    Ball& ball = player->Ball();
    // The ball is switched off and placed by hand, off the plane at z = 0.3, with a known
    // velocity. No frame runs from here to the checks, so the results can be compared exactly.
    ball.GetTransform().Owner().SetActive(false);
    ball.GetTransform().SetPosition({4, -2, 0.3F});
    ball.Body().SetVelocity({1.5F, -2.0F, 0.0F});
    const Vector3 from = player->Transform().Position();
    auto& departure =
        *player->Owner().GetTransform().Find("TeleportFX1")->Owner().GetComponent<ParticleEffect>();
    auto& arrival =
        *player->Owner().GetTransform().Find("TeleportFX2")->Owner().GetComponent<ParticleEffect>();

    player->TakeBall();

    EXPECT_TRUE(player->IsBallTaked());
    EXPECT_FALSE(BallOut(*player));
    // The ball's x and y are taken over while its z of 0.3 is dropped, which keeps the unit in the
    // plane of play.
    EXPECT_EQ(player->Transform().Position(), (Vector3{4, -2, 0}));
    EXPECT_LT(Quaternion::Angle(player->Transform().Rotation(), Quaternion::Euler(0, 180, 0)), 0.01F);
    EXPECT_EQ(player->RootRigidbody().Velocity(), (Vector3{1.5F, -2.0F, 0}));
    EXPECT_EQ(player->RootRigidbody().AngularVelocity(), Vector3::Zero());
    // Index 0 is the root, which is meant to move with the teleport, so the comparison starts at
    // the next body.
    for (std::size_t i = 1; i < limbs.size(); ++i) {
        EXPECT_EQ(player->AllRigidbodies()[i]->GetTransform().LocalPosition(), limbs[i]);
    }
    EXPECT_EQ(departure.PlayCount(), 1);
    // One effect stays where the unit left and the other plays where it arrives, so the old
    // position has to be read before TakeBall.
    EXPECT_EQ(departure.GetTransform().Position(), from);
    EXPECT_EQ(arrival.PlayCount(), 1);
    EXPECT_EQ(arrival.GetTransform().Position(), (Vector3{4, -2, 0}));
    EXPECT_FALSE(MarkerShown(*player)) << "the next OnStartAiming shows the marker";
}

TEST_F(UnitTest, AThrowLeavesFromTheMarkerAndASecondOneWithoutTakingFails) {
    // Read before the throw, since throwing hides the marker. The ball leaves from its x and y
    // with z set to 0.
    const Vector3 marker = player->ThrowPosition();
    player->ThrowBall({3, 4, 0});
    EXPECT_FALSE(player->IsBallTaked());
    EXPECT_TRUE(BallOut(*player));
    EXPECT_FALSE(MarkerShown(*player));
    EXPECT_EQ(player->Ball().Position(), (Vector3{marker.x, marker.y, 0}));
    EXPECT_EQ(player->Ball().Velocity(), (Vector3{3, 4, 0}));

    const Vector3 flying = player->Ball().Position();
    try {
        player->ThrowBall({1, 1, 0});
        // This failure is not fatal, so the checks after the block still tell whether the refused
        // throw moved the ball or changed its velocity.
        ADD_FAILURE() << "a second throw must fail";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Ball is not taked");
    }
    EXPECT_EQ(player->Ball().Position(), flying) << "no state changes";
    EXPECT_EQ(player->Ball().Velocity(), (Vector3{3, 4, 0}));
}

TEST_F(UnitTest, TheOpponentsBallKnocksTheBallOutWhereItWasHeldAndASecondHitOnlyConfuses) {
    const Vector3 marker = player->ThrowPosition();
    // Gets the ball out of the bot's hands; Shoot then moves it and gives it its real flight.
    bot->ThrowBall({0, 0, 0});
    Shoot(bot->Ball(), *player, 1.0F);
    Vector3 droppedAt;
    // The position is caught inside the event, because the dropped ball goes on moving during the
    // rest of the half second.
    player->Confused.Subscribe([&] { droppedAt = player->Ball().Position(); });
    RunSeconds(0.5F);
    ASSERT_EQ(playerHits, 1);
    EXPECT_FALSE(player->IsBallTaked());
    EXPECT_TRUE(BallOut(*player));
    EXPECT_FALSE(MarkerShown(*player));
    EXPECT_LT(Vector3::Distance(droppedAt, {marker.x, marker.y, 0}), 0.3F)
        << "dropped where the unit held it";
    EXPECT_EQ(player->Owner()
                  .GetTransform()
                  .Find("Body/ConfusionFX")
                  ->Owner()
                  .GetComponent<ParticleEffect>()
                  ->PlayCount(),
              1);

    // The player's ball is already out, so this hit raises Confused again but has no ball to knock
    // loose.
    Shoot(bot->Ball(), *player, 1.0F);
    RunSeconds(0.5F);
    EXPECT_EQ(playerHits, 2);
    EXPECT_FALSE(player->IsBallTaked());
}

TEST_F(UnitTest, AnArmoredPlayerIgnoresHitsAndKeepsItsPreviewAndArrow) {
    player->SetArmor(true);
    EXPECT_TRUE(player->ArmorShield().ActiveSelf());
    // Both are switched on by hand so that the test can tell a hit that was ignored, which leaves
    // them on, from one that landed, which turns them off.
    player->SetTrajectory(true);
    player->SetDirectionPointerActive(true);
    bot->ThrowBall({0, 0, 0});
    Shoot(bot->Ball(), *player, 1.0F);
    RunSeconds(0.5F);
    EXPECT_EQ(playerHits, 0);
    EXPECT_TRUE(player->IsBallTaked());
    EXPECT_TRUE(player->TrajectoryDrawer().IsOn());
    EXPECT_TRUE(player->DirectionPointer().Owner().ActiveSelf());

    player->SetArmor(false);
    Shoot(bot->Ball(), *player, 1.0F);
    RunSeconds(0.5F);
    EXPECT_EQ(playerHits, 1);
    EXPECT_FALSE(player->TrajectoryDrawer().IsOn());
    EXPECT_FALSE(player->DirectionPointer().Owner().ActiveSelf());
}

TEST_F(UnitTest, OnlyTheOtherSidesBallIsAHitAndTheGhostBallStillHitsTheBot) {
    // Each unit's own ball passes through it. Each is shot from the gap between the units and flies away
    // from the other one, so only its own unit stands in its way.
    const float side = bot->Transform().Position().x > player->Transform().Position().x ? 1.0F : -1.0F;
    const float gap = std::fabs(bot->Transform().Position().x - player->Transform().Position().x);
    player->ThrowBall({0, 0, 0});
    // With the player at -3 and the bot at 3, side is 1 and the gap is 6: the player's ball starts
    // 3 to its right, at x = 0, and flies left, away from the bot. The bot's shot further down
    // mirrors this.
    Shoot(player->Ball(), *player, side, 0.5F * gap);
    RunSeconds(0.5F);
    bot->ThrowBall({0, 0, 0});
    Shoot(bot->Ball(), *bot, -side, 0.5F * gap);
    RunSeconds(0.5F);
    EXPECT_EQ(playerHits, 0);
    EXPECT_EQ(botHits, 0);

    player->Ball().SetGhost(true);
    // The start is now on the bot's far side, so the ball flies through the bot's place towards
    // the player.
    Shoot(player->Ball(), *bot, side);
    RunSeconds(0.5F);
    EXPECT_EQ(botHits, 1) << "one throw, one hit";
    EXPECT_FALSE(bot->IsBallTaked()) << "the bot did not hold its ball";
}

TEST_F(UnitTest, AimingTurnsTheRotatorsAndTheBalancerOffAndStoppingTurnsThemBack) {
    Rigidbody& arm = *player->AllRigidbodies()[1];
    // The start of a level mixes the two modes: the arm is kinematic as while aiming, yet the
    // balancer runs as it does when not aiming.
    EXPECT_TRUE(arm.IsKinematic()) << "a level starts in the aiming pose";
    EXPECT_TRUE(player->Balancer()->IsBalancing()) << "and balancing";
    player->OnStartAiming();
    EXPECT_FALSE(player->Balancer()->IsBalancing());
    player->OnStopAiming();
    EXPECT_FALSE(arm.IsKinematic());
    EXPECT_TRUE(player->Balancer()->IsBalancing());
    EXPECT_EQ(player->FakeBall().LocalPosition(), Vector3::Zero());
    player->OnStartAiming();
    EXPECT_TRUE(arm.IsKinematic());
    EXPECT_TRUE(MarkerShown(*player));
}

TEST_F(UnitTest, AKnockedUnitIsPutBackUprightOnceItIsNotAiming) {
    bot->OnStopAiming();
    RunSeconds(1.2F);
    // The upright pose is the half turn about y, so this leans the unit 35 degrees from it, and
    // the spin below works against a quick return.
    bot->RootRigidbody().SetRotation(Quaternion::Euler(0, 180, 35));
    bot->RootRigidbody().SetAngularVelocity({0, 0, 2});
    RunSeconds(3.0F);
    EXPECT_LT(Quaternion::Angle(bot->Transform().Rotation(), Quaternion::Euler(0, 180, 0)), 2.0F);
    EXPECT_NEAR(bot->Transform().Position().x, SwishfallTests::SceneData().Duel.Bot.Position.x, 0.3F);
}

TEST_F(UnitTest, DisposeStopsTheBalancersTask) {
    // The count covers the whole engine, player included, so the test looks at the difference:
    // disposing of one unit must end exactly one routine.
    const int before = engine.Routines().RunningCount();
    bot->Dispose();
    EXPECT_EQ(engine.Routines().RunningCount(), before - 1);
}

}  // namespace
