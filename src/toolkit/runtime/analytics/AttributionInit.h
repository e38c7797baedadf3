#pragma once

#include <utility>
#include <vector>

#include "platform/sdk/AdMediation.h"
#include "toolkit/runtime/core/ISDKInit.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Starts the attribution SDK with "AF_SdkKey" and its ad-revenue module, and reports every advert revenue
// the mediation pays to it. Without a key it reports and starts nothing.
class AttributionInit final : public ISDKInit {
public:
    AttributionInit() = default;
    ~AttributionInit() override;
    AttributionInit(const AttributionInit&) = delete;
    AttributionInit& operator=(const AttributionInit&) = delete;

    void Initilize() override;

private:
    std::vector<std::pair<Platform::Sdk::AdInfoEvent*, Platform::Sdk::AdInfoEvent::Id>> _subscriptions;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
