#pragma once

#include <string>

#include "toolkit/runtime/ads/IAdAvaliability.h"
#include "toolkit/runtime/ads/IInterstial.h"
#include "toolkit/runtime/ads/IRewardedAd.h"

namespace Tarvo::TarvoToolKit::Runtime {

// A provider that never has an advert; the bootstrap does not create it.
class PelinoAds final : public IInterstial, public IRewardedAd, public IAdAvaliability {
public:
    void ShowInterstitial(const std::string& /*placementID*/) override {}
    bool IsRewardedVideoReady() const override { return false; }
    void ShowRewarded(const std::string& /*placementId*/, AdCallback /*rwCompleted*/,
                      AdCallback /*rwClosed*/) override {}
    bool IsAdAvaliable(AdTypes /*type*/) const override { return false; }
};

}  // namespace Tarvo::TarvoToolKit::Runtime
