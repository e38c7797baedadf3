/*
 * Starts the attribution SDK and then forwards the paid revenue of four advert formats to it. A
 * missing key or missing services log an error and return before anything is started. Each
 * subscription is kept as a pair of event and id, which the destructor uses to remove it.
 */
#include "toolkit/runtime/analytics/AttributionInit.h"

#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The pairs hold plain pointers to the mediation's events, so the mediation must still exist when
// this runs.
AttributionInit::~AttributionInit() {
    for (auto [event, id] : _subscriptions) {
        event->Unsubscribe(id);
    }
}

void AttributionInit::Initilize() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    SDKSettings* settings = SDKSettings::Instance();
    const std::string devKey = settings != nullptr ? settings->GetKey("AF_SdkKey") : std::string{};
    if (devKey.empty()) {
        TarvoGamesLoger::DebugError("Attribution SDK cannot be connected: its developer key is empty");
        return;
    }
    if (environment == nullptr || environment->Services == nullptr) {
        TarvoGamesLoger::DebugError("Attribution SDK cannot be connected: no services");
        return;
    }
    Platform::Sdk::AttributionSdk& attribution = environment->Services->Attribution();
    attribution.SetIsDebug(false);
    attribution.InitSdk(devKey, "");
    attribution.StartSdk();
    // The revenue module is started before the subscriptions below, so no revenue is logged ahead
    // of it.
    attribution.StartAdRevenue(false);

    Platform::Sdk::AdMediation& ads = environment->Services->Ads();
    // Captures the SDK by reference and nothing of this object, so the SDK has to outlive the
    // subscriptions.
    auto revenue = [&attribution](const std::string& adUnit, const Platform::Sdk::AdInfo& info) {
        Platform::Sdk::AdRevenueData data;
        data.MonetizationNetwork = info.NetworkName;
        data.Mediation = Platform::Sdk::MediationNetwork::LocalAdMediation;
        data.Currency = "USD";
        // The amount is passed on without conversion, so it has to be in US dollars already.
        data.Revenue = info.Revenue;
        attribution.LogAdRevenue(data, {{"ad_unit", adUnit},
                                        {"ad_type", info.Format},
                                        {"placement", info.Placement},
                                        {"ecpm_payload", "encrypt"}});
    };
    // The four events share one handler; the ad_type field, taken from the advert info, tells the
    // formats apart.
    for (Platform::Sdk::AdInfoEvent* event : {&ads.Interstitial.RevenuePaid, &ads.Rewarded.RevenuePaid,
                                              &ads.Banner.RevenuePaid, &ads.MediumRectangle.RevenuePaid}) {
        _subscriptions.emplace_back(event, event->Subscribe(revenue));
    }
}

}  // namespace Tarvo::TarvoToolKit::Runtime
