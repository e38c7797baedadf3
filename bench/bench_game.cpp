// The whole game, headless, through the same host the shell starts.
// Goals: a whole autoplayed duel at least 500x faster than real time (counter x_real_time; x_game_real_time
// leaves out the built-in player's search for a throw, which flies candidate arcs and is no part of the
// game a person plays); start-up to the
// first interactive frame (the menu over the first level) at most 300 ms; peak resident memory over 20
// autoplayed levels at most 150 MB, with no growth from level 5 to level 20 (counters rss_*_mb, read in a
// fresh process that does nothing else).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "ProcessMemory.h"
#include "ScratchData.h"
#include "app/GameHost.h"
#include "app/GameSession.h"
#include "core/flow/states/GameState.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using namespace Swishfall::App;
using SwishfallBench::PeakResidentMegabytes;
using SwishfallBench::ResidentMegabytes;
using SwishfallBench::ScratchData;

std::unique_ptr<GameHost> StartHost(const ScratchData& data) {
    std::string error;
    auto host = GameHost::Start(
        {Swishfall::Meta::DefaultAssetsDirectory(), data.Path(), true, "bench", true, "", {}}, error);
    if (!host) {
        throw std::runtime_error(error);
    }
    return host;
}

// The hoop aim a run takes when it is given none, with the time its search takes.
class TimedHoopAim final : public IAutoplayAim {
public:
    std::optional<Platform::Vector2> Drag(const Platform::InputState& input, GameSession& session) override {
        const auto begin = std::chrono::steady_clock::now();
        std::optional<Platform::Vector2> drag = AimDragAt(input, session, AimTarget::Hoop);
        Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        return drag;
    }
    double Seconds = 0.0;
};

void AutoplayedDuel(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    double realSeconds = 0.0;
    double aimSeconds = 0.0;
    double playedSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchData data;
        auto host = StartHost(data);
        TimedHoopAim aim;
        AutoplayOptions options;
        options.Aim = &aim;
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        const AutoplayResult result = RunAutoplay(host->Engine(), host->Session(), options);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        aimSeconds += aim.Seconds;
        // Headless frames stand for 1/60 s of the player's time each.
        playedSeconds += result.Frames / 60.0;
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = realSeconds > 0.0 ? playedSeconds / realSeconds : 0.0;
    state.counters["x_game_real_time"] =
        realSeconds > aimSeconds ? playedSeconds / (realSeconds - aimSeconds) : 0.0;
    state.counters["aim_share"] = realSeconds > 0.0 ? aimSeconds / realSeconds : 0.0;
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

// Resident memory of a process that only starts the game and plays 20 levels: the figures of this process
// would include whatever the benchmarks before it left behind.
struct MemoryFigures {
    double AtLevel5 = 0.0;
    double AtLevel20 = 0.0;
    double Peak = 0.0;
};

MemoryFigures MeasureTwentyLevels() {
    Platform::Log::SetConsoleEnabled(false);
    ScratchData data;
    auto host = StartHost(data);
    MemoryFigures figures;
    for (int level = 1; level <= 20; ++level) {
        RunAutoplay(host->Engine(), host->Session(), 1);
        if (level == 5) {
            figures.AtLevel5 = ResidentMegabytes();
        }
    }
    figures.AtLevel20 = ResidentMegabytes();
    figures.Peak = PeakResidentMegabytes();
    return figures;
}

constexpr const char* MEMORY_CHILD_FLAG = "--memory-child";

// Runs this program again as a child that only measures, and reads its three figures from a pipe.
bool MeasureInFreshProcess(MemoryFigures& figures, std::string& error) {
    std::array<char, 4096> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    int pipeEnds[2];
    if (length <= 0 || pipe(pipeEnds) != 0) {
        error = "cannot start the measuring process";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string flag = MEMORY_CHILD_FLAG;
    char* argv[] = {self.data(), flag.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.data(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    std::array<char, 256> buffer{};
    for (ssize_t n = 0; spawned == 0 && (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        output.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 ||
        std::sscanf(output.c_str(), "%lf %lf %lf", &figures.AtLevel5, &figures.AtLevel20, &figures.Peak) !=
            3) {
        error = "the measuring process failed: " + output;
        return false;
    }
    return true;
}

void MemoryOverTwentyLevels(benchmark::State& state) {
    for (auto _ : state) {
        MemoryFigures figures;
        std::string error;
        if (!MeasureInFreshProcess(figures, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.counters["rss_level5_mb"] = figures.AtLevel5;
        state.counters["rss_level20_mb"] = figures.AtLevel20;
        state.counters["rss_peak_mb"] = figures.Peak;
    }
}
BENCHMARK(MemoryOverTwentyLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], MEMORY_CHILD_FLAG) == 0) {
        const MemoryFigures figures = MeasureTwentyLevels();
        std::printf("%.2f %.2f %.2f\n", figures.AtLevel5, figures.AtLevel20, figures.Peak);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
