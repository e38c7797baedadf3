// The match's two hot paths, on the shipped scene data.
//
// BM_UpdateTrajectory/<playground>: one trajectory preview of 60 points (a ball copy thrown in the private
// copy of the playground, 60 physics steps, the copy destroyed). Goal: at most 50 us median on every
// playground, 0.3 % of a 60 Hz frame. Its counter x_floor is the ratio to BM_BallisticFloor, the same 60
// points from a plain ballistic integration without collisions.
//
// BM_DuelFixedStep/<playground>: one fixed physics step of the whole duel world (both ragdolls, both balls in
// flight, the playground). Goal: at most 50 us. BM_DuelFrame adds everything else one headless frame of a
// running duel does: the bot's brain, the balancers, the arm, the net, the input.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/match/Pause.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/TrajectoryDrawer.h"
#include "core/match/bot/BotController.h"
#include "core/match/scene/MatchPrefabs.h"
#include "core/match/scene/MatchSceneData.h"
#include "devutilities/services/CoroutineRunner.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace {

using namespace Platform;
using namespace Swishfall::Core;

constexpr int POINTS = 60;
constexpr float STEP = 0.02F;

std::filesystem::path Assets() {
    if (const char* dir = std::getenv("SWISHFALL_ASSETS")) {
        return dir;
    }
    return SWISHFALL_SOURCE_ASSETS;
}

const Scenes::MatchSceneData& Data() {
    static const Scenes::MatchSceneData data = Scenes::LoadMatchSceneData(Assets());
    return data;
}

// A duel as the match builds it: scene, playground, units initialised, hoop coupled to the balls.
struct Duel {
    explicit Duel(const std::string& playgroundName) {
        engine.SetAutoSimulation(false);
        engine.Scenes().SetActiveScene(scene);
        Scenes::RegisterMatchPrefabs(engine.Prefabs(), Data());
        duel = Scenes::BuildDuelScene(scene, Data().Duel);
        playground = &engine.Prefabs().Instantiate("playground/" + playgroundName, nullptr, &scene);
        player = dynamic_cast<Basketball::Player*>(duel.Player.Unit);
        for (Basketball::Unit* unit : {duel.Player.Unit, duel.Bot.Unit}) {
            unit->Ball().Initialize(unit, nullptr, nullptr, nullptr);
            unit->Initialize(runner);
        }
        hoop = playground->GetComponentInChildren<Basketball::Hoop>();
        hoop->Initialize({duel.Player.Ball, duel.Bot.Ball});
        player->InitTrajectory(*playground);
        for (int i = 0; i < 50; ++i) {
            scene.Physics().Simulate(STEP);
        }
    }

    // Both balls in the air, thrown from the units' markers.
    void ThrowBoth() {
        for (Basketball::Unit* unit : {duel.Player.Unit, duel.Bot.Unit}) {
            if (!unit->IsBallTaked()) {
                unit->TakeBall();
            }
            const float side = unit == duel.Player.Unit ? 1.0F : -1.0F;
            unit->ThrowBall({side * 4.0F, 9.0F, 0.0F});
        }
    }

    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("duel");
    DevUtilities::Services::CoroutineRunner& runner =
        scene.CreateGameObject("runner").AddComponent<DevUtilities::Services::CoroutineRunner>();
    Scenes::DuelScene duel;
    GameObject* playground = nullptr;
    Basketball::Player* player = nullptr;
    Basketball::Hoop* hoop = nullptr;
};

std::vector<Vector3> Ballistic(Vector3 from, Vector3 velocity, Vector3 gravity) {
    std::vector<Vector3> points(POINTS);
    for (int i = 0; i < POINTS; ++i) {
        velocity += gravity * STEP;
        from += velocity * STEP;
        points[static_cast<std::size_t>(i)] = from;
    }
    return points;
}

// The floor's mean time per call, timed exactly as BM_UpdateTrajectory times the preview (a clock read on
// each side of every call, averaged), so the ratio compares like with like.
double BallisticNanoseconds() {
    constexpr int RUNS = 20000;
    double total = 0.0;
    float x = 0.0F;
    for (int i = 0; i < RUNS; ++i) {
        const auto start = std::chrono::steady_clock::now();
        auto points = Ballistic({x, 1, 0}, {3, 9, 0}, {0, -9.81F, 0});
        benchmark::DoNotOptimize(points.data());
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        x += 1e-6F;
    }
    return total / RUNS;
}

void BM_BallisticFloor(benchmark::State& state) {
    float x = 0.0F;
    for (auto _ : state) {
        auto points = Ballistic({x, 1, 0}, {3, 9, 0}, {0, -9.81F, 0});
        benchmark::DoNotOptimize(points.data());
        x += 1e-6F;
    }
}
BENCHMARK(BM_BallisticFloor);

void BM_UpdateTrajectory(benchmark::State& state, const std::string& playground) {
    Duel duel(playground);
    Basketball::TrajectoryDrawer& drawer = duel.player->TrajectoryDrawer();
    duel.player->SetTrajectory(true);
    const double floor = BallisticNanoseconds();
    // A throw towards the ring that meets the board on most playgrounds.
    Vector3 force{5.0F, 10.0F, 0.0F};
    double total = 0.0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        drawer.UpdateTrajectory(force);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        ++calls;
        force.x = force.x > 6.0F ? 4.0F : force.x + 0.01F;
        if (calls % 32 == 0) {
            // The copies go at the end of the frame, as they do in the game.
            state.PauseTiming();
            duel.engine.RunFrames(1);
            state.ResumeTiming();
        }
    }
    state.counters["x_floor"] = calls > 0 ? total / static_cast<double>(calls) / floor : 0.0;
}

void BM_DuelFixedStep(benchmark::State& state, const std::string& playground) {
    Duel duel(playground);
    duel.ThrowBoth();
    int steps = 0;
    for (auto _ : state) {
        duel.scene.Physics().Simulate(STEP);
        if (++steps % 90 == 0) {
            state.PauseTiming();
            duel.ThrowBoth();
            state.ResumeTiming();
        }
    }
}

void BM_DuelFrame(benchmark::State& state) {
    Duel duel("yard");
    duel.runner.OnFixedUpdate([&duel] {
        if (!Swishfall::Pause::IsEnabled()) {
            duel.scene.Physics().Simulate(Time::FixedDeltaTime());
        }
    });
    auto values = Swishfall::Services::GameConfig::Values{};
    values.ShotImpulseBaseVelocity = 6.0F;
    values.ShotImpulseAdditiveVelocity = 8.0F;
    values.ConfusionDuration = 2.0F;
    const Swishfall::Services::GameConfig config(values);
    BotLogic::BotContext context;
    context.CoroutineRunner = &duel.runner;
    context.Unit = dynamic_cast<Basketball::Bot*>(duel.duel.Bot.Unit);
    context.Player = duel.player;
    context.GameConfig = &config;
    context.Hoop = duel.hoop;
    RandomGenerator dice(7);
    context.Random = &dice;
    BotLogic::BotController bot(context);
    bot.OnStartGame();
    for (auto _ : state) {
        duel.engine.RunFrames(1);
    }
    bot.Dispose();
}
BENCHMARK(BM_DuelFrame)->Unit(benchmark::kMicrosecond);

const bool REGISTERED = [] {
    for (const Scenes::PlaygroundData& data : Data().Playgrounds) {
        const std::string playground = data.Name;
        benchmark::RegisterBenchmark(("BM_UpdateTrajectory/" + playground).c_str(), BM_UpdateTrajectory,
                                     playground)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DuelFixedStep/" + playground).c_str(), BM_DuelFixedStep, playground)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
