/*
 * Plays a short seeded duel on each playground and checks after every drag that the physics bodies
 * are finite, near the court and in the z = 0 plane. Scene, units, balls, hoop, player controller
 * and bot brain are wired by hand, and the scripted finger acts through the engine's pointer
 * input: press, pull, release, then frames for the throw to play out. Nothing is asserted about
 * who scores. One engine, runner and clock serve all the duels, so each pass has to stop what it
 * started before the next begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../MatchFixture.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/bot/BotController.h"
#include "core/match/game/PlayerController.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/offers/OffersContainer.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rigidbody.h"

using namespace Platform;
using namespace Swishfall::Core;

namespace {

// Whole duels, wired as the match wires them, with the bot playing and a scripted player dragging at random:
// the ragdolls, their teleports and the balls must stay sound and inside every playground.
class DuelSmokeTest : public SwishfallTests::MatchFixture {};

TEST_F(DuelSmokeTest, DuelsOnEveryPlaygroundStaySoundAndInsideIt) {
    engine.GetInput().SetScreenSize(1080, 1920);
    ManualWallClock clock{*DateTime::FromParts(2026, 3, 14, 12, 0, 0, 0)};
    // A fixed seed makes a failure repeatable. This generator runs on from one playground to the
    // next, so the drags on a later court depend on how many courts come before it, while the
    // bot's dice start again from 5 on each court.
    RandomGenerator fingers(11);
    for (const Scenes::PlaygroundData& data : SwishfallTests::SceneData().Playgrounds) {
        Scene& duelScene = engine.Scenes().CreateScene("duel " + data.Name);
        engine.Scenes().SetActiveScene(duelScene);
        Scenes::ApplyPhysicsSettings(duelScene.Physics(), SwishfallTests::SceneData().Duel);
        const auto duel = Scenes::BuildDuelScene(duelScene, SwishfallTests::SceneData().Duel);
        GameObject& playground = engine.Prefabs().Instantiate("playground/" + data.Name, nullptr, &duelScene);
        auto* player = dynamic_cast<Basketball::Player*>(duel.Player.Unit);
        auto* bot = dynamic_cast<Basketball::Bot*>(duel.Bot.Unit);
        auto& hoop = *playground.GetComponentInChildren<Basketball::Hoop>();
        hoop.Initialize({duel.Player.Ball, duel.Bot.Ball});
        // The duel scene's physics advances through this callback, one simulation step per fixed
        // update. It holds the scene by reference, so it has to be stopped before the scene is
        // unloaded.
        auto step =
            runner.OnFixedUpdate([&duelScene] { duelScene.Physics().Simulate(Time::FixedDeltaTime()); });
        for (Basketball::Unit* unit :
             {static_cast<Basketball::Unit*>(player), static_cast<Basketball::Unit*>(bot)}) {
            unit->Ball().Initialize(unit, &sounds, &SwishfallTests::Sounds(), &vibration);
            unit->Initialize(runner);
        }
        player->InitTrajectory(playground);
        Offers::OffersContainer offers(record.Storage, runner, clock);
        Game::PlayerInput input(runner, ui);
        Game::TensionCalculator tension(input, config);
        Game::PlayerController controller(*duel.FollowCamera, config, offers, *player, input, tension,
                                          runner);
        BotLogic::BotContext context;
        context.CoroutineRunner = &runner;
        context.Unit = bot;
        context.Player = player;
        context.GameConfig = &config;
        context.Hoop = &hoop;
        RandomGenerator dice(5);
        context.Random = &dice;
        BotLogic::BotController brain(context);
        controller.OnStartGame();
        brain.OnStartGame();
        offers.Trajectory().Apply();

        for (int drag = 0; drag < 12; ++drag) {
            const Vector2 from(540, 800);
            // The sine stays positive over this range, so each drag goes towards larger y. The
            // widest, 450 at 20 degrees, ends about 423 to the side and 154 up, near (963, 954),
            // still on the 1080 by 1920 screen.
            const float angle = fingers.Range(20.0F, 160.0F) * Mathf::DEG2RAD;
            const float length = fingers.Range(100.0F, 450.0F);
            engine.GetInput().PointerDown(from);
            engine.RunFrames(2);
            engine.GetInput().PointerMove(from + Vector2(std::cos(angle), std::sin(angle)) * length);
            engine.RunFrames(8);
            engine.GetInput().PointerUp();
            engine.RunFrames(100);
            for (GameObject* root : duelScene.GetRootGameObjects()) {
                for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(true)) {
                    const Vector3 p = body->Position();
                    // A non-finite position ends the test at once, while a body out of range is
                    // recorded and the remaining bodies are still checked.
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << data.Name;
                    EXPECT_GT(p.x, data.Left - 0.3F) << data.Name << " " << body->Owner().Name();
                    EXPECT_LT(p.x, data.Right + 0.3F) << data.Name << " " << body->Owner().Name();
                    EXPECT_GT(p.y, data.Floor - 0.3F) << data.Name << " " << body->Owner().Name();
                    EXPECT_LT(p.y, data.Ceiling) << data.Name << " " << body->Owner().Name();
                    EXPECT_NEAR(p.z, 0.0F, 1e-5F);
                }
            }
        }
        // Controllers and hoop are disposed first, then the offers and the physics callback stop,
        // and only then is the scene they worked on unloaded.
        controller.Dispose();
        brain.Dispose();
        hoop.Dispose();
        offers.StopAll();
        runner.StopCoroutine(step);
        engine.Scenes().UnloadSceneAsync(duelScene);
        engine.RunFrames(2);
    }
}

}  // namespace
