#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/runtime/core/AdsSettings.h"
#include "toolkit/runtime/core/UserConcentSettings.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The toolkit's settings asset, the resource RESOURCE_PATH: stored as SETTINGS_FILE under the assets
// directory, a JSON object
//   {"textKeys": "sdk_keys.txt", "adsSettings": {...}, "userConcentSettings": {...}}
// whose textKeys names the encrypted key list, a file in the same folder. Fields left out of the two
// sections keep their defaults; an unknown field, a wrong type or an out-of-range number is an error that
// names the file and the field.
class SDKSettings {
public:
    static constexpr std::string_view RESOURCE_PATH = "TarvoGames/SdkKeySettings";
    static constexpr const char* SETTINGS_FILE = "sdk/SdkKeySettings.json";
    // Larger key lists (the encrypted file) are refused unread, by the game, --check-assets and both
    // `keys` commands alike; the settings file itself has the limit of every data file.
    static constexpr std::uintmax_t MAX_KEY_LIST_BYTES = std::uintmax_t{64} * 1024U;

    // The loaded asset, loading it from the installed environment's assets if none is loaded; null (with
    // an error in the engine log naming the resource) when it cannot be loaded.
    static SDKSettings* Instance();
    // The same without the log line: null with the reason in `error`.
    static SDKSettings* TryInstance(std::string& error);
    // Writing none releases the asset; the next read loads it again.
    static void SetInstance(std::nullptr_t);

    // Throws Platform::DataError naming the file and the field.
    static std::unique_ptr<SDKSettings> Load(const std::filesystem::path& assetsDirectory);

    const AdsSettings& adsSettings() const { return _adsSettings; }
    const UserConcentSettings& userConcentSettings() const { return _userConcentSettings; }
    // "sdk/sdk_keys.txt": how errors about the key list name it.
    const std::string& KeyListResource() const { return _keyListResource; }

    // Key name to key, decrypted anew on every call; empty (with an error report) when the list cannot be
    // decoded, decrypted or parsed.
    std::map<std::string, std::string> Decrypt() const;
    // The same with the reason for a failure, which names the key list's file ("sdk/sdk_keys.txt", and
    // "sdk/sdk_keys.txt (decrypted)" for a problem of its plaintext) and never quotes a key.
    std::optional<std::map<std::string, std::string>> TryDecrypt(std::string& error) const;
    // The key, or the empty text with the report "No such key name as = <name>".
    std::string GetKey(std::string_view keyName) const;

private:
    std::string _textKeys;
    std::string _keyListResource;
    AdsSettings _adsSettings;
    UserConcentSettings _userConcentSettings;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
