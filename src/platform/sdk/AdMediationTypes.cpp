/*
 * Turns the mediation's enums and records into text, for logs and for the format code that AdInfo
 * carries.
 */
#include "platform/sdk/AdMediationTypes.h"

#include <sstream>

namespace Platform::Sdk {

std::string_view FormatCode(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MediumRectangle:
            return "MREC";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. The switch has no
    // default, so compilers can warn when a new format is left out.
    return "UNKNOWN";
}

// Placement here is the one given to Show, not NetworkPlacement; it is empty for an advert that
// was only loaded.
std::string AdInfo::ToString() const {
    std::ostringstream text;
    text << "[AdInfo format: " << Format << ", network: " << NetworkName << ", placement: " << Placement
         << ", creative: " << CreativeIdentifier << ", revenue: " << Revenue << " (" << RevenuePrecision
         << ")]";
    return text.str();
}

std::string_view ToString(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case AdErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case AdErrorCode::AdNotReady:
            return "AdNotReady";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::InvalidAdUnit:
            return "InvalidAdUnit";
    }
    return "Unknown";
}

// The call is qualified because a plain ToString would find this member and hide the free
// function.
std::string AdErrorInfo::ToString() const {
    return "[ErrorInfo code: " + std::string(Platform::Sdk::ToString(Code)) + ", message: " + Message + "]";
}

// An amount of 1 with the label "reward" gives "Reward: 1 reward".
std::string AdReward::ToString() const {
    return "Reward: " + std::to_string(Amount) + " " + Label;
}

}  // namespace Platform::Sdk
