#pragma once

#include <memory>

namespace Platform {

class Component;
class Routine;
struct RoutineHandle;

// Runs the engine's routines (C++20 coroutines). A started routine runs synchronously up to its first
// wait before Start returns; afterwards the frame loop resumes it in the phase its wait belongs to.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // `owner` (optional) ties the routine to a component: it stops when the owner is deactivated or
    // destroyed.
    RoutineHandle Start(Routine routine, const Component* owner = nullptr);
    // A stopped routine never resumes; stopping twice or stopping a finished one does nothing.
    void Stop(RoutineHandle handle);
    void StopAll();
    void StopOwnedBy(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const;

    // Called by the frame loop in its phases.
    void ResumeFixedStep();
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
