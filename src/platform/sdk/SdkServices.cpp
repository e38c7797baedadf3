/*
 * Builds the service objects around one dispatcher, one secret registry and one events file, and
 * finishes cloud work before they are destroyed.
 */
#include "platform/sdk/SdkServices.h"

#include "platform/engine/Engine.h"

namespace Platform::Sdk {

// Members are constructed in the order the class declares them, whatever this list says, so the
// shared ones must be declared before their users. The clock captures the engine by reference, so
// the engine must outlive it.
SdkServices::SdkServices(Engine& engine, const SdkServicesOptions& options)
    : _dispatcher(engine),
      _events(
          options.DataDirectory / EVENTS_FILE, [&engine] { return engine.WallClock().Now(); }, _secrets),
      _headlessPresenter(std::make_shared<TimedAdPresenter>(_dispatcher, options.HeadlessAdSeconds)),
      _ads(_dispatcher, _secrets, options.Ads, _headlessPresenter),
      _analytics(_dispatcher, _secrets, _events, options.DataDirectory / ANALYTICS_REMOTE_CONFIG_FILE,
                 options.AnalyticsRemoteConfigDelaySeconds),
      _attribution(_secrets, _events),
      _cloud(_dispatcher, _events, options.DataDirectory / CLOUD_REMOTE_CONFIG_FILE, options.Cloud),
      _review(_dispatcher, options.Review),
      _urlOpener(options.UrlOpener ? options.UrlOpener : std::make_shared<DesktopUrlOpener>()) {}

SdkServices::~SdkServices() {
    // Worker completions may still reach the other services, so they finish while those are alive.
    _cloud.FinishPendingWork();
}

}  // namespace Platform::Sdk
