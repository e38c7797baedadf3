/*
 * Runs the countdown as a coroutine that Start launches and Stop cancels, with a run number
 * telling the task whether it is still current.
 */
#include "core/match/Timer.h"

#include <algorithm>

namespace Swishfall::Core {

Timer::Timer(DevUtilities::Services::ICoroutineRunner& coroutineRunner) : _coroutineRunner(coroutineRunner) {}

Timer::~Timer() {
    Stop();
}

void Timer::Start(int seconds) {
    Stop();
    seconds = std::max(0, seconds);
    _leftTime = Platform::TimeSpan::FromSeconds(seconds);
    const std::uint64_t run = _run;
    const Platform::RoutineHandle handle = _coroutineRunner.StartCoroutine(Count(seconds, run));
    if (_run != run) {
        return;  // a handler inside the first step already stopped or restarted the timer
    }
    // With 0 seconds Count has already finished here, so there is no handle to keep.
    if (_completedRun != run) {
        _coroutine = handle;
    }
    OnClockTick();
}

void Timer::Stop() {
    ++_run;
    if (_coroutine.IsValid()) {
        _coroutineRunner.StopCoroutine(_coroutine);
        _coroutine = {};
    }
}

Platform::Routine Timer::Count(int seconds, std::uint64_t run) {
    for (int i = 0; i < seconds; ++i) {
        co_await _oneSecond;
        // With 3 seconds the ticks here see 2, 1 and 0; Start's own tick sees 3.
        _leftTime = Platform::TimeSpan::FromSeconds(seconds - 1 - i);
        OnClockTick();
        // Tested after the tick, so a handler that stops the timer on the last one also prevents
        // OnComplete.
        if (_run != run) {
            co_return;
        }
    }
    // Cleared before OnComplete, so that a handler calling Start does not make Stop cancel the
    // task it is running in.
    _coroutine = {};
    _completedRun = run;
    OnComplete();
}

}  // namespace Swishfall::Core
