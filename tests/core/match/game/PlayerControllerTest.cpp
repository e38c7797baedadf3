/*
 * Checks how pointer presses become ball throws, first with the match's controller and then with
 * the bonus level's. Drags, taps and hits are scripted, and running frames carries them through
 * PlayerInput and TensionCalculator to the controller. The outcome is read back from the ball's
 * velocity, the camera's target, the time scale and the aiming arrow. Throws leave at 6 + 8 x
 * tension along the aim, which is where the expected speeds come from. A derived fixture also
 * records the ball at successive physics steps and holds that flight against the previewed points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../MatchFixture.h"
#include "core/match/Constants.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/TrajectoryDrawer.h"
#include "core/match/basketball/UnitBalancer.h"
#include "core/match/game/BonusLevelPlayerController.h"
#include "core/match/game/DirectionPointer.h"
#include "core/match/game/PlayerController.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/offers/OffersContainer.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"

using namespace Platform;
using Swishfall::Core::Basketball::Player;
using Swishfall::Core::Game::PlayerController;
using Swishfall::Core::Game::PlayerInput;
using Swishfall::Core::Game::TensionCalculator;
using Swishfall::Core::Offers::OffersContainer;

namespace {

// The duel on the yard with the player's controller bound, as the match has it once play starts; the screen
// is the reference one, so a drag of 400 pixels is full tension.
class PlayerControllerTest : public SwishfallTests::MatchFixture {
protected:
    // The member initialisers have already set the screen size and made the offers, input and
    // tension when this body runs, so the controller can be built from them here. The final second
    // runs after OnStartGame, so a test begins with play under way.
    PlayerControllerTest() {
        StartStepping();
        playground = &Playground("yard");
        duel = BuildDuel();
        player = dynamic_cast<Player*>(duel.Player.Unit);
        player->Ball().Initialize(player, &sounds, &SwishfallTests::Sounds(), &vibration);
        player->Initialize(runner);
        player->InitTrajectory(*playground);
        controller = std::make_unique<PlayerController>(*duel.FollowCamera, config, offers, *player, input,
                                                        *tension, runner);
        controller->OnStartGame();
        RunSeconds(1.0F);
    }

    InputState& Pointer() { return engine.GetInput(); }

    // The press gets a frame of its own before the move, so that the drag's origin is `from`;
    // moved in the same frame, the origin would be lost. The finger is still down on return.
    void Drag(Vector2 from, Vector2 to, int frames = 3) {
        Pointer().PointerDown(from);
        engine.RunFrames(1);
        Pointer().PointerMove(to);
        engine.RunFrames(frames);
    }
    // Releases and returns the ball's velocity right after the throw, before any physics step.
    Vector3 Release() {
        Pointer().PointerUp();
        engine.RunFrames(1);
        return player->Ball().Velocity();
    }

    // The bot's ball touches the player, as the physics would report it.
    void HitPlayer() {
        // The event is raised by hand on the player's own collision dispatcher, with the bot's
        // ball as the other party. No ball has to fly across the scene, so a test chooses the
        // exact moment of the hit.
        Collision hit;
        hit.GameObject = &duel.Bot.Ball->GetTransform().Owner();
        hit.Collider = &duel.Bot.Ball->Collider();
        auto* dispatcher =
            player->Owner().GetComponentInChildren<DevUtilities::Components::CollisionDispatcher3D>();
        ComponentEvents::CollisionEnter(*dispatcher, hit);
    }

    bool ArrowShown() const { return player->DirectionPointer().Owner().ActiveSelf(); }

    // The calculator reads the screen size when it is made.
    bool screen = (engine.GetInput().SetScreenSize(1080, 1920), true);
    ManualWallClock clock{*DateTime::FromParts(2026, 3, 14, 12, 0, 0, 0)};
    OffersContainer offers{record.Storage, runner, clock};
    PlayerInput input{runner, ui};
    // Must stay below `screen` and `input`: members are initialised in the order they are
    // declared, and the calculator needs both the reference size and a live input when it is made.
    std::unique_ptr<TensionCalculator> tension = std::make_unique<TensionCalculator>(input, config);
    GameObject* playground = nullptr;
    Swishfall::Core::Scenes::DuelScene duel;
    Player* player = nullptr;
    // Declared last and so destroyed first, while the input, tension, offers and player it was
    // built from still exist.
    std::unique_ptr<PlayerController> controller;
};

TEST_F(PlayerControllerTest, ADragAimsInSlowMotionAndTheReleaseThrowsWithTheDragsForce) {
    EXPECT_FALSE(ArrowShown()) << "the controller hides the arrow";
    // The offset is (120, 160), which is 200 pixels long and so half of a full drag.
    Drag({100, 100}, {100 + 0.6F * 200, 100 + 0.8F * 200});
    EXPECT_TRUE(ArrowShown());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3F);
    EXPECT_FALSE(player->Balancer()->IsBalancing());
    const Vector3 velocity = Release();
    // Half tension: 6 + 8 x 0.5 = 10 m/s along (0.6, 0.8).
    EXPECT_NEAR(velocity.x, 6.0F, 1e-4F);
    EXPECT_NEAR(velocity.y, 8.0F, 1e-4F);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0F);
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(player->IsBallTaked());
    EXPECT_EQ(duel.FollowCamera->Follow, &player->Ball().GetTransform());
    EXPECT_TRUE(player->Balancer()->IsBalancing());
}

// With the finger exactly on its origin there is no drag to normalise, so the input reports
// straight up, (0, 1). The tension is 0, which leaves the base speed of 6 + 8 x 0.
TEST_F(PlayerControllerTest, AStillPressThrowsStraightUpAtTheBaseSpeed) {
    Drag({500, 500}, {500, 500});
    const Vector3 velocity = Release();
    EXPECT_NEAR(velocity.x, 0.0F, 1e-5F);
    EXPECT_NEAR(velocity.y, 6.0F, 1e-5F);
}

TEST_F(PlayerControllerTest, ATapOnTheFirstThrowOfTheLevelThrowsWithNoForceAndLaterTapsReuseTheLastAim) {
    // Press and release both arrive before a frame runs. The input then reports the touch in one
    // frame and its end in the next, with no direction between them, hence the two frames.
    Pointer().PointerDown({500, 500});
    Pointer().PointerUp();
    engine.RunFrames(2);
    EXPECT_FALSE(player->IsBallTaked());
    EXPECT_EQ(player->Ball().Velocity(), Vector3::Zero()) << "no direction yet: zero force";

    // This drag leaves (-1, 0) as the last direction. The tap after it has no drag length, so it
    // throws at tension 0 along that direction: -1 x 6 = -6 m/s.
    Drag({0, 0}, {-400, 0});
    Release();
    Pointer().PointerDown({500, 500});
    Pointer().PointerUp();
    engine.RunFrames(1);
    EXPECT_TRUE(player->IsBallTaked()) << "the tap took the ball";
    engine.RunFrames(1);
    EXPECT_NEAR(player->Ball().Velocity().x, -6.0F, 1e-4F) << "the previous drag's direction";
}

TEST_F(PlayerControllerTest, TouchingDownWithoutTheBallTeleportsToItAndTheCameraFollowsThePlayer) {
    // A low throw back towards the left wall: the ball rests away from where the player stands, and away from
    // the bot, beside which the player would be put clear of it instead.
    const float start = player->Transform().Position().x;
    // The drag is about 412 pixels long. Tension stops at 1 from 400 on, so the ball leaves at 14
    // m/s.
    Drag({0, 0}, {400, 100});
    Release();
    RunSeconds(2.0F);
    const Vector3 ball = player->Ball().Position();
    // If the ball came to rest where the player already stands, the position check after the touch
    // would pass without a teleport.
    ASSERT_GT(std::fabs(ball.x - start), 1.0F) << "the ball rests at " << ball.x;
    ASSERT_GT(std::fabs(ball.x - duel.Bot.Unit->Transform().Position().x), 1.5F)
        << "the ball rests at " << ball.x;
    Pointer().PointerDown({0, 0});
    engine.RunFrames(1);
    EXPECT_TRUE(player->IsBallTaked());
    EXPECT_NEAR(player->Transform().Position().x, ball.x, 0.2F) << "one physics step after the teleport";
    EXPECT_EQ(duel.FollowCamera->Follow, &player->Transform());
    EXPECT_TRUE(player->FakeBall().Owner().ActiveSelf());
}

// The preview shown in the last frame of a drag, against the ball's real flight after the release, physics
// step by physics step. The release is timed so that a physics step falls into the release frame before the
// finger is read: the hand of a unit that is still moving has gone on by then.
class PreviewAgainstFlightTest : public PlayerControllerTest {
protected:
    PreviewAgainstFlightTest() {
        offers.Trajectory().Apply();
        // The handler is registered for the whole test but stores positions only while `recording`
        // is set, so the practice throw before the aimed one does not end up in `flight`.
        runner.OnFixedUpdate([this] {
            if (recording) {
                flight.push_back(player->Ball().Position());
            }
        });
    }

    // Aims from `pointer` (the finger is down) and lets go three frames after a physics step.
    void AimAndRelease(Vector2 pointer) {
        Pointer().PointerMove(pointer);
        // Waiting for the step count to change gives a known starting point between frames and
        // physics steps. The three frames counted from there then place the release in a frame
        // that steps the world, which the assertion below confirms.
        const std::int64_t steps = scene.Physics().StepCount();
        while (scene.Physics().StepCount() == steps) {
            engine.RunFrames(1);
        }
        engine.RunFrames(3);
        // Taken before the finger lifts, because the release switches the preview off and the unit
        // may move on. `shownFrom` keeps the throw position of the same frame.
        shown = player->TrajectoryDrawer().Owner().GetComponent<LineRenderer>()->Points;
        shownFrom = player->ThrowPosition();
        const std::int64_t before = scene.Physics().StepCount();
        Pointer().PointerUp();
        engine.RunFrames(1);
        ASSERT_EQ(scene.Physics().StepCount(), before + 1) << "the release frame steps the world once first";
        ASSERT_FALSE(player->IsBallTaked());
        // Set only after the throw, so flight[0] belongs to the first step of the flight and lines
        // up with shown[0]. The loop then runs until there is a recorded position for each
        // previewed point.
        recording = true;
        while (flight.size() < shown.size()) {
            engine.RunFrames(1);
        }
    }

    void ExpectTheFlightIsThePreview() const {
        // Checked first, since an empty preview would otherwise skip the loop and pass.
        ASSERT_EQ(shown.size(), 60U);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ASSERT_NEAR(flight[i].x, shown[i].x, 1e-4F) << "step " << i;
            ASSERT_NEAR(flight[i].y, shown[i].y, 1e-4F) << "step " << i;
        }
    }

    bool recording = false;
    std::vector<Vector3> flight;
    std::vector<Vector3> shown;
    Vector3 shownFrom;
};

TEST_F(PreviewAgainstFlightTest, AThrowFromAUnitStillFlyingAfterItsTeleportFliesAsPreviewed) {
    // About 418 pixels, so a full-tension throw, steep enough for the ball to be caught again on
    // its way up.
    Drag({500, 500}, {500 - 120, 900});
    Release();
    RunSeconds(0.35F);
    ASSERT_GT(player->Ball().Velocity().y, 3.0F) << "the ball is still rising";
    Pointer().PointerDown({500, 500});
    engine.RunFrames(1);
    ASSERT_TRUE(player->IsBallTaked());
    // Over the crate towards the left wall, which the preview shows the ball coming back from.
    AimAndRelease({500 - 300, 500 + 120});
    const Vector3 hand = player->FakeBall().Position();
    EXPECT_GT(std::abs(hand.y - shownFrom.y), 0.01F) << "the hand went on with the unit after the preview";
    ExpectTheFlightIsThePreview();
    bool bounced = false;
    // The throw sets off to the left, so x falls from point to point until the wall turns the
    // ball. One pair with rising x proves that the preview includes the bounce; starting at 1
    // keeps i - 1 in range.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        bounced = bounced || shown[i].x > shown[i - 1].x;
    }
    EXPECT_TRUE(bounced);
}

TEST_F(PreviewAgainstFlightTest, AThrowOfABallTakenWhileItStillSpinsFliesAsPreviewed) {
    Drag({500, 500}, {500 - 150, 800});
    Release();
    RunSeconds(0.3F);
    // Spin as a glancing bounce leaves it; the teleport and the throw keep it.
    player->Ball().Body().SetAngularVelocity({0.0F, 0.0F, 40.0F});
    Pointer().PointerDown({500, 500});
    engine.RunFrames(1);
    ASSERT_TRUE(player->IsBallTaked());
    // Makes sure the spin outlived the touch; without it, this would be just another throw of a
    // ball that does not spin. The margin of 2 leaves room for a small loss during the frame.
    ASSERT_NEAR(player->Ball().Body().AngularVelocity().z, 40.0F, 2.0F);
    // Down onto the floor, where the spin kicks the bounce sideways.
    AimAndRelease({500 - 200, 500 - 250});
    ExpectTheFlightIsThePreview();
}

TEST_F(PlayerControllerTest, AHitLocksThePlayerOutForTheConfusionAndASecondHitRestartsIt) {
    Drag({0, 0}, {200, 200});
    HitPlayer();
    EXPECT_TRUE(controller->IsConfused());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0F) << "slow motion ends";
    EXPECT_FALSE(player->IsBallTaked());
    // The hit has already knocked the ball loose, so this release must not launch it. A throw from
    // this drag would leave upwards at well over 1 m/s.
    Release();
    EXPECT_TRUE(player->Ball().Velocity().y < 1.0F) << "a release while confused throws nothing";

    RunSeconds(0.5F);
    HitPlayer();
    // About 2.4 s have now passed since the first hit but only 1.9 s since the second, so being
    // confused here proves the restart. The 0.3 s further down takes the second count past 2 s.
    RunSeconds(1.9F);
    EXPECT_TRUE(controller->IsConfused()) << "2 s from the second hit, not the first";
    Pointer().PointerDown({0, 0});
    engine.RunFrames(1);
    EXPECT_FALSE(player->IsBallTaked()) << "touches are ignored while confused";
    Pointer().PointerUp();
    RunSeconds(0.3F);
    EXPECT_FALSE(controller->IsConfused());
    Pointer().PointerDown({0, 0});
    engine.RunFrames(1);
    EXPECT_TRUE(player->IsBallTaked()) << "afterwards the next touch teleports to the ball";
}

TEST_F(PlayerControllerTest, TheBoostersChangeThePlayerWhileTheyAreOn) {
    // Boosters bought earlier with three seconds left, resumed as a level starts.
    const DateTime end = clock.Now().AddSeconds(3.0);
    // The end times go straight into the record because Apply would start a full period.
    // ApplyIfStillActive then finds three seconds between the clock and the stored end.
    for (auto* stored : {&record.Storage.GhostOfferEndTime, &record.Storage.ArmorOfferEndTime,
                         &record.Storage.TrajectoryOfferEndTime}) {
        stored->SetValue(end);
    }
    for (auto* offer : {&offers.Armor(), &offers.Ghost(), &offers.Trajectory()}) {
        offer->ApplyIfStillActive();
    }
    EXPECT_EQ(player->Ball().GetTransform().Owner().Layer(), Swishfall::Constants::GHOST_BALL_LAYER_INDEX);
    EXPECT_TRUE(player->FakeBall().Find("Ghost")->Owner().ActiveSelf());
    EXPECT_FALSE(player->FakeBall().Find("Look")->Owner().ActiveSelf());
    EXPECT_TRUE(player->IsArmored());

    Drag({0, 0}, {200, 200});
    EXPECT_TRUE(player->TrajectoryDrawer().IsOn());
    Release();
    EXPECT_FALSE(player->TrajectoryDrawer().IsOn());

    // Nothing moves the manual clock here, so the boosters end because their timers ran out in the
    // frames played. Half a second over the three leaves a margin.
    RunSeconds(3.5F);
    EXPECT_EQ(player->Ball().GetTransform().Owner().Layer(), Swishfall::Constants::PLAYER_BALL_LAYER_INDEX);
    EXPECT_FALSE(player->FakeBall().Find("Ghost")->Owner().ActiveSelf());
    EXPECT_TRUE(player->FakeBall().Find("Look")->Owner().ActiveSelf());
    EXPECT_FALSE(player->IsArmored());
    Drag({0, 0}, {200, 200});
    EXPECT_FALSE(player->TrajectoryDrawer().IsOn()) << "the preview only shows while its booster is on";
}

TEST_F(PlayerControllerTest, DisposeEndsSlowMotionAndLetsGoOfTheInput) {
    Drag({0, 0}, {200, 200});
    HitPlayer();
    controller->Dispose();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0F);
    EXPECT_EQ(input.OnTouchDown.HandlerCount(), 0U);
    EXPECT_EQ(player->Confused.HandlerCount(), 1U) << "only the eyes' spin is left";
    Pointer().PointerUp();
    // Longer than the 2 s confusion. If the controller still listened, the lock-out would be over
    // by now and the next touch would take the ball.
    RunSeconds(3.0F);
    Pointer().PointerDown({0, 0});
    engine.RunFrames(2);
    EXPECT_FALSE(player->IsBallTaked());
}

// The bonus level's controller over the same player: no slow motion, no lock-out, no preview.
class BonusLevelPlayerControllerTest : public SwishfallTests::MatchFixture {
protected:
    // This controller is given no camera, offers or runner, and InitTrajectory is not called, so
    // these tests run without a preview. A plain ledge stands in for the yard.
    BonusLevelPlayerControllerTest() {
        StartStepping();
        Ledge({0, 0}, {40, 1});
        duel = BuildDuel();
        player = dynamic_cast<Player*>(duel.Player.Unit);
        player->Ball().Initialize(player, &sounds, &SwishfallTests::Sounds(), &vibration);
        player->Initialize(runner);
        controller = std::make_unique<Swishfall::Core::Game::BonusLevelPlayerController>(config, *player,
                                                                                         input, tension);
        controller->OnStartGame();
        RunSeconds(1.0F);
    }

    Swishfall::Core::Scenes::DuelScene duel;
    Player* player = nullptr;
    // The comma expression is there for its side effect: it sets the screen size during member
    // initialisation, before `tension` below reads it.
    bool screen = (engine.GetInput().SetScreenSize(1080, 1920), true);
    PlayerInput input{runner, ui};
    TensionCalculator tension{input, config};
    std::unique_ptr<Swishfall::Core::Game::BonusLevelPlayerController> controller;
};

TEST(BonusLevelThrowForceTest, TheDirectionIsNormalisedAndAZeroDirectionGivesNoForce) {
    // The force formula does not touch the player; a real one only has to exist.
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("bonus");
    Swishfall::Core::Scenes::RegisterMatchPrefabs(engine.Prefabs(), SwishfallTests::SceneData());
    auto duel = Swishfall::Core::Scenes::BuildDuelScene(scene, SwishfallTests::SceneData().Duel);
    auto& runner = scene.CreateGameObject("runner").AddComponent<DevUtilities::Services::CoroutineRunner>();
    SwishfallTests::FakeUIEventSystem ui;
    const Swishfall::Services::GameConfig tuning(SwishfallTests::TestTuning());
    PlayerInput input(runner, ui);
    TensionCalculator tension(input, tuning);
    Swishfall::Core::Game::BonusLevelPlayerController controller(
        tuning, *dynamic_cast<Player*>(duel.Player.Unit), input, tension);
    struct Case {
        Vector2 Direction;
        float Tension;
        Vector3 Force;
    };
    // The first two rows give no force even at full tension, as a direction of 0.000005 is too
    // short to normalise. (3, 4) becomes (0.6, 0.8), and half tension gives 10 m/s, so (6, 8). (0,
    // -2) at tension 0 keeps only the base speed, downwards.
    const Case cases[] = {
        {{0, 0}, 1.0F, {0, 0, 0}},
        {{0.000005F, 0}, 1.0F, {0, 0, 0}},
        {{3, 4}, 0.5F, {6, 8, 0}},
        {{0, -2}, 0.0F, {0, -6, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 force = controller.GetThrowForce(c.Direction, c.Tension);
        EXPECT_NEAR(force.x, c.Force.x, 1e-5F);
        EXPECT_NEAR(force.y, c.Force.y, 1e-5F);
        EXPECT_EQ(force.z, 0.0F);
    }
}

TEST_F(BonusLevelPlayerControllerTest, AimsAndThrowsAtFullSpeedWithoutSlowingTime) {
    engine.GetInput().PointerDown({0, 0});
    engine.RunFrames(1);
    // A full drag of 400 pixels straight up, so the throw below is expected at 6 + 8 x 1 = 14 m/s.
    engine.GetInput().PointerMove({0, 400});
    engine.RunFrames(2);
    EXPECT_TRUE(player->DirectionPointer().Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0F);
    engine.GetInput().PointerUp();
    engine.RunFrames(1);
    EXPECT_NEAR(player->Ball().Velocity().y, 14.0F, 1e-4F);
    EXPECT_FALSE(player->DirectionPointer().Owner().ActiveSelf());
    EXPECT_FALSE(player->IsBallTaked());

    controller->Dispose();
    EXPECT_EQ(input.OnTouchDown.HandlerCount(), 0U);
    engine.GetInput().PointerDown({0, 0});
    engine.RunFrames(1);
    EXPECT_FALSE(player->IsBallTaked()) << "nothing reacts after Dispose";
}

}  // namespace
