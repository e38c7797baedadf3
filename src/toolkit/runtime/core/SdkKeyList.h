#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarvo::TarvoToolKit::Runtime {

// The plaintext of the SDK key list: {"keys": [{"_keyName": "...", "_key": "..."}, ...]}, names unique
// and not empty.
using SdkKeyPairs = std::vector<std::pair<std::string, std::string>>;

// Throws Platform::DataError naming `resourceName` and the field. The messages never quote a key: a parse
// error's echo of the text it stopped at is cut off.
SdkKeyPairs ParseSdkKeyList(std::string_view json, const std::string& resourceName);
std::string WriteSdkKeyList(const SdkKeyPairs& keys);

// How messages name the plaintext of an encrypted key list: "sdk/sdk_keys.txt (decrypted)".
std::string DecryptedKeyListName(const std::string& encryptedName);

// The names the toolkit asks for.
inline constexpr const char* SDK_KEY_NAMES[] = {"MAX_SdkKey",    "MAX_InterKey", "MAX_RewardedKey",
                                                "MAX_BannerKey", "AF_SdkKey",    "GA_GameKey",
                                                "GA_SecretKey"};

}  // namespace Tarvo::TarvoToolKit::Runtime
