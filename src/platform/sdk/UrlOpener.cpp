#include "platform/sdk/UrlOpener.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Sdk {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

void CloseQuietly(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > MAX_URL_LENGTH) {
        return false;
    }
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            return false;
        }
    }
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string_view authority = url.substr(
        hostStart, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - hostStart);
    // A host is required; credentials in the address are refused.
    return !authority.empty() && authority.find('@') == std::string_view::npos && authority.front() != ':';
}

bool DesktopUrlOpener::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open an address that is not a plain http or https URL");
        return false;
    }
    // Everything the child needs is prepared before fork: after it, only async-signal-safe calls.
    std::string program = _program;
    std::string argument(url);
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    int errorPipe[2] = {-1, -1};
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        Log::Error("Cannot open the address: " + std::string(std::strerror(errno)));
        return false;
    }

    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        CloseQuietly(errorPipe[0]);
        CloseQuietly(errorPipe[1]);
        Log::Error("Cannot open the address: " + std::string(std::strerror(error)));
        return false;
    }
    if (child == 0) {
        // The middle process exits at once, so the opener is adopted by init and reaped there.
        ::setsid();
        const pid_t opener = ::fork();
        if (opener != 0) {
            ::_exit(opener < 0 ? 1 : 0);
        }
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        // Descriptors of the game (its store, its files) are not the browser's business.
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        ::execvp(argv[0], argv.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(errorPipe[1], &error, sizeof(error));
        ::_exit(127);
    }

    CloseQuietly(errorPipe[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec (close-on-exec) or carries the exec's errno.
    int execError = 0;
    ssize_t got = 0;
    do {
        got = ::read(errorPipe[0], &execError, sizeof(execError));
    } while (got < 0 && errno == EINTR);
    CloseQuietly(errorPipe[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("Cannot open the address: the URL opener could not be started");
        return false;
    }
    if (got == static_cast<ssize_t>(sizeof(execError))) {
        Log::Error("Cannot open the address: " + _program + ": " + std::string(std::strerror(execError)));
        return false;
    }
    return true;
}

}  // namespace Platform::Sdk
