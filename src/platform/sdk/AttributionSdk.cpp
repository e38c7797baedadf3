/*
 * Writes in-app events and ad revenue to the events file, behind a chain of flags that has to be
 * climbed in order. InitSdk notes whether a developer key came, StartSdk needs that note, and
 * StartAdRevenue needs the SDK started. SendEvent and LogAdRevenue each test one flag, build an
 * EventRecord and append it; a call that comes too early is logged and dropped, not queued for
 * later.
 */
#include "platform/sdk/AttributionSdk.h"

#include "platform/engine/Log.h"
#include "platform/sdk/EventsFile.h"
#include "platform/sdk/SecretRegistry.h"

namespace Platform::Sdk {

namespace {

// Keeps the order of the pairs, and a name given twice yields two fields.
EventFields ToFields(const AttributionParameters& values) {
    EventFields fields;
    fields.reserve(values.size());
    for (const auto& [name, value] : values) {
        fields.push_back({name, value});
    }
    return fields;
}

}  // namespace

std::string_view ToCode(MediationNetwork network) {
    switch (network) {
        case MediationNetwork::LocalAdMediation:
            return "local_ad_mediation";
        case MediationNetwork::Custom:
            return "custom_mediation";
    }
    // Reached only by a number cast to the enum that matches no enumerator; it is reported as
    // custom.
    return "custom_mediation";
}

AttributionSdk::AttributionSdk(SecretRegistry& secrets, EventsFile& events)
    : _secrets(secrets), _events(events) {}

void AttributionSdk::InitSdk(std::string_view devKey, std::string_view appId) {
    _secrets.Register(devKey);
    _secrets.Register(appId);
    // Only the developer key decides whether StartSdk may succeed; an empty appId does not block
    // it.
    _hasDevKey = !devKey.empty();
}

void AttributionSdk::StartSdk() {
    if (!_hasDevKey) {
        Log::Error("Attribution: started without a developer key; nothing will be sent");
        return;
    }
    _started = true;
    Log::Debug("Attribution: started");
}

void AttributionSdk::SendEvent(std::string_view eventName, const AttributionParameters& values) {
    if (!_started) {
        Log::Warning("Attribution: event " + std::string(eventName) + " dropped, the SDK is not started");
        return;
    }
    EventRecord record{"attribution", "in_app_event", std::string(eventName), {}, ToFields(values)};
    _events.Append(record);
}

void AttributionSdk::StartAdRevenue(bool debug) {
    if (!_started) {
        Log::Warning("Attribution: the ad-revenue module needs the SDK started first");
        return;
    }
    _adRevenueStarted = true;
    _adRevenueDebug = debug;
}

void AttributionSdk::LogAdRevenue(const AdRevenueData& data,
                                  const AttributionParameters& additionalParameters) {
    // This one flag is enough, because StartAdRevenue sets it only after the SDK has started.
    if (!_adRevenueStarted) {
        Log::Warning("Attribution: ad revenue dropped, the ad-revenue module is not started");
        return;
    }
    EventRecord record;
    record.Source = "attribution";
    record.Type = "ad_revenue";
    record.Name = "ad_revenue";
    // The fixed values go to Attributes and the caller's to Fields, so an extra parameter named
    // "currency" does not replace the real currency in the record.
    record.Attributes = {{"monetization_network", data.MonetizationNetwork},
                         {"mediation_network", std::string(ToCode(data.Mediation))},
                         {"currency", data.Currency},
                         {"revenue", data.Revenue}};
    record.Fields = ToFields(additionalParameters);
    _events.Append(record);
}

}  // namespace Platform::Sdk
