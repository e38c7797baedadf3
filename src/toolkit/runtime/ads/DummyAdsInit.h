#pragma once

#include "toolkit/runtime/ads/IBannerAd.h"
#include "toolkit/runtime/core/ISDKInit.h"

namespace Tarvo::TarvoToolKit::Runtime {

// A start-up object that only logs; the bootstrap does not create it.
class DummyAdsInit final : public ISDKInit, public IBannerAd {
public:
    void Initilize() override;
    bool IsBannerVisible() const override { return _isBannerVisible; }
    void ShowBanner() override;
    void HideBanner() override;

private:
    bool _isBannerVisible = false;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
