// Cost of resuming routines: what the frame loop pays per waiting task. Goal: a resume well under a
// microsecond, so the game's few dozen tasks cost nothing measurable in a 16 ms frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"

namespace {

using Platform::Routine;

template <class Wait>
Routine Loop(std::uint64_t& resumes) {
    for (;;) {
        co_await Wait{};
        ++resumes;
    }
}

// Whole headless frames with N routines waiting; the rest of an empty frame is included.
template <class Wait>
void BM_FrameWithRoutines(benchmark::State& state) {
    Platform::Engine engine;
    std::uint64_t resumes = 0;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        engine.Routines().Start(Loop<Wait>(resumes));
    }
    for (auto _ : state) {
        engine.RunFrames(1);
    }
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(static_cast<std::int64_t>(resumes));
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(BM_FrameWithRoutines, Platform::WaitForEndOfFrame)->Arg(1)->Arg(100)->Arg(10000);
BENCHMARK_TEMPLATE(BM_FrameWithRoutines, Platform::NextFrame)->Arg(1)->Arg(100)->Arg(10000);

// The end-of-frame pass alone, driven directly: the pure cost of finding and resuming each routine.
void BM_EndOfFramePass(benchmark::State& state) {
    Platform::Engine engine;
    std::uint64_t resumes = 0;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        engine.Routines().Start(Loop<Platform::WaitForEndOfFrame>(resumes));
    }
    for (auto _ : state) {
        engine.Routines().ResumeEndOfFrame();
    }
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(static_cast<std::int64_t>(resumes));
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EndOfFramePass)->Arg(1)->Arg(100)->Arg(10000);

// Passes where nothing is due: N routines wait on a long timer while the after-Update pass scans them.
void BM_IdleTimeWaitPass(benchmark::State& state) {
    Platform::Engine engine;
    const Platform::WaitForSeconds longWait(1.0e6F);
    auto waitLong = [](const Platform::WaitForSeconds& wait) -> Routine { co_await wait; };
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        engine.Routines().Start(waitLong(longWait));
    }
    for (auto _ : state) {
        engine.Routines().ResumeAfterUpdate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IdleTimeWaitPass)->Arg(100)->Arg(10000);

// Starting a routine (frame allocation, run to first wait) and stopping it (frame destruction).
void BM_StartAndStop(benchmark::State& state) {
    Platform::Engine engine;
    std::uint64_t resumes = 0;
    for (auto _ : state) {
        const Platform::RoutineHandle handle = engine.Routines().Start(Loop<Platform::NextFrame>(resumes));
        engine.Routines().Stop(handle);
    }
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_StartAndStop);

}  // namespace

BENCHMARK_MAIN();
