/*
 * Records analytics events to an events file and serves remote configuration read from a local
 * JSON file. Initialize needs a game key and a secret key for this platform; it then opens the way
 * for Send, through which all events pass, and starts a timer that loads the configuration.
 * Mediation revenue events are turned into impression records by handlers that stay subscribed
 * until destruction.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "platform/engine/DataNode.h"
#include "platform/engine/Log.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/EventsFile.h"
#include "platform/sdk/SecretRegistry.h"

namespace Platform::Sdk {

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Undefined";
}

AnalyticsSdk::AnalyticsSdk(SdkDispatcher& dispatcher, SecretRegistry& secrets, EventsFile& events,
                           std::filesystem::path remoteConfigFile, double remoteConfigDelaySeconds)
    : _dispatcher(dispatcher),
      _secrets(secrets),
      _events(events),
      _remoteConfigFile(std::move(remoteConfigFile)),
      _remoteConfigDelaySeconds(remoteConfigDelaySeconds) {}

// Both the timer and the impression handlers capture `this`, so they are removed here. The tokens
// are kept with plain pointers to the mediation's events, so a subscribed mediation must outlive
// this object.
AnalyticsSdk::~AnalyticsSdk() {
    _dispatcher.Cancel(_remoteConfigTimer);
    for (auto [event, token] : _impressionTokens) {
        event->Unsubscribe(token);
    }
}

// A call that fails for lack of keys leaves _initialized false, so it can be repeated once the
// settings are filled in.
void AnalyticsSdk::Initialize() {
    if (_initialized) {
        return;
    }
    const AnalyticsPlatformEntry* entry = nullptr;
    // There is no early exit: if several entries name this platform, the last one is used.
    for (const AnalyticsPlatformEntry& candidate : _settings.Platforms) {
        if (candidate.Platform == PLATFORM) {
            entry = &candidate;
        }
    }
    if (entry == nullptr || entry->GameKey.empty() || entry->SecretKey.empty()) {
        Log::Error("Analytics: no game key and secret key for the " + std::string(PLATFORM) +
                   " platform; the SDK stays uninitialised");
        return;
    }
    _secrets.Register(entry->GameKey);
    _secrets.Register(entry->SecretKey);
    _initialized = true;
    Log::Debug("Analytics: SDK initialised, build " + _settings.Build);
    _remoteConfigTimer = _dispatcher.After(_remoteConfigDelaySeconds, [this] {
        // The timer has fired, so its id is cleared and the destructor does not cancel it.
        _remoteConfigTimer = 0;
        LoadRemoteConfigs();
    });
}

// Reads the file once, into locals first. Any rejection returns before the members are touched, so
// the defaults stay in force and RemoteConfigsUpdated is not raised.
void AnalyticsSdk::LoadRemoteConfigs() {
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as a missing file and
    // does not throw.
    if (!std::filesystem::exists(_remoteConfigFile, error)) {
        Log::Debug("Analytics: no remote configuration at " + _remoteConfigFile.string());
        return;
    }
    const std::string name = _remoteConfigFile.filename().string();
    std::string content;
    try {
        content = ReadDataFileText(_remoteConfigFile, name, MAX_REMOTE_CONFIG_BYTES);
    } catch (const DataError& e) {
        Log::Warning("Analytics: remote configuration " + std::string(e.what()) + "; ignored");
        return;
    }
    // The parser would take a NUL byte for the end of the text and accept whatever follows.
    const nlohmann::json document = content.find('\0') == std::string::npos
                                        ? nlohmann::json::parse(content, nullptr, false)
                                        : nlohmann::json(nlohmann::json::value_t::discarded);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("Analytics: remote configuration " + name + " is not a JSON object; ignored");
        return;
    }
    std::map<std::string, std::string, std::less<>> configs;
    // A document without "configs" is accepted and gives an empty set of values; only one of the
    // wrong type is refused.
    if (auto it = document.find("configs"); it != document.end()) {
        if (!it->is_object()) {
            Log::Warning("Analytics: remote configuration " + name + ": configs is not an object; ignored");
            return;
        }
        for (const auto& [key, value] : it->items()) {
            // Strings are stored without their quotes and everything else as JSON text: "red"
            // becomes red, 5 becomes 5, and [1, 2] becomes [1,2].
            configs[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    // A missing id or one that is not a string reads as empty and does not reject the file.
    auto textOf = [&document](const char* key) {
        auto it = document.find(key);
        return it != document.end() && it->is_string() ? it->get<std::string>() : std::string{};
    };
    _configs = std::move(configs);
    _abId = textOf("abId");
    _abVariantId = textOf("abVariantId");
    _remoteConfigsReady = true;
    Log::Debug("Analytics: remote configuration loaded, " + std::to_string(_configs.size()) + " values");
    // Raised last, so that handlers already see the new values, the ids and the ready flag.
    RemoteConfigsUpdated.Invoke();
}

// Until a configuration has loaded the map is empty, so the default is returned. A key present
// with an empty string gives that empty string, not the default.
std::string AnalyticsSdk::GetRemoteConfigsValueAsString(std::string_view key,
                                                        std::string_view defaultValue) const {
    auto it = _configs.find(key);
    return it != _configs.end() ? it->second : std::string(defaultValue);
}

// The single way to the events file, which is why the initialised check and the source are set
// here and not in each event method. A record sent before Initialize is dropped, not queued.
bool AnalyticsSdk::Send(EventRecord record) {
    if (!_initialized) {
        Log::Warning("Analytics: " + record.Type + " event " + record.Name +
                     " dropped, the SDK is not initialised");
        return false;
    }
    record.Source = "analytics";
    return _events.Append(record);
}

// The name joins the three parts and keeps the colons of empty ones: "world1", "level3" and ""
// give "world1:level3:". The parts are also stored separately, so a reader need not split the
// name.
void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                       std::string_view progression02, std::string_view progression03,
                                       const EventFields& customFields) {
    EventRecord record;
    record.Type = "progression";
    record.Name =
        std::string(progression01) + ":" + std::string(progression02) + ":" + std::string(progression03);
    record.Attributes = {{"status", std::string(ToString(status))},
                         {"progression01", std::string(progression01)},
                         {"progression02", std::string(progression02)},
                         {"progression03", std::string(progression03)}};
    record.Fields = customFields;
    Send(std::move(record));
}

void AnalyticsSdk::AddDesignEvent(std::string_view eventName, const EventFields& customFields) {
    EventRecord record;
    record.Type = "design";
    record.Name = std::string(eventName);
    record.Fields = customFields;
    Send(std::move(record));
}

// Only the first call subscribes, even if a later one passes another mediation. A second
// subscription would record each impression twice.
void AnalyticsSdk::SubscribeAdMediationImpressions(AdMediation& mediation) {
    if (!_impressionTokens.empty()) {
        return;
    }
    // The ad-unit id is left out of the record. With default options, a rewarded advert is
    // recorded with ad_format "REWARDED", revenue 0.025 and the placement it was shown at.
    auto handler = [this](const std::string& /*adUnit*/, const AdInfo& info) {
        EventRecord record;
        record.Type = "impression";
        record.Name = "ad_impression";
        record.Attributes = {{"ad_network", info.NetworkName},
                             {"ad_format", info.Format},
                             {"mediation", std::string(AdMediation::PLATFORM_NAME)}};
        record.Fields = {{"revenue", info.Revenue}, {"placement", info.Placement}};
        Send(std::move(record));
    };
    for (AdInfoEvent* event : {&mediation.Interstitial.RevenuePaid, &mediation.Rewarded.RevenuePaid,
                               &mediation.Banner.RevenuePaid, &mediation.MediumRectangle.RevenuePaid}) {
        _impressionTokens.emplace_back(event, event->Subscribe(handler));
    }
}

}  // namespace Platform::Sdk
