/*
 * Picks the folder for the player's data in three steps: the environment variables, then the home
 * directory from the user database, then a folder under the working directory, with a warning. An
 * empty path means that a step found nothing.
 */
#include "platform/engine/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

constexpr const char* APP_FOLDER = "swishfall";

// The home directory from the user database, for a process started without HOME.
std::string HomeFromPasswd() {
    // sysconf gives -1 when the system names no limit, hence the fallback size.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384U);
    passwd entry{};
    passwd* result = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves result null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr ||
        result->pw_dir == nullptr) {
        return {};
    }
    // pw_dir points into buffer, so it is copied into the returned string before buffer goes.
    return result->pw_dir;
}

}  // namespace

std::filesystem::path DataDirectoryFrom(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
        const std::filesystem::path base(xdgDataHome);
        if (base.is_absolute()) {
            return base / APP_FOLDER;
        }
    }
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / APP_FOLDER;
    }
    return {};
}

std::filesystem::path DefaultDataDirectory() {
    std::filesystem::path directory = DataDirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!directory.empty()) {
        return directory;
    }
    const std::string home = HomeFromPasswd();
    directory = DataDirectoryFrom(nullptr, home.c_str());
    if (directory.empty()) {
        std::error_code error;
        // The error_code overload reports a failure without throwing.
        directory = std::filesystem::current_path(error) / APP_FOLDER;
        Log::Warning("Neither XDG_DATA_HOME nor a home directory is known; keeping data in " +
                     directory.string());
    }
    return directory;
}

}  // namespace Platform
