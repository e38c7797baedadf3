#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace Platform {

namespace Detail {

struct RoutineTask {
    std::uint64_t Id = 0;
    const Component* Owner = nullptr;
    Routine::Handle Root;
    // The innermost coroutine of the chain, the one suspended on Wait.
    std::coroutine_handle<> Leaf;
    WaitRequest Wait;
    bool Waiting = false;
    double Deadline = 0.0;
    int Frame = 0;
    std::uint64_t WaitSerial = 0;
    bool Running = false;
    bool Stopped = false;
    bool Dead = false;
};

}  // namespace Detail

namespace {

using Detail::RoutineTask;
using Detail::WaitKind;

// Ids and wait serials are process-wide: a handle from one engine never matches a routine of another.
std::uint64_t g_nextRoutineId = 0;
// Every wait gets the next serial; a pass only resumes waits older than its start, so routines started or
// re-suspended during a pass wait for the next one.
std::uint64_t g_waitSerial = 0;

// Absorbs the rounding of summed frame times, so that 60 frames of 1/60 s make a whole second.
constexpr double DEADLINE_EPSILON = 1e-6;

enum class Phase { FixedStep, AfterUpdate, EndOfFrame };

Phase PhaseOf(WaitKind kind) {
    switch (kind) {
        case WaitKind::FixedStep:
            return Phase::FixedStep;
        case WaitKind::EndOfFrame:
            return Phase::EndOfFrame;
        case WaitKind::GameSeconds:
        case WaitKind::RealSeconds:
        case WaitKind::NextFrame:
        case WaitKind::Predicate:
            break;
    }
    return Phase::AfterUpdate;
}

const TimeState& Now() {
    static const TimeState NO_ENGINE{};
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetTime() : NO_ENGINE;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

namespace Detail {

void RegisterWait(RoutineTask* task, std::coroutine_handle<> leaf, const WaitRequest& request) {
    if (task == nullptr) {
        throw std::logic_error("A routine can only wait while a RoutineScheduler runs it");
    }
    const TimeState& now = Now();
    task->Leaf = leaf;
    task->Wait = request;
    task->Waiting = true;
    task->Frame = now.FrameCount;
    task->WaitSerial = ++g_waitSerial;
    if (request.Kind == WaitKind::GameSeconds) {
        task->Deadline = now.Elapsed + request.Seconds;
    } else if (request.Kind == WaitKind::RealSeconds) {
        task->Deadline = now.UnscaledElapsed + request.Seconds;
    }
}

bool IsStopping(const RoutineTask* task) {
    return task != nullptr && task->Stopped;
}

}  // namespace Detail

struct RoutineScheduler::Impl {
    // In start order, which is the order a pass resumes them in. Records of ended routines stay until no
    // pass or resume is on the stack, so pointers and indices held there stay valid.
    std::vector<std::unique_ptr<RoutineTask>> Tasks;
    std::unordered_map<std::uint64_t, RoutineTask*> Live;
    int Busy = 0;
    std::size_t DeadCount = 0;

    void Resume(RoutineTask& task) {
        task.Waiting = false;
        task.Running = true;
        ++Busy;
        task.Leaf.resume();  // never throws: the promise keeps what escapes the body
        --Busy;
        task.Running = false;
        if (task.Stopped || task.Root.done()) {
            Finish(task, nullptr);
        }
    }

    // Ends a routine: destroys its frame (releasing what the body holds) and logs a failure.
    void Finish(RoutineTask& task, std::exception_ptr error) {
        if (task.Dead) {
            return;
        }
        task.Dead = true;
        task.Waiting = false;
        task.Stopped = true;
        ++DeadCount;
        Live.erase(task.Id);
        Routine::Handle root = std::exchange(task.Root, {});
        if (!error && root.done()) {
            error = root.promise().Error;
        }
        if (error) {
            std::string message = "Routine";
            if (task.Owner != nullptr) {
                message += " of \"" + task.Owner->Owner().Name() + "\"";
            }
            message += " failed: " + Describe(error);
            Log::Error(message);
        }
        // Destructors in the frame may start or stop routines.
        ++Busy;
        root.destroy();
        --Busy;
    }

    void Stop(std::uint64_t id) {
        auto it = Live.find(id);
        if (it == Live.end()) {
            return;
        }
        RoutineTask& task = *it->second;
        task.Stopped = true;
        Live.erase(it);
        if (!task.Running) {
            Finish(task, nullptr);
        }
        // A running one is finished by its Resume once it suspends: its frame is on the stack now.
    }

    bool IsReady(RoutineTask& task, const TimeState& now) {
        switch (task.Wait.Kind) {
            case WaitKind::GameSeconds:
                return now.FrameCount > task.Frame && now.Elapsed + DEADLINE_EPSILON >= task.Deadline;
            case WaitKind::RealSeconds:
                return now.FrameCount > task.Frame && now.UnscaledElapsed + DEADLINE_EPSILON >= task.Deadline;
            case WaitKind::NextFrame:
                return now.FrameCount > task.Frame;
            case WaitKind::Predicate:
                if (now.FrameCount <= task.Frame) {
                    return false;
                }
                try {
                    return (*task.Wait.Predicate)() == task.Wait.ResumeWhen;
                } catch (...) {
                    Finish(task, std::current_exception());
                    return false;
                }
            case WaitKind::EndOfFrame:
            case WaitKind::FixedStep:
                return true;
        }
        return false;
    }

    void RunPass(Phase phase) {
        const std::uint64_t limit = g_waitSerial;
        const TimeState& now = Now();
        ++Busy;
        // Routines started during the pass are appended and too new to be resumed by it.
        const std::size_t count = Tasks.size();
        for (std::size_t i = 0; i < count; ++i) {
            RoutineTask& task = *Tasks[i];
            if (!task.Waiting || task.Dead || task.WaitSerial > limit || PhaseOf(task.Wait.Kind) != phase) {
                continue;
            }
            if (IsReady(task, now) && !task.Dead) {
                Resume(task);
            }
        }
        --Busy;
        Compact(false);
    }

    void Compact(bool onlyIfMany) {
        if (Busy != 0 || DeadCount == 0) {
            return;
        }
        if (onlyIfMany && DeadCount * 2 < Tasks.size()) {
            return;
        }
        std::erase_if(Tasks, [](const std::unique_ptr<RoutineTask>& t) { return t->Dead; });
        DeadCount = 0;
    }

    std::vector<std::uint64_t> LiveIds(const Component* owner, bool any) const {
        std::vector<std::uint64_t> ids;
        for (const auto& task : Tasks) {
            if (!task->Dead && !task->Stopped && (any || task->Owner == owner)) {
                ids.push_back(task->Id);
            }
        }
        return ids;
    }
};

RoutineScheduler::RoutineScheduler() : _impl(std::make_unique<Impl>()) {}

RoutineScheduler::~RoutineScheduler() {
    // Frames destroyed here may start routines from destructors; keep going until none is left.
    for (int round = 0; round < 8 && !_impl->Live.empty(); ++round) {
        StopAll();
    }
    for (auto& task : _impl->Tasks) {
        if (task->Root) {
            std::exchange(task->Root, {}).destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    if (routine.IsEmpty()) {
        return {};
    }
    if (owner != nullptr && !owner->Owner().ActiveInHierarchy()) {
        // It could never be stopped by its owner's deactivation, which already happened.
        Log::Error("Routine not started: \"" + owner->Owner().Name() + "\" is inactive");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    RoutineTask& ref = *task;
    ref.Id = ++g_nextRoutineId;
    ref.Owner = owner;
    ref.Root = routine.Release();
    ref.Root.promise().Task = &ref;
    ref.Leaf = ref.Root;
    _impl->Tasks.push_back(std::move(task));
    _impl->Live.emplace(ref.Id, &ref);
    const RoutineHandle handle{ref.Id};
    _impl->Resume(ref);
    _impl->Compact(true);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle.IsValid()) {
        return;
    }
    _impl->Stop(handle.Id);
    _impl->Compact(true);
}

void RoutineScheduler::StopAll() {
    for (std::uint64_t id : _impl->LiveIds(nullptr, true)) {
        _impl->Stop(id);
    }
    _impl->Compact(false);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    if (owner == nullptr) {
        return;
    }
    for (std::uint64_t id : _impl->LiveIds(owner, false)) {
        _impl->Stop(id);
    }
    _impl->Compact(true);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return _impl->Live.contains(handle.Id);
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(_impl->Live.size());
}

void RoutineScheduler::ResumeFixedStep() {
    _impl->RunPass(Phase::FixedStep);
}

void RoutineScheduler::ResumeAfterUpdate() {
    _impl->RunPass(Phase::AfterUpdate);
}

void RoutineScheduler::ResumeEndOfFrame() {
    _impl->RunPass(Phase::EndOfFrame);
}

}  // namespace Platform
