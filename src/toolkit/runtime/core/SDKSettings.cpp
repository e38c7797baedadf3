/*
 * Loads the settings asset once, keeps it for the whole process and decrypts its key list on
 * request. Instance and TryInstance share one stored object, filled through Load on first use and
 * emptied by SetInstance. Load checks every section but keeps the key list as encrypted text, so a
 * list made with another key shows up only when TryDecrypt, Decrypt or GetKey is called. Below
 * Instance and Decrypt, failures travel as exceptions or error text; those two turn them into log
 * reports.
 */
#include "toolkit/runtime/core/SDKSettings.h"

#include "platform/engine/DataNode.h"
#include "platform/engine/Log.h"
#include "platform/sdk/UrlOpener.h"
#include "toolkit/runtime/core/Encryption.h"
#include "toolkit/runtime/core/SdkKeyList.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

// Well below the 32-bit maximum of 2,147,483,647, so a value that passes the check in ReadCount
// fits its field.
constexpr std::int32_t MAX_SETTING_NUMBER = 100'000'000;

// Returns a reference to the single slot, so loading and releasing act on the same object. Being
// local to the function, it is constructed on first use.
std::unique_ptr<SDKSettings>& Stored() {
    static std::unique_ptr<SDKSettings> settings;
    return settings;
}

