#pragma once

#include <filesystem>
#include <iosfwd>

namespace Swishfall::App {

// Validates every data file the game reads at start-up: progress and tuning, the sound list, the SDK
// settings and key list. Writes one
// line (a summary, or the first problem naming its file and field) and returns 0 or 1.
int CheckAllAssets(const std::filesystem::path& directory, std::ostream& out);

}  // namespace Swishfall::App
