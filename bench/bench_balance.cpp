// The balance report's runs, one per iteration, striding through every level and both models of the full
// report (16 levels x 50 duels and as many novice runs) so that a handful of iterations samples all of it.
// Goal: the whole report in under a minute on one core (counter projected_report_s, against goal_s). Run
// it long enough to sample widely, e.g. --benchmark_min_time=20.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScratchData.h"
#include "app/GameHost.h"
#include "app/balance/BalancePlay.h"
#include "app/balance/BalanceSample.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryKeyValueStore.h"

namespace {

using namespace Swishfall::App::Balance;

constexpr int REPORT_DUELS = 50;
constexpr double GOAL_SECONDS = 60.0;
// Coprime with the task count, so that the stride visits every level and model early on.
constexpr std::size_t STRIDE = 53;

void FullReportRuns(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    SwishfallBench::ScratchData scratch;
    BalanceSetup setup;
    setup.AssetsDirectory = Swishfall::Meta::DefaultAssetsDirectory();
    setup.ScratchDirectory = scratch.Path();
    setup.Version = "bench";
    Platform::MemoryKeyValueStore record;
    Platform::RandomGenerator random;
    const Swishfall::Meta::AssetLoadResult assets =
        Swishfall::Meta::TryLoadAssetCatalog(setup.AssetsDirectory, record, random);
    std::string error;
    if (!assets.Catalog) {
        state.SkipWithError(assets.Error.c_str());
        return;
    }
    setup.LevelIndexKey = assets.Catalog->Record().Key("LevelIndex", Swishfall::Services::VariableKind::Int);
    setup.Sounds = Swishfall::App::GameHost::ReadSoundList(setup.AssetsDirectory, error);
    const int levels = static_cast<int>(assets.Catalog->GameConfig().Levels().size());
    const std::vector<BalanceTask> tasks = BalanceTasks(1, levels, REPORT_DUELS);

    std::size_t next = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const BalanceTask& task = tasks[next % tasks.size()];
        next += STRIDE;
        if (!PlaySample(setup, task, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto runs = static_cast<double>(state.iterations());
    state.counters["projected_report_s"] =
        runs > 0.0 ? seconds / runs * static_cast<double>(tasks.size()) : 0.0;
    state.counters["goal_s"] = GOAL_SECONDS;
}
BENCHMARK(FullReportRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
