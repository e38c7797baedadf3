/*
 * Forks worker processes and gathers their output lines over one pipe each. The parent starts them
 * in index order, then polls the read ends, cutting the bytes into lines, until each pipe reports
 * its end, and only then collects exit codes. Closing unused pipe ends on both sides is what lets
 * that end be seen. A failure to start stops the workers already running, while a failed poll
 * stops those whose pipe is still open.
 */
#include "platform/engine/WorkerProcesses.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>

namespace Platform {

bool IsStandardOutputTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

namespace {

struct Worker {
    pid_t Pid = -1;
    // Set to -1 once the pipe is closed, which takes the worker out of the polling.
    int Read = -1;
    // Bytes received after the last newline, kept until the rest of the line arrives.
    std::string Pending;
};

// write() may take only part of the text, so it loops over the rest. An interrupted call is
// repeated; on another error the remaining text is dropped.
void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) {
        // Only the low eight bits of an exit value survive, so 256 reads as 0.
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        // A worker ended by SIGTERM, signal 15, gives 143.
        return 128 + WTERMSIG(status);
    }
    return 1;
}

// With "ab\ncd" pending, "ab" is delivered and "cd" stays. The view passed to onLine points into
// Pending, so it must not be kept after the call. Erasing once at the end avoids shifting the
// buffer for each line.
void DeliverLines(Worker& worker, int index, const std::function<void(int, std::string_view)>& onLine) {
    std::size_t start = 0;
    for (std::size_t end = worker.Pending.find('\n'); end != std::string::npos;
         end = worker.Pending.find('\n', start)) {
        onLine(index, std::string_view(worker.Pending).substr(start, end - start));
        start = end + 1;
    }
    worker.Pending.erase(0, start);
}

int Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return 1;
        }
    }
    return ExitCodeOf(status);
}

}  // namespace

std::optional<std::vector<int>> RunWorkerProcesses(
    int count, const std::function<int(int index, const WorkerSend& send)>& work,
    const std::function<void(int index, std::string_view line)>& onLine, std::string& error) {
    // Buffered output would otherwise be written once by the parent and again by every copy.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // A count of zero or less starts nothing and returns an empty list, not a failure.
    std::vector<Worker> workers(static_cast<std::size_t>(count > 0 ? count : 0));
    for (std::size_t i = 0; i < workers.size(); ++i) {
        int ends[2];
        if (::pipe(ends) != 0) {
            error = std::string("cannot make a pipe to a worker: ") + std::strerror(errno);
        } else {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(ends[0]);
                // The fork also copied the read ends of earlier workers; closing them leaves the
                // parent as their reader.
                for (std::size_t j = 0; j < i; ++j) {
                    ::close(workers[j].Read);
                }
                const int write = ends[1];
                // Stays 1 when work ends in a caught exception.
                int code = 1;
                try {
                    code = work(static_cast<int>(i), [write](std::string_view line) {
                        std::string text(line);
                        text += '\n';
                        WriteAll(write, text);
                    });
                } catch (const std::exception& e) {
                    std::cerr << "worker " << i << ": " << e.what() << "\n";
                }
                // _exit() does not flush buffers, so it is done by hand.
                std::cout.flush();
                std::cerr.flush();
                std::fflush(nullptr);
                ::close(write);
                // The parent's exit handlers and static objects are the parent's to run.
                ::_exit(code);
            }
            ::close(ends[1]);
            // The parent has just given up its write end; while it held one, read() would never
            // report the end of the pipe.
            if (pid < 0) {
                ::close(ends[0]);
                error = std::string("cannot start a worker process: ") + std::strerror(errno);
            } else {
                workers[i].Pid = pid;
                workers[i].Read = ends[0];
                continue;
            }
        }
        // Reached when either the pipe or the fork failed. Workers before i are all running, and
        // waiting for them leaves no zombies.
        for (std::size_t j = 0; j < i; ++j) {
            ::kill(workers[j].Pid, SIGTERM);
            ::close(workers[j].Read);
            Wait(workers[j].Pid);
        }
        return std::nullopt;
    }

    std::vector<pollfd> polls;
    std::vector<std::size_t> owners;
    char buffer[4096];
    while (true) {
        polls.clear();
        owners.clear();
        for (std::size_t i = 0; i < workers.size(); ++i) {
            if (workers[i].Read >= 0) {
                polls.push_back({workers[i].Read, POLLIN, 0});
                // Maps a poll entry back to its worker, since finished workers are left out of
                // polls.
                owners.push_back(i);
            }
        }
        if (polls.empty()) {
            break;
        }
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::string("cannot wait for the workers: ") + std::strerror(errno);
            break;
        }
        for (std::size_t p = 0; p < polls.size(); ++p) {
            // Also lets hang-ups and errors through, so that read() below can report the end.
            if (polls[p].revents == 0) {
                continue;
            }
            Worker& worker = workers[owners[p]];
            const ssize_t got = ::read(worker.Read, buffer, sizeof buffer);
            if (got > 0) {
                worker.Pending.append(buffer, static_cast<std::size_t>(got));
                DeliverLines(worker, static_cast<int>(owners[p]), onLine);
            } else if (got == 0 || errno != EINTR) {
                ::close(worker.Read);
                worker.Read = -1;
            }
        }
    }
    std::vector<int> codes;
    for (Worker& worker : workers) {
        // Still open only when poll() failed; otherwise the worker has closed its end and is left
        // to exit by itself.
        if (worker.Read >= 0) {
            ::kill(worker.Pid, SIGTERM);
            ::close(worker.Read);
        }
        codes.push_back(Wait(worker.Pid));
    }
    // Nothing clears error on entry, so the caller must pass it empty to get the codes.
    if (!error.empty()) {
        return std::nullopt;
    }
    return codes;
}

}  // namespace Platform
