#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// True when standard output is a terminal, where a progress line that redraws itself is worth showing.
bool IsStandardOutputTerminal();

// Sends one line (without its newline) from a worker to the parent.
using WorkerSend = std::function<void(std::string_view line)>;

// Runs `work(index, send)` in `count` copies of this process (fork), each on its own core: the engine is
// single-threaded, so processes are how a long job spreads. The parent sees every line as it arrives, via
// `onLine(index, line)`, and waits for all copies to end. Call it before this process starts threads: a
// copy holds only the thread that forked. Returns each worker's exit code (128 + the signal for one that
// was killed), or nothing with `error` set when a worker could not be started; the ones already started
// are then stopped and waited for.
std::optional<std::vector<int>> RunWorkerProcesses(
    int count, const std::function<int(int index, const WorkerSend& send)>& work,
    const std::function<void(int index, std::string_view line)>& onLine, std::string& error);

}  // namespace Platform
