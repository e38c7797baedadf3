// Start-up in the window: from nothing to the first presented frame on which the menu takes the start
// tap, through the same host and window the shell opens (the sound device opening alongside, as in the
// shell). Goal: at most 150 ms. Also the window mode's memory: resident after the first interactive frame
// and the process's peak (counters rss_mb, rss_peak_mb; this program runs nothing else; goal: at most
// 80 MB), and the pacing of 600 frames in the window. It needs a real display (an X
// server, e.g. Xvfb, or Wayland): under SDL's offscreen or dummy driver, which draw nowhere, it reports that
// and measures nothing. On a machine without a GPU the window shows frames through SDL's software path;
// SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1 measures the OpenGL one instead.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProcessMemory.h"
#include "ScratchData.h"
#include "app/GameHost.h"
#include "app/WindowLoop.h"
#include "core/flow/states/GameState.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Window.h"
#include "platform/ui/Frontend.h"

namespace {

using namespace Swishfall::App;
using SwishfallBench::PeakResidentMegabytes;
using SwishfallBench::ResidentMegabytes;
using SwishfallBench::ScratchData;

void StartupToFirstInteractiveFrameInWindow(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        ScratchData data;
        state.ResumeTiming();
        std::string error;
        const auto t0 = std::chrono::steady_clock::now();
        auto host = GameHost::Start(
            {Swishfall::Meta::DefaultAssetsDirectory(), data.Path(), false, "bench", true, "", {}}, error);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto t1 = std::chrono::steady_clock::now();
        Platform::Window window;
        if (!window.Open("Swishfall", 540, 960, error)) {
            state.SkipWithError(("no display: " + error).c_str());
            return;
        }
        const auto t2 = std::chrono::steady_clock::now();
        const std::string driver = window.VideoDriver();
        if (driver == "offscreen" || driver == "dummy") {
            state.SkipWithError(("no real display: SDL chose its " + driver + " video driver").c_str());
            return;
        }
        state.counters["host_ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
        state.counters["open_ms"] = std::chrono::duration<double, std::milli>(t2 - t1).count();
        host->Frontend().AttachWindow(window);
        host->OpenAudioDevice();
        const double opened = window.Seconds();
        double last = opened;
        bool interactive = false;
        int frames = 0;
        while (!interactive && window.PumpEvents()) {
            ++frames;
            const double now = window.Seconds();
            host->Engine().RunFrame(now - last);
            last = now;
            window.Present();
            interactive = host->Session().Game().MenuScreen() != nullptr;
        }
        state.PauseTiming();
        state.counters["frames"] = frames;
        state.counters["frames_ms"] = (window.Seconds() - opened) * 1000.0;
        state.counters["rss_mb"] = ResidentMegabytes();
        state.counters["rss_peak_mb"] = PeakResidentMegabytes();
        host->CloseAudioDevice();
        host->Frontend().DetachWindow();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupToFirstInteractiveFrameInWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// Frame pacing: 600 frames of the shell's own loop over the menu, and the intervals between the starts of
// frames against the display's period. Goal: the 99th percentile within 10 % of the period
// (p99_over_period at most 1.10). `vsync` says whether the display paced it, else the loop's clock did.
void FramePacingInWindow(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    constexpr int FRAMES = 600;
    for (auto _ : state) {
        ScratchData data;
        std::string error;
        auto host = GameHost::Start(
            {Swishfall::Meta::DefaultAssetsDirectory(), data.Path(), false, "bench", true, "", {}}, error);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        Platform::Window window;
        if (!window.Open("Swishfall", 540, 960, error)) {
            state.SkipWithError(("no display: " + error).c_str());
            return;
        }
        const std::string driver = window.VideoDriver();
        if (driver == "offscreen" || driver == "dummy") {
            state.SkipWithError(("no real display: SDL chose its " + driver + " video driver").c_str());
            return;
        }
        host->Frontend().AttachWindow(window);
        host->OpenAudioDevice();
        std::vector<double> starts;
        starts.reserve(FRAMES);
        RunWindowLoop(*host, window, {FRAMES, {}, [&starts](double seconds) { starts.push_back(seconds); }});
        host->CloseAudioDevice();
        host->Frontend().DetachWindow();
        std::vector<double> intervals;
        // The first frames load the level; pacing is judged from the first interactive frame on.
        for (std::size_t i = 61; i < starts.size(); ++i) {
            intervals.push_back(starts[i] - starts[i - 1]);
        }
        if (intervals.empty()) {
            state.SkipWithError("the loop ended before its frames ran");
            return;
        }
        std::sort(intervals.begin(), intervals.end());
        const double period = 1.0 / window.RefreshRate();
        const double p99 = intervals[intervals.size() * 99 / 100];
        double sum = 0.0;
        for (const double interval : intervals) {
            sum += interval;
        }
        state.counters["period_ms"] = period * 1000.0;
        state.counters["mean_ms"] = sum / static_cast<double>(intervals.size()) * 1000.0;
        state.counters["p50_ms"] = intervals[intervals.size() / 2] * 1000.0;
        state.counters["p99_ms"] = p99 * 1000.0;
        state.counters["p99_over_period"] = p99 / period;
        state.counters["vsync"] = window.PacedByDisplay() ? 1.0 : 0.0;
    }
}
BENCHMARK(FramePacingInWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
