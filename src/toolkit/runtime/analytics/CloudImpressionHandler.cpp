/*
 * Waits for the cloud suite and then reports paid adverts to its analytics. Initilize only creates
 * the waiting action, which later calls Subscribe; as that can happen on another thread, the
 * subscription list is used under the mutex. OnImpression uses no member and looks the services up
 * at each call.
 */
#include "toolkit/runtime/analytics/CloudImpressionHandler.h"

#include <sstream>

#include "platform/engine/Log.h"
#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/KeyFingerprint.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

CloudImpressionHandler::~CloudImpressionHandler() {
    // The waiting action goes first, so the list is walked after the action has been destroyed.
    // This happens outside the lock because Subscribe takes the same mutex: if destroying the
    // action waited for a running callback while the lock was held, neither could continue.
    _whenReady.reset();
    std::lock_guard lock(_mutex);
    for (auto [event, id] : _subscriptions) {
        event->Unsubscribe(id);
    }
}

// A repeated call keeps the existing action, so the revenue events are not subscribed twice.
void CloudImpressionHandler::Initilize() {
    if (!_whenReady) {
        _whenReady = std::make_unique<CloudReadyAction>([this] { Subscribe(); });
    }
}

bool CloudImpressionHandler::IsSubscribed() const {
    std::lock_guard lock(_mutex);
    return !_subscriptions.empty();
}

// Without services it returns with the list empty, and IsSubscribed stays false.
void CloudImpressionHandler::Subscribe() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    if (environment == nullptr || environment->Services == nullptr) {
        return;
    }
    Platform::Sdk::AdMediation& ads = environment->Services->Ads();
    // Held over the whole loop, so IsSubscribed on another thread does not see a half-filled list.
    std::lock_guard lock(_mutex);
    for (Platform::Sdk::AdInfoEvent* event : {&ads.Interstitial.RevenuePaid, &ads.Rewarded.RevenuePaid,
                                              &ads.Banner.RevenuePaid, &ads.MediumRectangle.RevenuePaid}) {
        // A static function is subscribed, so an impression handled during destruction does not
        // reach into this object.
        _subscriptions.emplace_back(event, event->Subscribe(&CloudImpressionHandler::OnImpression));
    }
}

void CloudImpressionHandler::OnImpression(const std::string& /*adUnit*/, const Platform::Sdk::AdInfo& info) {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    if (environment == nullptr || environment->Services == nullptr) {
        return;
    }
    Platform::Log::Info("[ImpressionHandler] start event");
    const std::string platform(Platform::Sdk::AdMediation::PLATFORM_NAME);
    environment->Services->Cloud().LogEvent("ad_impression", {{"ad_platform", platform},
                                                              {"ad_source", info.NetworkName},
                                                              {"ad_unit_name", info.AdUnitIdentifier},
                                                              {"ad_format", info.Format},
                                                              {"value", info.Revenue},
                                                              {"currency", std::string("USD")}});
    std::ostringstream line;
    line << "[ImpressionHandler] ad_impression " << platform << ' ' << info.NetworkName << ' '
         << KeyFingerprint(info.AdUnitIdentifier) << ' ' << info.Format << ' ' << info.Revenue << " USD";
    Platform::Log::Info(line.str());
}

}  // namespace Tarvo::TarvoToolKit::Runtime
