/*
 * Gathers the reasons why the toolkit's resources can't be used, as plain text lines that the
 * start-up and the asset check share. Loading the settings comes first and a failure there is the
 * only problem returned, since the key list can't be reached without them. Decryption is the next
 * gate, and only then are the key names compared.
 */
#include "toolkit/runtime/core/SdkAssetsCheck.h"

#include "platform/engine/DataNode.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/SdkKeyList.h"

namespace Tarvo::TarvoToolKit::Runtime {

std::vector<std::string> CheckSdkAssets(const std::filesystem::path& assetsDirectory) {
    std::unique_ptr<SDKSettings> settings;
    try {
        settings = SDKSettings::Load(assetsDirectory);
    } catch (const Platform::DataError& error) {
        return {error.what()};
    }
    return CheckSdkKeyList(*settings);
}

std::vector<std::string> CheckSdkKeyList(const SDKSettings& settings) {
    std::vector<std::string> problems;
    std::string error;
    const auto keys = settings.TryDecrypt(error);
    if (!keys) {
        problems.push_back(error);
        return problems;
    }
    std::string missing;
    std::string empty;
    for (const char* name : SDK_KEY_NAMES) {
        auto it = keys->find(name);
        // An absent name goes to `missing`, a present one with no value to `empty`. With AF_SdkKey
        // absent and GA_GameKey blank, two separate problems come out, one for each list.
        std::string& list = it == keys->end() ? missing : empty;
        if (it == keys->end() || it->second.empty()) {
            list += list.empty() ? name : std::string(", ") + name;
        }
    }
    const std::string& file = settings.KeyListResource();
    if (!missing.empty()) {
        problems.push_back(file + ": the SDK key list lacks " + missing);
    }
    if (!empty.empty()) {
        problems.push_back(file + ": the SDK key list has empty keys for " + empty);
    }
    return problems;
}

std::string ToolkitOffLine(std::string_view problem) {
    return std::string(problem) +
           "; the game runs with the service toolkit off (no adverts, analytics or remote configuration)";
}

}  // namespace Tarvo::TarvoToolKit::Runtime