// The key list sits next to the settings: a plain file name, so the asset cannot point anywhere else.
bool IsPlainFileName(std::string_view name) {
    // Refusing a leading dot rules out ".." and hidden files, and the character list below has no
    // slash or backslash. Thus sdk_keys.txt passes, while ../keys.txt and a/keys.txt fail.
    if (name.empty() || name.front() == '.' || name.size() > 128) {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// An absent field leaves `field` alone, which is how the defaults of AdsSettings survive.
void ReadBool(const Platform::DataNode& node, const char* name, bool& field) {
    if (auto value = node.OptionalBool(name)) {
        field = *value;
    }
}

void ReadCount(const Platform::DataNode& node, const char* name, std::int32_t& field) {
    if (auto value = node.OptionalInt(name)) {
        if (*value < 0 || *value > MAX_SETTING_NUMBER) {
            node.FailField(name, std::to_string(*value) + " is out of range [0, " +
                                     std::to_string(MAX_SETTING_NUMBER) + "]");
        }
        field = *value;
    }
}

AdsSettings ReadAdsSettings(const Platform::DataNode& node) {
    // Checking the names first makes a misspelt field an error instead of a silently kept default.
    // The strings are the asset's own spellings, so changing one here means changing the assets
    // too. A new setting needs an entry here as well as a read below.
    node.ExpectOnlyKeys({"automaticInterOnComleteLevel", "isEnabled", "useMinLevels", "minLevelToShowAd",
                         "minPlaytimeToShowAd", "interstitialCD_aInter", "interstitialCD_aRewarded",
                         "AgeRestrictedUser", "DoNotSell", "MediatorDebbuging"});
    AdsSettings settings;
    ReadBool(node, "automaticInterOnComleteLevel", settings.automaticInterOnComleteLevel);
    ReadBool(node, "isEnabled", settings.isEnabled);
    ReadBool(node, "useMinLevels", settings.useMinLevels);
    ReadCount(node, "minLevelToShowAd", settings.minLevelToShowAd);
    ReadCount(node, "minPlaytimeToShowAd", settings.minPlaytimeToShowAd);
    ReadCount(node, "interstitialCD_aInter", settings.interstitialCD_aInter);
    ReadCount(node, "interstitialCD_aRewarded", settings.interstitialCD_aRewarded);
    ReadBool(node, "AgeRestrictedUser", settings.AgeRestrictedUser);
    ReadBool(node, "DoNotSell", settings.DoNotSell);
    ReadBool(node, "MediatorDebbuging", settings.MediatorDebbuging);
    return settings;
}

UserConcentSettings ReadConsentSettings(const Platform::DataNode& node) {
    node.ExpectOnlyKeys({"userConsentUIPrefab", "privacyPolicyLink"});
    UserConcentSettings settings;
    settings.userConsentUIPrefab = node.OptionalString("userConsentUIPrefab").value_or("");
    settings.privacyPolicyLink = node.OptionalString("privacyPolicyLink").value_or("");
    // An empty link is accepted as not set. Any other is checked at load time, so a bad address is
    // reported with its field name rather than when the button is pressed.
    if (!settings.privacyPolicyLink.empty() && !Platform::Sdk::IsOpenableUrl(settings.privacyPolicyLink)) {
        node.FailField("privacyPolicyLink", "not an http or https address");
    }
    return settings;
}

}  // namespace

SDKSettings* SDKSettings::Instance() {
    std::string error;
    SDKSettings* settings = TryInstance(error);
    if (settings == nullptr) {
        Platform::Log::Error(error);
    }
    return settings;
}

SDKSettings* SDKSettings::TryInstance(std::string& error) {
    auto& stored = Stored();
    if (stored) {
        return stored.get();
    }
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    if (environment == nullptr || environment->AssetsDirectory.empty()) {
        error = std::string(RESOURCE_PATH) + ": no assets directory to load it from";
        return nullptr;
    }
    try {
        // Load throws before the assignment, so after a failure the slot stays empty and the next
        // call tries again.
        stored = Load(environment->AssetsDirectory);
    } catch (const Platform::DataError& e) {
        error = e.what();
        return nullptr;
    }
    return stored.get();
}

// Pointers obtained earlier from Instance or TryInstance dangle after this, so callers must fetch
// the settings again.
void SDKSettings::SetInstance(std::nullptr_t) {
    Stored().reset();
}

std::unique_ptr<SDKSettings> SDKSettings::Load(const std::filesystem::path& assetsDirectory) {
    const std::filesystem::path file = assetsDirectory / SETTINGS_FILE;
    const Platform::DataNode root = Platform::LoadDataFile(file, SETTINGS_FILE);
    root.ExpectOnlyKeys({"textKeys", "adsSettings", "userConcentSettings"});

    auto settings = std::make_unique<SDKSettings>();
    const std::string keyListName = root.String("textKeys");
    if (!IsPlainFileName(keyListName)) {
        root.FailField("textKeys", "must be a plain file name next to the settings");
    }
    settings->_keyListResource = "sdk/" + keyListName;
    // The file is found through the settings file's folder, while errors use the short resource
    // name. For sdk_keys.txt that name is sdk/sdk_keys.txt, without the assets directory.
    settings->_textKeys = Platform::ReadDataFileText(file.parent_path() / keyListName,
                                                     settings->_keyListResource, MAX_KEY_LIST_BYTES);
    if (auto ads = root.OptionalChild("adsSettings")) {
        settings->_adsSettings = ReadAdsSettings(*ads);
    }
    if (auto consent = root.OptionalChild("userConcentSettings")) {
        settings->_userConcentSettings = ReadConsentSettings(*consent);
    }
    return settings;
}

std::optional<std::map<std::string, std::string>> SDKSettings::TryDecrypt(std::string& error) const {
    const std::optional<std::string> plain = Encryption::AESDecryption(_textKeys);
    if (!plain) {
        error = _keyListResource +
                ": the SDK key list cannot be decrypted (not Base64, or made with another AES key or IV, or "
                "damaged)";
        return std::nullopt;
    }
    try {
        std::map<std::string, std::string> keys;
        // The loop variable is a non-const reference so that names and keys can be moved out of
        // the temporary list. emplace keeps the first entry if a name occurs twice.
        for (auto& [name, key] : ParseSdkKeyList(*plain, DecryptedKeyListName(_keyListResource))) {
            keys.emplace(std::move(name), std::move(key));
        }
        return keys;
    } catch (const Platform::DataError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// A failed decryption and a list without keys both give an empty map; callers that must tell them
// apart use TryDecrypt.
std::map<std::string, std::string> SDKSettings::Decrypt() const {
    std::string error;
    auto keys = TryDecrypt(error);
    if (!keys) {
        TarvoGamesLoger::DebugError(error);
        return {};
    }
    return std::move(*keys);
}

// Each lookup decrypts and parses the whole list, so a caller needing several keys does better
// with one Decrypt. When decryption fails, two reports appear: the cause from Decrypt, then the
// missing name.
std::string SDKSettings::GetKey(std::string_view keyName) const {
    const std::map<std::string, std::string> keys = Decrypt();
    if (auto it = keys.find(std::string(keyName)); it != keys.end()) {
        return it->second;
    }
    TarvoGamesLoger::DebugError("No such key name as = " + std::string(keyName));
    return {};
}

}  // namespace Tarvo::TarvoToolKit::Runtime
