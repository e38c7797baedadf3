#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/EventRecord.h"

namespace Platform::Sdk {

class EventsFile;
class SecretRegistry;

// Mediation platforms the ad-revenue module knows by code.
enum class MediationNetwork : int { LocalAdMediation, Custom };
std::string_view ToCode(MediationNetwork network);

struct AdRevenueData {
    std::string MonetizationNetwork;
    MediationNetwork Mediation = MediationNetwork::Custom;
    std::string Currency;
    double Revenue = 0.0;
};

using AttributionParameters = std::vector<std::pair<std::string, std::string>>;

// The attribution service with its ad-revenue module, on this machine: in-app events and ad revenue go to
// the events file with the source "attribution". It must be initialised with a developer key and started;
// the ad-revenue module must be started too. What arrives before that is dropped with a warning.
// Main thread only.
class AttributionSdk {
public:
    AttributionSdk(SecretRegistry& secrets, EventsFile& events);

    void SetIsDebug(bool debug) { _debug = debug; }
    bool IsDebug() const { return _debug; }
    void InitSdk(std::string_view devKey, std::string_view appId);
    void StartSdk();
    bool IsStarted() const { return _started; }

    void SendEvent(std::string_view eventName, const AttributionParameters& values);

    void StartAdRevenue(bool debug);
    bool IsAdRevenueStarted() const { return _adRevenueStarted; }
    bool IsAdRevenueDebug() const { return _adRevenueDebug; }
    void LogAdRevenue(const AdRevenueData& data, const AttributionParameters& additionalParameters);

private:
    SecretRegistry& _secrets;
    EventsFile& _events;
    bool _debug = false;
    bool _hasDevKey = false;
    bool _started = false;
    bool _adRevenueStarted = false;
    bool _adRevenueDebug = false;
};

}  // namespace Platform::Sdk
