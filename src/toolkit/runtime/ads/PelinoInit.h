#pragma once

#include "toolkit/runtime/ads/IBannerAd.h"
#include "toolkit/runtime/core/ISDKInit.h"

namespace Tarvo::TarvoToolKit::Runtime {

// A start-up object with nothing to start and a banner that is only logged; the bootstrap does not create
// it.
class PelinoInit final : public ISDKInit, public IBannerAd {
public:
    void Initilize() override {}
    bool IsBannerVisible() const override { return _isBannerVisible; }
    void ShowBanner() override;
    void HideBanner() override;

private:
    bool _isBannerVisible = false;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
