#pragma once

#include <filesystem>

namespace Platform {

// Where the player's data lives: $XDG_DATA_HOME/swishfall, else $HOME/.local/share/swishfall. An empty or
// relative XDG_DATA_HOME is ignored, as the XDG base directory rules say. The command line may override it.
std::filesystem::path DefaultDataDirectory();

// The same rule over given variable values (nullptr for an unset variable); an empty path when neither
// gives a usable directory.
std::filesystem::path DataDirectoryFrom(const char* xdgDataHome, const char* home);

}  // namespace Platform
