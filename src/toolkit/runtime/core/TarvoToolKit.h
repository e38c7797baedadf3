#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devutilities/Event.h"
#include "toolkit/runtime/core/ISDKInit.h"

namespace Tarvo::TarvoToolKit::Runtime {

class AdManager;
class AdsLimiter;
class AnalytycsManager;
class IInterstial;
class IRewardedAd;
class NativeRateUs;
class RemoteConfigManager;
class RemoteConfigsHandler;

// The toolkit: one process-wide instance that starts every service in a fixed order and owns the managers
// for the rest of the run. The order matters to the events observer: the mediation's start-up adds the
// advert event names and the analytics implementation the game-loop names before the ad provider, the
// limiter and the ad manager register under them.
//
// Before anything starts, the settings resource and its key list must pass what --check-assets asks of them
// (CheckSdkKeyList: they load, decrypt and hold a non-empty key for every name); if they do not, the toolkit
// stays uninitialised with one error in the engine log, the line --check-assets prints (ToolkitOffLine),
// and the SDK facade turns every call into a no-op logged at debug level. A start-up step that throws stops
// the start-up the same way.
class TarvoToolKit {
public:
    // Created on first read.
    static TarvoToolKit& Instance();
    // Keeps the first instance; a second is reported ("Toolkit Instance already exists") and dropped.
    static void SetInstance(std::unique_ptr<TarvoToolKit> toolkit);
    // Destroys the instance and what it owns; for the end of a toolkit session.
    static void DestroyInstance();

    TarvoToolKit();
    ~TarvoToolKit();
    TarvoToolKit(const TarvoToolKit&) = delete;
    TarvoToolKit& operator=(const TarvoToolKit&) = delete;

    void Initilize();
    bool wasInitialized() const { return _wasInitialized; }
    // Raised once, when start-up finishes.
    DevUtilities::Event<> Initialized;

    RemoteConfigManager* remoteConfigManager() const { return _remoteConfigManager.get(); }
    void SetRemoteConfigManager(std::unique_ptr<RemoteConfigManager> manager);
    AdManager* adManager() const { return _adManager.get(); }
    AnalytycsManager* analyticsManager() const { return _analyticsManager.get(); }
    NativeRateUs* nativeRateUs() const { return _nativeRateUs.get(); }
    AdsLimiter* adsLimiter() const { return _adsLimiter.get(); }

    // Why the last start-up did not finish; empty after a successful one.
    const std::string& StartupError() const { return _startupError; }

private:
    void RunStartup();
    void Refuse(std::string reason);

    bool _wasInitialized = false;
    std::string _startupError;

    // Declared so that everything is destroyed before what it uses: the managers first, the start-up
    // objects last.
    std::vector<std::unique_ptr<ISDKInit>> _inits;
    std::unique_ptr<RemoteConfigsHandler> _remoteConfigHandler;
    std::unique_ptr<IInterstial> _interstitialProvider;
    std::unique_ptr<IRewardedAd> _separateRewardedProvider;
    std::unique_ptr<AdsLimiter> _adsLimiter;
    std::unique_ptr<RemoteConfigManager> _remoteConfigManager;
    std::unique_ptr<AnalytycsManager> _analyticsManager;
    std::unique_ptr<NativeRateUs> _nativeRateUs;
    std::unique_ptr<AdManager> _adManager;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
