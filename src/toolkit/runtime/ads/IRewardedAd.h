#pragma once

#include <functional>
#include <string>

namespace Tarvo::TarvoToolKit::Runtime {

using AdCallback = std::function<void()>;

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual bool IsRewardedVideoReady() const = 0;
    // `rwCompleted` runs when the reward is granted, `rwClosed` when the advert closes.
    virtual void ShowRewarded(const std::string& placementId, AdCallback rwCompleted,
                              AdCallback rwClosed) = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
