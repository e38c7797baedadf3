// Start-up in the window: from nothing to the first presented frame on which the menu takes the start
// tap, through the same host and window the shell opens. Goal: at most 300 ms. Also the window mode's
// memory: resident after the first interactive frame and the process's peak (counters rss_mb, rss_peak_mb;
// this program runs nothing else). It needs a real display (an X server, e.g. Xvfb, or Wayland): under SDL's
// offscreen or dummy driver, which draw nowhere, it reports that and measures nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "ProcessMemory.h"
#include "ScratchData.h"
#include "app/GameHost.h"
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
        host->Frontend().DetachWindow();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupToFirstInteractiveFrameInWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
