// The whole game, headless, through the same host the shell starts.
// Goals: a whole autoplayed duel at least 500x faster than real time (counter x_real_time); start-up to the
// first interactive frame (the menu over the first level) at most 300 ms; peak resident memory over 20
// autoplayed levels at most 150 MB, with no growth from level 5 to level 20 (counters rss_*_mb).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "ScratchData.h"
#include "app/GameHost.h"
#include "app/GameSession.h"
#include "core/flow/states/GameState.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using namespace Swishfall::App;
using SwishfallBench::ScratchData;

std::unique_ptr<GameHost> StartHost(const ScratchData& data) {
    std::string error;
    auto host =
        GameHost::Start({Swishfall::Meta::DefaultAssetsDirectory(), data.Path(), true, "bench"}, error);
    if (!host) {
        throw std::runtime_error(error);
    }
    return host;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void AutoplayedDuel(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    double realSeconds = 0.0;
    double playedSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchData data;
        auto host = StartHost(data);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        const AutoplayResult result = RunAutoplay(host->Engine(), host->Session(), 1);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // Headless frames stand for 1/60 s of the player's time each.
        playedSeconds += result.Frames / 60.0;
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = realSeconds > 0.0 ? playedSeconds / realSeconds : 0.0;
}
BENCHMARK(AutoplayedDuel)->Unit(benchmark::kMillisecond)->Iterations(3);

void StartupToFirstInteractiveFrame(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        ScratchData data;
        state.ResumeTiming();
        auto host = StartHost(data);
        while (host->Session().Game().MenuScreen() == nullptr) {
            host->Engine().RunFrames(1);
        }
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupToFirstInteractiveFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void MemoryOverTwentyLevels(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        ScratchData data;
        auto host = StartHost(data);
        double atLevel5 = 0.0;
        for (int level = 1; level <= 20; ++level) {
            RunAutoplay(host->Engine(), host->Session(), 1);
            if (level == 5) {
                atLevel5 = ResidentMegabytes();
            }
        }
        state.counters["rss_level5_mb"] = atLevel5;
        state.counters["rss_level20_mb"] = ResidentMegabytes();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["rss_peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}
BENCHMARK(MemoryOverTwentyLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
