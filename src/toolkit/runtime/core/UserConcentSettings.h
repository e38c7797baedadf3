#pragma once

#include <string>

namespace Tarvo::TarvoToolKit::Runtime {

// The consent section of the settings asset.
struct UserConcentSettings {
    // The prefab name of the consent screen (a UserConsentUI), registered by the screens.
    std::string userConsentUIPrefab;
    // Opened by the consent screen's privacy-policy button.
    std::string privacyPolicyLink;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
