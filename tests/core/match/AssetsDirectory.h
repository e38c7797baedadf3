#pragma once

#include <cstdlib>
#include <filesystem>

namespace SwishfallTests {

// The shipped assets: ctest names them; a test program run by hand finds them next to the sources.
inline std::filesystem::path AssetsDirectory() {
    if (const char* fromEnvironment = std::getenv("SWISHFALL_ASSETS")) {
        return fromEnvironment;
    }
    // tests/core/match/AssetsDirectory.h, possibly reached through "../".
    const std::filesystem::path self = std::filesystem::weakly_canonical(__FILE__);
    return self.parent_path().parent_path().parent_path().parent_path() / "assets";
}

}  // namespace SwishfallTests
