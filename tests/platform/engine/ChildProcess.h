#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace PlatformTests {

struct ChildResult {
    int ExitCode = -1;    // -1 when a signal ended the child
    std::string Problem;  // what the child reported; empty when all its checks held
};

// Runs `body` in a forked child, which reports a problem by returning a non-empty text. Used where a test
// needs a process of its own: a second opener, a lowered file-size limit, dropped privileges.
inline ChildResult RunInChild(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {-1, "pipe failed"};
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return {-1, "fork failed"};
    }
    if (pid == 0) {
        close(channel[0]);
        std::string problem;
        try {
            problem = body();
        } catch (const std::exception& e) {
            problem = std::string("exception: ") + e.what();
        }
        std::size_t written = 0;
        while (written < problem.size()) {
            const ssize_t n = write(channel[1], problem.data() + written, problem.size() - written);
            if (n <= 0) {
                break;
            }
            written += static_cast<std::size_t>(n);
        }
        _exit(problem.empty() ? 0 : 1);
    }
    close(channel[1]);
    ChildResult result;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) {
        result.Problem.append(buffer, static_cast<std::size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace PlatformTests
