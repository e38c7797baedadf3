#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo::TarvoToolKit::Runtime {

class SDKSettings;

// What the toolkit needs of its resources before it starts, asked by --check-assets and by the toolkit's
// own start-up alike: the settings load, the key list decodes, decrypts with this build's key and IV and
// parses, and it holds a non-empty key for every name the toolkit asks for. Each problem is one line naming
// the file at fault (sdk/SdkKeySettings.json or the key list, e.g. sdk/sdk_keys.txt); none means the assets
// are good. Keys are never quoted.
std::vector<std::string> CheckSdkAssets(const std::filesystem::path& assetsDirectory);
// The checks after the settings have loaded.
std::vector<std::string> CheckSdkKeyList(const SDKSettings& settings);

// The one line that reports a problem of the toolkit's resources, printed the same by --check-assets and
// logged by the start-up that then leaves the toolkit off: "<problem>; the game runs with the service
// toolkit off (no adverts, analytics or remote configuration)".
std::string ToolkitOffLine(std::string_view problem);

}  // namespace Tarvo::TarvoToolKit::Runtime
