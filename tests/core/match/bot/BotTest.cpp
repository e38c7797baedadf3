/*
 * Checks how the bot picks a throw and when it makes it. The first tests call ThrowState::Choose
 * directly with scripted dice and a fake line of sight, which fixes the kind, direction, tension
 * and wait of a plan. The fixture tests run a BotController over a real scene and log the time and
 * speed of throws; the speed tells which kind was chosen. Together they cover the cycle of
 * waiting, deciding and throwing, and how a hit, a pause, a forced wait or Dispose changes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "../MatchFixture.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/bot/BotController.h"
#include "core/match/bot/states/IdleState.h"
#include "core/match/bot/states/ThrowState.h"
#include "devutilities/components/CollisionDispatcher3D.h"
#include "devutilities/components/TriggerDispatcher3D.h"
#include "platform/engine/Cloth.h"
#include "platform/engine/Random.h"
#include "platform/engine/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"

using namespace Platform;
using Swishfall::Core::Basketball::Bot;
using Swishfall::Core::Basketball::Hoop;
using Swishfall::Core::BotLogic::BotContext;
using Swishfall::Core::BotLogic::BotController;
using Swishfall::Core::BotLogic::States::IdleState;
using Swishfall::Core::BotLogic::States::ThrowState;

namespace {

// Dice that hand out the numbers they were given, and count how many of each kind were asked for.
struct ScriptedDice {
    // A test must script at least as many numbers as the choice will draw, because taking the
    // front of an empty queue is undefined.
    std::deque<float> Values;
    std::deque<float> Ranges;
    int ValueCalls = 0;
    int RangeCalls = 0;

    // The returned functions hold a pointer to this struct, so it has to outlive the dice made
    // from it.
    ThrowState::Dice Get() {
        return {[this] {
                    ++ValueCalls;
                    const float v = Values.front();
                    Values.pop_front();
                    return v;
                },
                [this](float lo, float hi) {
                    ++RangeCalls;
                    EXPECT_EQ(lo, -1.0F);
                    EXPECT_EQ(hi, 1.0F);
                    const float v = Ranges.front();
                    Ranges.pop_front();
                    return v;
                }};
    }
};

// Stands in for the physics query: it ignores the two points and the radius and gives a fixed
// answer. `calls` lets a test prove whether the line was looked at at all.
ThrowState::LineTest Line(bool blocked, int* calls = nullptr) {
    return [blocked, calls](Vector2, Vector2, float) {
        if (calls != nullptr) {
            ++*calls;
        }
        return blocked;
    };
}

void ExpectDirection(Vector3 actual, Vector2 expected) {
    // Callers may write the direction at any length other than zero, since it is scaled to length
    // 1 before comparing. The z part must be exactly 0.
    const Vector2 unit = expected.Normalized();
    EXPECT_NEAR(actual.x, unit.x, 1e-5F);
    EXPECT_NEAR(actual.y, unit.y, 1e-5F);
    EXPECT_EQ(actual.z, 0.0F);
}

TEST(BotThrowChoiceTest, FromAboveTheRingTheBotLobsWithoutLookingOrFlippingTheCoin) {
    // The first queue is empty because no coin is expected. The 0.5 in the second becomes the
    // sideways part of the lob, next to an upward part of 1.
    ScriptedDice dice{{}, {0.5F}};
    int looks = 0;
    const auto plan = ThrowState::Choose({0, 5}, {0, 2}, Line(false, &looks), dice.Get());
    EXPECT_EQ(plan.What, ThrowState::Kind::Lob);
    ExpectDirection(plan.Direction, {0.5F, 1.0F});
    EXPECT_EQ(plan.Tension, 0.2F);
    EXPECT_EQ(plan.Wait, 1.0F);
    EXPECT_EQ(looks, 0);
    EXPECT_EQ(dice.ValueCalls, 0);
}

TEST(BotThrowChoiceTest, FromBelowAClearLineAndACoinAboveHalfAimAtTheRing) {
    ScriptedDice dice{{0.7F}, {0.3F}};
    const auto plan = ThrowState::Choose({3, -1}, {0, 2}, Line(false), dice.Get());
    EXPECT_EQ(plan.What, ThrowState::Kind::Aimed);
    // From (3, -1) to (0, 2) is (-3, 3), or (-0.707, 0.707) at length 1. The roll of 0.3 then
    // shifts x by 0.1, to about -0.607, before the direction is scaled again.
    const float s = std::sqrt(0.5F);
    ExpectDirection(plan.Direction, {-s + 0.1F, s});
    EXPECT_EQ(plan.Tension, 0.4F);
    EXPECT_EQ(plan.Wait, 3.0F);
}

TEST(BotThrowChoiceTest, ACoinOfExactlyHalfOrABlockedLineThrowsAnywhere) {
    struct Case {
        bool Blocked;
        std::deque<float> Values;
        int ValueCalls;
    };
    // A quarter turn: straight up.
    const Case cases[] = {{false, {0.5F, 0.25F}, 2}, {false, {0.0F, 0.25F}, 2}, {true, {0.25F}, 1}};
    for (const Case& c : cases) {
        ScriptedDice dice{c.Values, {}};
        const auto plan = ThrowState::Choose({3, -1}, {0, 2}, Line(c.Blocked), dice.Get());
        EXPECT_EQ(plan.What, ThrowState::Kind::Random);
        ExpectDirection(plan.Direction, {0, 1});
        EXPECT_EQ(plan.Tension, 0.075F);
        EXPECT_EQ(plan.Wait, 1.5F);
        EXPECT_EQ(dice.ValueCalls, c.ValueCalls) << "the coin is flipped only for a clear line";
        EXPECT_EQ(dice.RangeCalls, 0);
    }
}

TEST(BotThrowChoiceTest, TheAngleIsUnsignedAndNinetyDegreesExactlyStillLobs) {
    struct Case {
        Vector2 Origin;
        ThrowState::Kind Kind;
    };
    // Seen from (3, 2) the ring lies level, exactly 90 degrees from straight up, and the bot still
    // lobs. From (-3, 1.9) the way is (3, 0.1), about 88 degrees, so the coin decides. At (0, 2)
    // origin and ring coincide, and that lobs too.
    const Case cases[] = {
        {{-3, 5}, ThrowState::Kind::Lob},       {{3, 5}, ThrowState::Kind::Lob},
        {{3, 2}, ThrowState::Kind::Lob},        {{0, 2}, ThrowState::Kind::Lob},
        {{-3, 1.9F}, ThrowState::Kind::Random},
    };
    for (const Case& c : cases) {
        // The coin of 0.1 rules out an aimed throw and 0.5 serves as the turn; the 0.0 is there
        // for the cases that lob.
        ScriptedDice dice{{0.1F, 0.5F}, {0.0F}};
        EXPECT_EQ(ThrowState::Choose(c.Origin, {0, 2}, Line(false), dice.Get()).What, c.Kind)
            << c.Origin.x << "," << c.Origin.y;
    }
}

// A bot on a floor, walls round it, with a ring high above; the bot's dice seeded.
class BotControllerTest : public SwishfallTests::MatchFixture {
protected:
    // Fills the context but builds no controller, so a test can still add a wall or swap the hoop
    // before the bot starts thinking.
    BotControllerTest() {
        StartStepping();
        Ledge({0, 0}, {40, 1});
        Ledge({-6, 20}, {1, 20});
        Ledge({6, 20}, {1, 20});
        duel = BuildDuel();
        bot = dynamic_cast<Bot*>(duel.Bot.Unit);
        bot->Ball().Initialize(bot, &sounds, &SwishfallTests::Sounds(), &vibration);
        bot->Initialize(runner);
        hoop = &MakeHoop({0, 6});
        context.CoroutineRunner = &runner;
        context.Unit = bot;
        context.Player = dynamic_cast<Swishfall::Core::Basketball::Player*>(duel.Player.Unit);
        context.GameConfig = &config;
        context.Hoop = hoop;
        context.Random = &dice;
        // Speed is read while the throw is being announced, before later steps of the flight can
        // change it.
        bot->Ball().OnThrow.Subscribe([this](Vector2, Vector2) {
            throws.push_back({Time::Elapsed(), bot->Ball().Velocity().Magnitude()});
        });
    }

    // A bare ring: no solid parts, so only what a test adds blocks the bot's line of sight.
    Hoop& MakeHoop(Vector2 centre) {
        GameObject& root = scene.CreateGameObject("hoop");
        root.GetTransform().SetPosition(Vector3(centre));
        GameObject& c = GameObject::Create("center", &root.GetTransform());
        return root.AddComponent<Hoop>(c.GetTransform(),
                                       root.AddComponent<DevUtilities::Components::TriggerDispatcher3D>(),
                                       root.AddComponent<Cloth>(), root.AddComponent<ParticleEffect>(),
                                       root.AddComponent<VirtualCamera>());
    }

    void Hit() {
        // Feeds a made-up collision with the player's ball straight into the bot's dispatcher. The
        // moment of the hit is thus exact and does not depend on a flight.
        Collision hit;
        hit.GameObject = &duel.Player.Ball->GetTransform().Owner();
        auto* dispatcher =
            bot->Owner().GetComponentInChildren<DevUtilities::Components::CollisionDispatcher3D>();
        ComponentEvents::CollisionEnter(*dispatcher, hit);
    }

    struct Throw {
        double Time;
        float Speed;
    };
    // A throw's speed is 6 plus 8 times its tension, giving 6.6 for random, 9.2 for aimed and 7.6
    // for a lob. The values lie far enough apart for a logged speed to name the kind.
    static constexpr float RANDOM_SPEED = 6.0F + 0.075F * 8.0F;
    static constexpr float AIMED_SPEED = 6.0F + 0.4F * 8.0F;
    static constexpr float LOB_SPEED = 6.0F + 0.2F * 8.0F;

    Swishfall::Core::Scenes::DuelScene duel;
    Bot* bot = nullptr;
    Hoop* hoop = nullptr;
    RandomGenerator dice{1234};
    BotContext context;
    // Declared after the dice and the context it is built on, so it is destroyed before them.
    std::unique_ptr<BotController> controller;
    std::vector<Throw> throws;
};

TEST_F(BotControllerTest, WithAClearLineTheThrowsAndWaitsFollowTheSeededCoin) {
    controller = std::make_unique<BotController>(context);
    controller->OnStartGame();
    RunSeconds(20.0F);
    // Even if every wait were the longest, 3 seconds, throws at 1, 4, 7 and so on would make seven
    // within 20 seconds.
    ASSERT_GE(throws.size(), 6U);
    EXPECT_NEAR(throws[0].Time, 1.0, 0.02) << "the first decision one second into the game";

    // The same dice, rolled as the bot rolls them from below the ring with a clear line.
    RandomGenerator replica(1234);
    // Stops one short of the end because each round also checks the time of the next throw.
    for (std::size_t i = 0; i + 1 < throws.size(); ++i) {
        const bool aimed = replica.Value() > 0.5F;
        // Mirrors the bot's draws in order: a coin, then a range for an aimed throw or a turn for
        // a random one. One draw more or less would put all later throws out of step. The casts
        // drop the results and give both branches the same type.
        aimed ? static_cast<void>(replica.Range(-1.0F, 1.0F)) : static_cast<void>(replica.Value());
        EXPECT_NEAR(throws[i].Speed, aimed ? AIMED_SPEED : RANDOM_SPEED, 1e-4F) << "throw " << i;
        EXPECT_NEAR(throws[i + 1].Time - throws[i].Time, aimed ? 3.0 : 1.5, 0.02) << "wait after throw " << i;
    }
}

TEST_F(BotControllerTest, AWallBetweenTheBotAndTheRingMakesEveryThrowRandom) {
    // Halfway between the bot's spot and the ring, whichever side of it the scene puts the bot.
    Ledge({0.5F * bot->Transform().Position().x, 12}, {0.3F, 12});
    controller = std::make_unique<BotController>(context);
    controller->OnStartGame();
    RunSeconds(10.0F);
    ASSERT_GE(throws.size(), 5U);
    for (std::size_t i = 0; i < throws.size(); ++i) {
        // A blocked line skips the coin, so the seed has no say in the kind of throw and the wait
        // is a steady 1.5 seconds.
        EXPECT_NEAR(throws[i].Speed, RANDOM_SPEED, 1e-4F) << "throw " << i;
        if (i > 0) {
            EXPECT_NEAR(throws[i].Time - throws[i - 1].Time, 1.5, 0.02);
        }
    }
}

TEST_F(BotControllerTest, FromAboveTheRingTheBotLobsEverySecond) {
    // A ring at floor level: the bot's marker, and its ball wherever it lands, are always above it.
    context.Hoop = &MakeHoop({0.0F, 0.1F});
    controller = std::make_unique<BotController>(context);
    controller->OnStartGame();
    RunSeconds(6.0F);
    ASSERT_GE(throws.size(), 4U);
    for (std::size_t i = 0; i < throws.size(); ++i) {
        EXPECT_NEAR(throws[i].Speed, LOB_SPEED, 1e-4F);
        if (i > 0) {
            EXPECT_NEAR(throws[i].Time - throws[i - 1].Time, 1.0, 0.02);
        }
    }
}

TEST_F(BotControllerTest, AHitReplacesThePendingWaitWithTheConfusion) {
    controller = std::make_unique<BotController>(context);
    controller->OnStartGame();
    // Replaces the first wait with one of 3 seconds. The hit comes 0.5 seconds in, so the throw is
    // due at about 2.5 seconds, where the old wait would have given 3.
    controller->StateMachine().ChangeState<IdleState>(3.0F);
    RunSeconds(0.5F);
    const double hitAt = Time::Elapsed();
    Hit();
    RunSeconds(4.0F);
    ASSERT_FALSE(throws.empty());
    EXPECT_NEAR(throws[0].Time - hitAt, 2.0, 0.02) << "ConfusionDuration after the hit, not the old 3 s wait";
}

TEST_F(BotControllerTest, WhilePausedTheDecisionIsPutOffSecondBySecond) {
    controller = std::make_unique<BotController>(context);
    controller->OnStartGame();
    Swishfall::Pause::SetIsEnabled(true);
    // The checks at 1 and 2 seconds fall inside the pause and are put off; the one at 3 seconds
    // comes 0.3 seconds after it ends. The run stops at 3.7, before another throw could be due.
    RunSeconds(2.7F);
    EXPECT_TRUE(throws.empty());
    Swishfall::Pause::SetIsEnabled(false);
    RunSeconds(1.0F);
    ASSERT_EQ(throws.size(), 1U);
    EXPECT_NEAR(throws[0].Time, 3.0, 0.02) << "the check after the pause, on the one-second beat";
}

TEST_F(BotControllerTest, ANegativeWaitDecidesOnTheNextFrame) {
    controller = std::make_unique<BotController>(context);
    controller->OnStartGame();
    controller->StateMachine().ChangeState<IdleState>(-5.0F);
    engine.RunFrames(1);
    EXPECT_EQ(throws.size(), 1U);
}

TEST_F(BotControllerTest, AfterDisposeNoDecisionFiresAndHitsAreNotHeard) {
    controller = std::make_unique<BotController>(context);
    controller->OnStartGame();
    controller->Dispose();
    EXPECT_EQ(bot->Confused.HandlerCount(), 1U) << "only the eyes' spin is left";
    // The hit comes after Dispose and the run is far longer than any wait, so either a live timer
    // or a live hit handler would show up as a throw.
    Hit();
    RunSeconds(5.0F);
    EXPECT_TRUE(throws.empty());
    controller.reset();
}

TEST_F(BotControllerTest, ABotWithoutItsBallTeleportsToItFirst) {
    bot->ThrowBall({-3, 0, 0});
    GameObject& ball = bot->Ball().GetTransform().Owner();
    // The ball is switched off and placed by hand so that it stays put until the bot takes it.
    ball.SetActive(false);
    ball.GetTransform().SetPosition({-2, 0.3F, 0});
    controller = std::make_unique<BotController>(context);
    controller->OnStartGame();
    std::vector<Vector3> from;
    bot->Ball().OnThrow.Subscribe([&](Vector2, Vector2) { from.push_back(bot->Transform().Position()); });
    // Just past the first decision at one second, so there is time for one throw. The handler
    // above notes where the bot stood at that moment, which must be the ball's place.
    RunSeconds(1.05F);
    ASSERT_EQ(from.size(), 1U);
    EXPECT_EQ(from[0], (Vector3{-2, 0.3F, 0}));
}

}  // namespace
