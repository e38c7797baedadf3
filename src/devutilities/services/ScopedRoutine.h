#pragma once

#include <utility>

#include "devutilities/services/ICoroutineRunner.h"
#include "platform/engine/Routine.h"

namespace DevUtilities::Services {

// A task on the task runner that stops when this goes or is reset, so a delayed callback or a per-step task
// that belongs to an object ends with it. The runner must outlive it.
class ScopedRoutine {
public:
    ScopedRoutine() = default;
    ScopedRoutine(ICoroutineRunner& runner, Platform::RoutineHandle handle)
        : _runner(&runner), _handle(handle) {}
    ScopedRoutine(const ScopedRoutine&) = delete;
    ScopedRoutine& operator=(const ScopedRoutine&) = delete;
    ScopedRoutine(ScopedRoutine&& other) noexcept
        : _runner(std::exchange(other._runner, nullptr)), _handle(std::exchange(other._handle, {})) {}
    ScopedRoutine& operator=(ScopedRoutine&& other) noexcept {
        if (this != &other) {
            Reset();
            _runner = std::exchange(other._runner, nullptr);
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~ScopedRoutine() { Reset(); }

    // Stops the task now; later calls do nothing.
    void Reset() {
        if (_runner != nullptr && _handle.IsValid()) {
            std::exchange(_runner, nullptr)->StopCoroutine(std::exchange(_handle, {}));
        }
        _runner = nullptr;
    }
    // For a task that has finished by itself (a delayed action from inside its own call): forgets it.
    void Release() {
        _runner = nullptr;
        _handle = {};
    }
    bool IsActive() const { return _runner != nullptr && _handle.IsValid(); }

private:
    ICoroutineRunner* _runner = nullptr;
    Platform::RoutineHandle _handle;
};

}  // namespace DevUtilities::Services
