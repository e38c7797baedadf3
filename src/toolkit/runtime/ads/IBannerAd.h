/*
 * Contract for a banner provider, whose visibility query AdManager consults before hiding.
 */
#pragma once

namespace Tarvo::TarvoToolKit::Runtime {

class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual bool IsBannerVisible() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
