// One frame of the bonus level with 20 balls in flight at the window's default 540 x 960: physics, the
// pool's throws and shrinks, and drawing the gallery in software.
// Goal: within the duel frame's budget of 4 ms (bench_render's DuelFrame goal, a quarter of a 60 Hz frame).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "core/match/Pause.h"
#include "core/match/basketball/Ball.h"
#include "core/match/bonus/BonusLevelPlayer.h"
#include "core/match/scene/BonusLevelScene.h"
#include "core/match/scene/MatchPrefabs.h"
#include "devutilities/services/CoroutineRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/tween/TweenManager.h"

namespace {

using namespace Platform;
using namespace Swishfall::Core;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

std::filesystem::path Assets() {
    if (const char* dir = std::getenv("SWISHFALL_ASSETS")) {
        return dir;
    }
    return SWISHFALL_SOURCE_ASSETS;
}

void BM_BonusLevelFrame(benchmark::State& state) {
    Engine engine;
    engine.SetAutoSimulation(false);
    Display display{engine, WIDTH, HEIGHT};
    // The held ball grows back by a tween.
    Tweening::TweenManager tweens{engine};
    const Scenes::MatchSceneData data = Scenes::LoadMatchSceneData(Assets());
    const Scenes::BonusLevelSceneData bonus = Scenes::LoadBonusLevelSceneData(Assets());
    Scenes::RegisterMatchPrefabs(engine.Prefabs(), data);
    Scenes::BonusLevelScene built;
    engine.Scenes().Register(
        2, "bonus", [&](Scene& scene) { built = Scenes::BuildBonusLevelScene(scene, data.Duel, bonus); });
    engine.Scenes().LoadScene(2);
    Scene& scene = engine.Scenes().GetActiveScene();
    GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.AddComponent<Camera>();
    camera.AddComponent<CameraBrain>();
    auto& runner = scene.CreateGameObject("runner").AddComponent<DevUtilities::Services::CoroutineRunner>();
    runner.OnFixedUpdate([&scene] {
        if (!Swishfall::Pause::IsEnabled()) {
            scene.Physics().Simulate(Time::FixedDeltaTime());
        }
    });
    BonusLevel::BonusLevelPlayer& player = *built.Player;
    player.Initialize(runner, nullptr, nullptr, nullptr);
    // A copy lives about 90 frames (a second at full size, then 31 shrink steps): a throw every fourth
    // frame or so keeps 20 in the air, the pool growing to hold them.
    int frame = 0;
    float spread = 0.0F;
    auto step = [&] {
        if (++frame % 4 == 0) {
            player.ThrowBall({4.0F + spread, 9.0F, 0.0F});
            spread = spread > 2.0F ? 0.0F : spread + 0.15F;
        }
        engine.RunFrames(1);
        display.Render();
    };
    for (int i = 0; i < 120; ++i) {
        step();
    }
    std::size_t flying = 0;
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(display.Frame().Pixels().data());
    }
    for (auto* ball : player.Balls()) {
        flying += ball->GetTransform().Owner().ActiveSelf() ? 1 : 0;
    }
    state.counters["balls_in_flight"] = static_cast<double>(flying);
    state.counters["balls_made"] = static_cast<double>(player.Balls().size());
    player.Dispose();
}
BENCHMARK(BM_BonusLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
