#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tarvo::TarvoToolKit::Runtime {

// What --check-assets asks of the toolkit's resources: the settings load, the key list decodes, decrypts
// with this build's key and IV and parses, and it holds a non-empty key for every name the toolkit asks
// for. Each problem is one line naming the resource; none means the assets are good. Keys are never
// quoted.
std::vector<std::string> CheckSdkAssets(const std::filesystem::path& assetsDirectory);

}  // namespace Tarvo::TarvoToolKit::Runtime
