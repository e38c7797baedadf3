/*
 * Sends each line to stderr and to the registered sinks, from any thread. Write takes a shared
 * pointer to the current sink list under the mutex, then calls the sinks with the lock released;
 * AddSink and RemoveSink build a new list and swap it in. The console settings are atomics outside
 * that lock. LogCapture builds on this by registering a sink that stores lines in state guarded by
 * its own mutex.
 */
#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace Platform {

namespace {

// Deeper than this, a line written from inside a sink is dropped.
constexpr int MAX_SINK_NESTING = 4;

// The callable is shared, so rebuilding a list does not copy it, and a write in progress keeps a
// removed sink's callable alive through its snapshot.
struct SinkEntry {
    int Id;
    std::shared_ptr<const Log::Sink> Function;
};

using SinkList = std::vector<SinkEntry>;

struct LogState {
    std::mutex Mutex;
    // Replaced whole on add and remove, so a write iterates a snapshot without holding the lock.
    std::shared_ptr<const SinkList> Sinks = std::make_shared<const SinkList>();
    // Guarded by Mutex and only counted up, so a removed sink's id is not handed to a later one.
    int NextId = 1;
    std::atomic<int> ConsoleLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> ConsoleEnabled{true};
};

LogState& State() {
    // Leaked on purpose: objects destroyed at exit may still log.
    static LogState* const STATE = new LogState();
    return *STATE;
}

// Kept per thread, so one thread's nested logging does not cut off another's lines.
thread_local int sinkDepth = 0;

// Counts the nesting of sink calls on this thread, also when a sink throws.
struct SinkDepthGuard {
    SinkDepthGuard() { ++sinkDepth; }
    ~SinkDepthGuard() { --sinkDepth; }
    SinkDepthGuard(const SinkDepthGuard&) = delete;
    SinkDepthGuard& operator=(const SinkDepthGuard&) = delete;
};

void WriteConsole(LogLevel level, std::string_view message) {
    std::string line;
    // The extra 12 covers the brackets, space, newline and the longest level name: 7 + 4 = 11.
    line.reserve(message.size() + 12);
    line += '[';
    line += ToString(level);
    line += "] ";
    line += message;
    line += '\n';
    // One call per line, so lines from two threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value cast from outside the enumerators.
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // An outside line arrives at depth 0 and its sinks run at depth 1. Lines written at depths 1
    // to 3 still go out; at depth 4 they reach neither console nor sinks.
    if (sinkDepth >= MAX_SINK_NESTING) {
        return;
    }
    // Relaxed order is enough because no other data is published through these settings. The level
    // filters the console only; sinks receive every level.
    if (state.ConsoleEnabled.load(std::memory_order_relaxed) &&
        static_cast<int>(level) >= state.ConsoleLevel.load(std::memory_order_relaxed)) {
        WriteConsole(level, message);
    }
    std::shared_ptr<const SinkList> sinks;
    {
        std::lock_guard lock(state.Mutex);
        sinks = state.Sinks;
    }
    const SinkDepthGuard guard;
    for (const SinkEntry& entry : *sinks) {
        (*entry.Function)(level, message);
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    // Wrapped before locking, which keeps this allocation out of the locked section.
    auto function = std::make_shared<const Sink>(std::move(sink));
    std::lock_guard lock(state.Mutex);
    // Copied rather than extended in place, since a write on another thread may be iterating the
    // current list.
    auto next = std::make_shared<SinkList>(*state.Sinks);
    const int id = state.NextId++;
    next->push_back({id, std::move(function)});
    state.Sinks = std::move(next);
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    auto next = std::make_shared<SinkList>();
    next->reserve(state.Sinks->size());
    for (const SinkEntry& entry : *state.Sinks) {
        // An unknown id simply yields an equal list.
        if (entry.Id != id) {
            next->push_back(entry);
        }
    }
    state.Sinks = std::move(next);
}

void Log::SetConsoleLevel(LogLevel level) {
    State().ConsoleLevel.store(static_cast<int>(level), std::memory_order_relaxed);
}

void Log::SetConsoleEnabled(bool enabled) {
    State().ConsoleEnabled.store(enabled, std::memory_order_relaxed);
}

struct LogCapture::State {
    mutable std::mutex Mutex;
    std::vector<Line> Lines;
};

LogCapture::LogCapture() : _state(std::make_shared<State>()) {
    _sinkId = Log::AddSink([state = _state](LogLevel level, std::string_view text) {
        std::lock_guard lock(state->Mutex);
        state->Lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sinkId);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(_state->Mutex);
    // The copy is made before the lock is released, so the caller's lines do not change as logging
    // goes on.
    return _state->Lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(_state->Mutex);
    for (const Line& line : _state->Lines) {
        // Each line is searched by itself, so a fragment spanning two lines is not found.
        if (line.Text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string LogCapture::Joined() const {
    std::lock_guard lock(_state->Mutex);
    std::string joined;
    for (const Line& line : _state->Lines) {
        // Same layout as the console: a warning with the text low becomes "[warning] low" and a
        // newline.
        joined += '[';
        joined += ToString(line.Level);
        joined += "] ";
        joined += line.Text;
        joined += '\n';
    }
    return joined;
}

}  // namespace Platform
