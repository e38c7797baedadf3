#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/EventRecord.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SdkEvent.h"

namespace Platform::Sdk {

class EventsFile;
class SecretRegistry;

enum class ProgressionStatus : int { Start, Complete, Fail };
std::string_view ToString(ProgressionStatus status);

// The keys of one platform entry of the analytics settings.
struct AnalyticsPlatformEntry {
    std::string Platform;
    std::string GameKey;
    std::string SecretKey;
};

struct AnalyticsSettings {
    bool UseManualSessionHandling = true;
    std::string Build;
    std::vector<AnalyticsPlatformEntry> Platforms;
};

// The analytics service, on this machine. Progression and design events with custom fields go to the
// events file (source "analytics") once the SDK is initialised with the keys of its platform entry; events
// before that are dropped with a warning, as the real service drops them. Shortly after initialisation it
// loads its remote configuration from a JSON file in the data directory:
//   {"configs": {"inters_cd": "45", ...}, "abId": "...", "abVariantId": "..."}
// (numbers and booleans in "configs" read as their JSON text) and raises RemoteConfigsUpdated; a missing
// file is "nothing from the server" and raises nothing. Main thread only.
class AnalyticsSdk {
public:
    // The entry this platform reads its keys from: the game is built as an Android title.
    static constexpr std::string_view PLATFORM = "Android";
    // Remote configuration larger than this is refused.
    static constexpr std::uintmax_t MAX_REMOTE_CONFIG_BYTES = 1U << 20U;

    AnalyticsSdk(SdkDispatcher& dispatcher, SecretRegistry& secrets, EventsFile& events,
                 std::filesystem::path remoteConfigFile, double remoteConfigDelaySeconds);
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    AnalyticsSettings& Settings() { return _settings; }

    // Needs the keys of the PLATFORM entry; without them it reports an error and stays uninitialised.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02, std::string_view progression03,
                             const EventFields& customFields);
    void AddDesignEvent(std::string_view eventName, const EventFields& customFields);

    bool IsRemoteConfigsReady() const { return _remoteConfigsReady; }
    std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const;
    std::string GetABTestingId() const { return _abId; }
    std::string GetABTestingVariantId() const { return _abVariantId; }
    SdkEvent<> RemoteConfigsUpdated;

    // From now on every revenue the mediation reports is also sent as an impression event.
    void SubscribeAdMediationImpressions(AdMediation& mediation);

    const std::filesystem::path& RemoteConfigFile() const { return _remoteConfigFile; }

private:
    void LoadRemoteConfigs();
    bool Send(EventRecord record);

    SdkDispatcher& _dispatcher;
    SecretRegistry& _secrets;
    EventsFile& _events;
    std::filesystem::path _remoteConfigFile;
    double _remoteConfigDelaySeconds;
    AnalyticsSettings _settings;
    bool _initialized = false;
    bool _remoteConfigsReady = false;
    std::map<std::string, std::string, std::less<>> _configs;
    std::string _abId;
    std::string _abVariantId;
    // The mediation outlives this service.
    std::vector<std::pair<AdInfoEvent*, AdInfoEvent::Id>> _impressionTokens;
    SdkDispatcher::TimerId _remoteConfigTimer = 0;
};

}  // namespace Platform::Sdk
