#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Platform {

class RoutineScheduler;

// Identifies one started routine. Ids are never reused (not even across engines), so a handle kept after
// its routine ended can be stopped harmlessly. The default handle is none.
struct RoutineHandle {
    std::uint64_t Id = 0;

    bool IsValid() const { return Id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

namespace Detail {

// Opaque per-routine record kept by the scheduler; nested routines share their root's record.
struct RoutineTask;

enum class WaitKind : std::uint8_t {
    GameSeconds,
    RealSeconds,
    NextFrame,
    Predicate,
    EndOfFrame,
    FixedStep,
};

struct WaitRequest {
    WaitKind Kind = WaitKind::NextFrame;
    float Seconds = 0.0F;
    // Points into the awaitable, which lives in the coroutine frame for the whole wait.
    const std::function<bool()>* Predicate = nullptr;
    // Resume when the predicate returns this value.
    bool ResumeWhen = true;
};

// Defined by the scheduler: records the wait and the coroutine to resume when it is over.
void RegisterWait(RoutineTask* task, std::coroutine_handle<> leaf, const WaitRequest& request);
bool IsStopping(const RoutineTask* task);

}  // namespace Detail

// A resumable routine: a C++20 coroutine that awaits the waits below or other routines. It does nothing
// until started (RoutineScheduler::Start or an owner's runner), and a routine never started is destroyed
// with this object. Move-only; the frame, and everything the body holds, lives until the routine ends or
// is stopped.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Detail::RoutineTask* Task = nullptr;
        // The routine awaiting this one, resumed when this one ends.
        std::coroutine_handle<> Continuation;
        std::exception_ptr Error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) const noexcept {
                if (auto parent = self.promise().Continuation) {
                    return parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // False for a default-constructed or moved-from routine.
    bool IsEmpty() const { return !_handle; }

    // Awaiting a routine runs it as a sub-routine: the awaiting one continues once it has ended. An
    // exception that escapes the sub-routine is rethrown at the co_await.
    class SubRoutineAwaiter {
    public:
        explicit SubRoutineAwaiter(Handle child) : _child(child) {}
        SubRoutineAwaiter(const SubRoutineAwaiter&) = delete;
        SubRoutineAwaiter& operator=(const SubRoutineAwaiter&) = delete;
        // Owns the child frame, so stopping the parent mid-wait also releases the child.
        ~SubRoutineAwaiter() {
            if (_child) {
                _child.destroy();
            }
        }

        bool await_ready() const noexcept { return !_child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            Detail::RoutineTask* task = parent.promise().Task;
            if (Detail::IsStopping(task)) {
                return std::noop_coroutine();  // the scheduler destroys the parent right after this
            }
            _child.promise().Task = task;
            _child.promise().Continuation = parent;
            return _child;
        }
        void await_resume() const {
            if (_child && _child.promise().Error) {
                std::rethrow_exception(_child.promise().Error);
            }
        }

    private:
        Handle _child;
    };

    SubRoutineAwaiter operator co_await() && noexcept { return SubRoutineAwaiter(Release()); }

private:
    friend class RoutineScheduler;

    explicit Routine(Handle handle) : _handle(handle) {}
    // Gives up the frame; the new holder destroys it.
    Handle Release() noexcept { return std::exchange(_handle, {}); }
    void Reset() noexcept {
        if (_handle) {
            std::exchange(_handle, {}).destroy();
        }
    }

    Handle _handle;
};

namespace Detail {

// Shared shape of the waits: they always suspend (so even a zero wait ends on a later frame) and hold no
// state of their own beyond their settings, so one object can be awaited again and again.
template <WaitKind KIND>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const {
        RegisterWait(routine.promise().Task, routine, WaitRequest{KIND, 0.0F, nullptr, true});
    }
    void await_resume() const noexcept {}
};

template <WaitKind KIND>
class TimedWait {
public:
    // Negative durations wait as zero.
    explicit TimedWait(float seconds) : _seconds(seconds > 0.0F ? seconds : 0.0F) {}
    float Seconds() const { return _seconds; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const {
        RegisterWait(routine.promise().Task, routine, WaitRequest{KIND, _seconds, nullptr, true});
    }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

template <bool RESUME_WHEN>
class PredicateWait {
public:
    explicit PredicateWait(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}

    // Checked at once: a condition already met does not cost a frame.
    bool await_ready() const { return _predicate() == RESUME_WHEN; }
    void await_suspend(Routine::Handle routine) const {
        RegisterWait(routine.promise().Task, routine,
                     WaitRequest{WaitKind::Predicate, 0.0F, &_predicate, RESUME_WHEN});
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> _predicate;
};

}  // namespace Detail

// Game-time seconds (stretched by the time scale); resumes after Update of the first frame at or past the
// deadline, and never in the frame it was awaited in.
using WaitForSeconds = Detail::TimedWait<Detail::WaitKind::GameSeconds>;
// Real-time seconds, unaffected by the time scale; otherwise like WaitForSeconds.
using WaitForSecondsRealtime = Detail::TimedWait<Detail::WaitKind::RealSeconds>;
// Resumes after Update of the next frame.
struct NextFrame : Detail::SimpleWait<Detail::WaitKind::NextFrame> {};
// Resumes after drawing: this frame's end if awaited before it, else the next frame's.
struct WaitForEndOfFrame : Detail::SimpleWait<Detail::WaitKind::EndOfFrame> {};
// Resumes after the next physics step, once per step.
struct WaitForFixedUpdate : Detail::SimpleWait<Detail::WaitKind::FixedStep> {};
// Checked at once, then after every Update until the predicate holds (WaitUntil) or stops holding
// (WaitWhile). A predicate that throws ends the routine.
using WaitUntil = Detail::PredicateWait<true>;
using WaitWhile = Detail::PredicateWait<false>;

}  // namespace Platform
