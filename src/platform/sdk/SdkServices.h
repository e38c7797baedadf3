#pragma once

#include <filesystem>
#include <memory>

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/CloudSuite.h"
#include "platform/sdk/EventsFile.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SecretRegistry.h"
#include "platform/sdk/StoreReview.h"
#include "platform/sdk/TimedAdPresenter.h"
#include "platform/sdk/UrlOpener.h"

namespace Platform {
class Engine;
}

namespace Platform::Sdk {

struct SdkServicesOptions {
    // Where the events file and the remote configuration files live; required (a relative path would
    // put them in the working directory).
    std::filesystem::path DataDirectory;
    AdMediationOptions Ads;
    // Seconds a headless full-screen advert runs before it counts as watched.
    double HeadlessAdSeconds = TimedAdPresenter::DEFAULT_SECONDS;
    // Real seconds from the analytics SDK's start to its remote configuration.
    double AnalyticsRemoteConfigDelaySeconds = 0.5;
    CloudSuiteOptions Cloud;
    StoreReviewOptions Review;
    // Null: the desktop's URL opener.
    std::shared_ptr<IUrlOpener> UrlOpener;
};

// Every service stand-in of one run, created together by the composition root after the engine and
// destroyed before it. Files in the data directory:
inline constexpr const char* EVENTS_FILE = "sdk_events.jsonl";
inline constexpr const char* ANALYTICS_REMOTE_CONFIG_FILE = "analytics_remote_config.json";
inline constexpr const char* CLOUD_REMOTE_CONFIG_FILE = "cloud_remote_config.json";

class SdkServices {
public:
    SdkServices(Engine& engine, const SdkServicesOptions& options);
    ~SdkServices();
    SdkServices(const SdkServices&) = delete;
    SdkServices& operator=(const SdkServices&) = delete;

    SdkDispatcher& Dispatcher() { return _dispatcher; }
    SecretRegistry& Secrets() { return _secrets; }
    EventsFile& Events() { return _events; }
    AdMediation& Ads() { return _ads; }
    AnalyticsSdk& Analytics() { return _analytics; }
    AttributionSdk& Attribution() { return _attribution; }
    CloudSuite& Cloud() { return _cloud; }
    StoreReview& Review() { return _review; }
    IUrlOpener& Urls() { return *_urlOpener; }
    // The headless presenter, which the window replaces through Ads().SetPresenter.
    const std::shared_ptr<TimedAdPresenter>& HeadlessPresenter() const { return _headlessPresenter; }

private:
    // Declared in dependency order: each is destroyed before what it uses.
    SdkDispatcher _dispatcher;
    SecretRegistry _secrets;
    EventsFile _events;
    std::shared_ptr<TimedAdPresenter> _headlessPresenter;
    AdMediation _ads;
    AnalyticsSdk _analytics;
    AttributionSdk _attribution;
    CloudSuite _cloud;
    StoreReview _review;
    std::shared_ptr<IUrlOpener> _urlOpener;
};

}  // namespace Platform::Sdk
