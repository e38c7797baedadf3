#pragma once

#include <cstdint>

#include "devutilities/Event.h"
#include "devutilities/services/ICoroutineRunner.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Routine.h"

namespace Swishfall::Core {

// A whole-second countdown in game time: slow motion stretches it, the pause flag does not stop it.
// Subscribers stay attached across restarts. The runner must outlive the timer.
class Timer {
public:
    explicit Timer(DevUtilities::Services::ICoroutineRunner& coroutineRunner);
    // Stops the countdown silently, so no tick can reach a timer that is gone.
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Raised by Start and after every elapsed second.
    DevUtilities::Event<> OnClockTick;
    // Raised once when the count reaches zero, right after the last tick.
    DevUtilities::Event<> OnComplete;

    Platform::TimeSpan LeftTime() const { return _leftTime; }

    // Starts or restarts the countdown; a negative count counts as 0. The task runs up to its first wait
    // inside this call, so Start(0) raises OnComplete before Start's own OnClockTick.
    void Start(int seconds);
    // Raises nothing; LeftTime keeps its last value.
    void Stop();

private:
    Platform::Routine Count(int seconds, std::uint64_t run);

    Platform::TimeSpan _leftTime;
    DevUtilities::Services::ICoroutineRunner& _coroutineRunner;
    Platform::RoutineHandle _coroutine;
    // Every Start and Stop begins a new run. A handler that stops or restarts the timer from inside a tick
    // runs while the old task is still on the stack; the task sees the run change and ends quietly.
    std::uint64_t _run = 0;
    std::uint64_t _completedRun = 0;
    Platform::WaitForSeconds _oneSecond{1.0F};
};

}  // namespace Swishfall::Core
