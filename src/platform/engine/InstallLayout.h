#pragma once

#include <filesystem>
#include <optional>

namespace Platform {

// Where an installed game keeps what it ships with, relative to its executable, as GNUInstallDirs lays it
// out: <prefix>/bin/swishfall and <prefix>/share/swishfall/ (the build passes the relative path of the
// directories it was configured with). Nothing here depends on the prefix itself, so an installed tree can
// be moved or unpacked anywhere.
const char* InstalledDataSubdirectory();
// The font every text is drawn with, inside the data directory.
inline constexpr const char* BUNDLED_FONT_FILE = "fonts/wqy-microhei.ttc";

// The folder of the running executable (SDL_GetBasePath), or empty when it cannot be told.
std::filesystem::path ExecutableDirectory();

// <executable>/../share/swishfall when that folder exists: the game was installed with its data.
std::optional<std::filesystem::path> InstalledDataDirectory();
// The same rule for a given executable folder.
std::optional<std::filesystem::path> InstalledDataDirectoryFrom(
    const std::filesystem::path& executableDirectory);

}  // namespace Platform
