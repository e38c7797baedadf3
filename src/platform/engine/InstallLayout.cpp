/*
 * Locates an installed game's data by joining a relative path fixed at build time to the
 * executable's folder and checking that the result is a directory.
 */
#include "platform/engine/InstallLayout.h"

#include <SDL.h>

#include <system_error>

#ifndef SWISHFALL_INSTALLED_DATA_SUBDIRECTORY
#define SWISHFALL_INSTALLED_DATA_SUBDIRECTORY "../share/swishfall"
#endif

namespace Platform {

const char* InstalledDataSubdirectory() {
    return SWISHFALL_INSTALLED_DATA_SUBDIRECTORY;
}

std::filesystem::path ExecutableDirectory() {
    // Works before SDL_Init; SDL reads /proc/self/exe on Linux.
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return {};
    }
    // The path takes its own copy, since SDL's string must be freed here.
    std::filesystem::path directory(base);
    SDL_free(base);
    return directory;
}

std::optional<std::filesystem::path> InstalledDataDirectoryFrom(
    const std::filesystem::path& executableDirectory) {
    // Joined to an empty path, the candidate would be looked up from the working directory.
    if (executableDirectory.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path candidate = executableDirectory / InstalledDataSubdirectory();
    if (!std::filesystem::is_directory(candidate, error)) {
        return std::nullopt;
    }
    // Turns /opt/bin/../share/swishfall into /opt/share/swishfall, following symlinks; if that
    // fails, the dots are removed textually.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(candidate, error);
    return error ? candidate.lexically_normal() : resolved;
}

std::optional<std::filesystem::path> InstalledDataDirectory() {
    return InstalledDataDirectoryFrom(ExecutableDirectory());
}

}  // namespace Platform
