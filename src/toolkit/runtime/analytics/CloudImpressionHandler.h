#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/sdk/AdMediation.h"
#include "toolkit/runtime/core/ISDKInit.h"
#include "toolkit/runtime/remoteconfig/CloudReadyAction.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Reports every advert revenue as an "ad_impression" event of the cloud analytics service, once the cloud
// suite is ready; if it never becomes ready, nothing is sent. The subscription may happen on the suite's
// worker thread. The engine log gets a line per impression with the ad unit's fingerprint, not its id.
class CloudImpressionHandler final : public ISDKInit {
public:
    CloudImpressionHandler() = default;
    ~CloudImpressionHandler() override;
    CloudImpressionHandler(const CloudImpressionHandler&) = delete;
    CloudImpressionHandler& operator=(const CloudImpressionHandler&) = delete;

    void Initilize() override;
    bool IsSubscribed() const;

private:
    void Subscribe();
    static void OnImpression(const std::string& adUnit, const Platform::Sdk::AdInfo& info);

    std::unique_ptr<CloudReadyAction> _whenReady;
    mutable std::mutex _mutex;
    std::vector<std::pair<Platform::Sdk::AdInfoEvent*, Platform::Sdk::AdInfoEvent::Id>> _subscriptions;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
