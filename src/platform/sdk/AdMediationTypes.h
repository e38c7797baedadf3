#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform::Sdk {

enum class AdFormat : int { Interstitial, Rewarded, Banner, MediumRectangle };

// The format's code as the mediation reports it in an ad's information: "INTER", "REWARDED", "BANNER",
// "MREC".
std::string_view FormatCode(AdFormat format);

// What the mediation knows about one advert. ToString leaves the ad-unit id out, because callers log it.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string Format;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0.0;
    std::string RevenuePrecision;

    std::string ToString() const;
};

enum class AdErrorCode : int {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    AdNotReady,
    FullscreenAdAlreadyShowing,
    InvalidAdUnit,
};

std::string_view ToString(AdErrorCode code);

struct AdErrorInfo {
    AdErrorCode Code = AdErrorCode::Unspecified;
    std::string Message;

    std::string ToString() const;
};

struct AdReward {
    std::string Label;
    int Amount = 0;

    std::string ToString() const;
};

enum class BannerPosition : int {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// An RGBA colour as 0xRRGGBBAA.
using BannerColor = std::uint32_t;
inline constexpr BannerColor BANNER_BLACK = 0x000000FFU;

}  // namespace Platform::Sdk
