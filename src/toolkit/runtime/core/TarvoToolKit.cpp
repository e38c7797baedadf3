/*
 * Holds the single toolkit and brings it up in stages: environment, settings, key list, then the
 * services and managers. Initilize decides whether start-up may proceed, RunStartup builds the
 * objects, and Refuse records why it did not. The start-up objects and providers are owned by the
 * toolkit and lent to the managers as raw pointers, so the managers must not outlive them. The
 * settings are needed only while starting and are released once the Initialized handlers have run.
 */
#include "toolkit/runtime/core/TarvoToolKit.h"

#include <exception>

#include "platform/engine/Log.h"
#include "toolkit/runtime/ads/AdManager.h"
#include "toolkit/runtime/ads/AdsLimiter.h"
#include "toolkit/runtime/ads/IBannerAd.h"
#include "toolkit/runtime/ads/IInterstial.h"
#include "toolkit/runtime/ads/IRewardedAd.h"
#include "toolkit/runtime/analytics/AnalytycsManager.h"
#include "toolkit/runtime/analytics/AttributionDesignEvents.h"
#include "toolkit/runtime/core/ImplementationsFactory.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/SdkAssetsCheck.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"
#include "toolkit/runtime/rateus/NativeRateUs.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigManager.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigsHandler.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

// A function-local static is built on first use, so the slot is ready even if another static's
// initialiser asks for the toolkit.
std::unique_ptr<TarvoToolKit>& Stored() {
    static std::unique_ptr<TarvoToolKit> toolkit;
    return toolkit;
}

}  // namespace

TarvoToolKit& TarvoToolKit::Instance() {
    auto& stored = Stored();
    if (!stored) {
        stored = std::make_unique<TarvoToolKit>();
    }
    return *stored;
}

void TarvoToolKit::SetInstance(std::unique_ptr<TarvoToolKit> toolkit) {
    auto& stored = Stored();
    if (stored) {
        TarvoGamesLoger::DebugError("Toolkit Instance already exists");
        return;
    }
    stored = std::move(toolkit);
}

void TarvoToolKit::DestroyInstance() {
    // Moved out first, so code running in the destructors sees no instance instead of a half-gone one.
    std::unique_ptr<TarvoToolKit> toolkit = std::move(Stored());
    toolkit.reset();
}

// Defined here, where the managers are complete types; the header only forward-declares them, and
// a unique_ptr can't destroy an incomplete type.
TarvoToolKit::TarvoToolKit() = default;
TarvoToolKit::~TarvoToolKit() = default;

void TarvoToolKit::SetRemoteConfigManager(std::unique_ptr<RemoteConfigManager> manager) {
    _remoteConfigManager = std::move(manager);
}

// Leaves `_wasInitialized` false and keeps the bare reason for StartupError, while the log gets
// the longer line built from it.
void TarvoToolKit::Refuse(std::string reason) {
    _startupError = std::move(reason);
    Platform::Log::Error(ToolkitOffLine(_startupError));
}

void TarvoToolKit::Initilize() {
    if (Instance()._wasInitialized) {
        TarvoGamesLoger::DebugError("TarvoToolKit was already initialized");
        return;
    }
    // `_inits` is filled only by RunStartup. A refusal by one of the checks below leaves it empty,
    // so Initilize may be called again once the cause is gone.
    if (!_inits.empty()) {
        // A start-up that stopped half-way has added its events; running it again would only be refused.
        Platform::Log::Error("Service toolkit not started: an earlier start-up stopped part-way (" +
                             _startupError + ")");
        return;
    }
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    if (environment == nullptr || !environment->IsComplete()) {
        Refuse("no toolkit environment (store, services and assets) is installed");
        return;
    }
    // The same checks as --check-assets, so that the two agree: any problem leaves the toolkit off.
    std::string error;
    SDKSettings* settings = SDKSettings::TryInstance(error);
    if (settings == nullptr) {
        Refuse(error);
        return;
    }
    if (const std::vector<std::string> problems = CheckSdkKeyList(*settings); !problems.empty()) {
        // Only the first problem is kept, so absent keys hide blank ones here, although
        // CheckSdkKeyList returns both.
        Refuse(problems.front());
        SDKSettings::SetInstance(nullptr);
        return;
    }
    try {
        RunStartup();
    } catch (const std::exception& e) {
        Refuse(std::string("a start-up step failed: ") + e.what());
        return;
    }
    // Drops the reason left by an earlier refused attempt.
    _startupError.clear();
    // Set before the event is raised, so handlers see wasInitialized() as true and a nested
    // Initilize call stops at the first check.
    _wasInitialized = true;
    if (Initialized.HasHandlers()) {
        Initialized.Invoke();
    }
    // Comes last because start-up steps and Initialized handlers may still ask for the settings.
    SDKSettings::SetInstance(nullptr);
}

void TarvoToolKit::RunStartup() {
    // Stored in the member before any step runs, so a step that throws leaves it non-empty and
    // Initilize can tell that start-up stopped part-way.
    _inits = ImplementationsFactory::CreateSDKinits();
    for (const auto& init : _inits) {
        init->Initilize();
    }
    _remoteConfigHandler = ImplementationsFactory::GetRemoteConfigHandler();
    _interstitialProvider = ImplementationsFactory::CreateInterstitialImplementation(nullptr);

    // The banner is one of the start-up objects rather than a provider of its own. The first that
    // implements IBannerAd wins, `_inits` keeps ownership, and the pointer stays null if none
    // does.
    IBannerAd* banner = nullptr;
    for (const auto& init : _inits) {
        if (auto* candidate = dynamic_cast<IBannerAd*>(init.get())) {
            banner = candidate;
            break;
        }
    }
    // One object serves interstitials and rewarded adverts.
    IRewardedAd* rewarded = dynamic_cast<IRewardedAd*>(_interstitialProvider.get());
    // The cast yields null when the provider lacks the rewarded interface or is itself null; only
    // then is a second provider made and owned separately.
    if (rewarded == nullptr) {
        _separateRewardedProvider = ImplementationsFactory::CreateRewardedImplementation(nullptr);
        rewarded = _separateRewardedProvider.get();
    }

    std::unique_ptr<IAnalytics> analytics =
        ImplementationsFactory::CreateAnalyticEventsImplementation(nullptr);
    std::unique_ptr<IDesignEvent> designEvents = std::make_unique<AttributionDesignEvents>();
    std::unique_ptr<IRateUs> rateUs = ImplementationsFactory::CreateRateUsImplementation();
    std::unique_ptr<ITempRemoteConfig> remoteConfig =
        ImplementationsFactory::CreateRemoteConfigImplementation();

    _adsLimiter = std::make_unique<AdsLimiter>(_remoteConfigHandler.get());
    _remoteConfigManager = std::make_unique<RemoteConfigManager>(std::move(remoteConfig));
    // All four arguments are borrowed. Their owners are members declared before `_adManager`,
    // which is therefore destroyed first; keep that order when adding members.
    _adManager =
        std::make_unique<AdManager>(_interstitialProvider.get(), rewarded, _adsLimiter.get(), banner);
    _analyticsManager = std::make_unique<AnalytycsManager>(std::move(analytics), std::move(designEvents));
    _nativeRateUs = std::make_unique<NativeRateUs>(std::move(rateUs));
}

}  // namespace Tarvo::TarvoToolKit::Runtime
