/*
 * Forwards the game's ad and level analytics calls to the toolkit singleton. Initialize has to
 * come first: until the toolkit counts as initialised, Started logs the call and returns null, and
 * the call is dropped. A manager can still be null after that, in which case the call does nothing
 * and logs nothing.
 */
#include "toolkit/SDK.h"

#include "platform/engine/Log.h"
#include "toolkit/runtime/ads/AdManager.h"
#include "toolkit/runtime/analytics/AnalytycsManager.h"
#include "toolkit/runtime/core/TarvoToolKit.h"

namespace Swishfall::Services {

namespace {

using Tarvo::TarvoToolKit::Runtime::TarvoToolKit;

// The close callback every rewarded request passes: the game acts on success only.
const std::function<void()> RW_CLOSED = [] {};

// Gate for the calls that act: returns the toolkit once it is initialised, otherwise null after
// logging.
TarvoToolKit* Started(const char* call, const std::string& detail = {}) {
    TarvoToolKit& toolkit = TarvoToolKit::Instance();
    if (toolkit.wasInitialized()) {
        return &toolkit;
    }
    // A start-up that was refused has said so in one line; before any start-up, a call is a mistake.
    const Platform::LogLevel level =
        toolkit.StartupError().empty() ? Platform::LogLevel::Error : Platform::LogLevel::Debug;
    // ShowRv with placement "shop" is logged as SDK.ShowRv(shop); an empty detail leaves out the
    // brackets.
    Platform::Log::Write(level, std::string("SDK.") + call + (detail.empty() ? "" : "(" + detail + ")") +
                                    " ignored: the service toolkit is not initialised");
    return nullptr;
}

}  // namespace

void SDK::Initialize() {
    TarvoToolKit::Instance().Initilize();
}

// When the request is dropped here, onSuccess is never called, so the caller must not wait for it.
void SDK::ShowRv(const std::string& placement, std::function<void()> onSuccess) {
    if (TarvoToolKit* toolkit = Started("ShowRv", placement);
        toolkit != nullptr && toolkit->adManager() != nullptr) {
        toolkit->adManager()->ShowRewardedAd(placement, std::move(onSuccess), RW_CLOSED);
    }
}

// Asks the toolkit directly instead of through Started, so polling before start-up gives false
// without filling the log.
bool SDK::IsRvReady() {
    TarvoToolKit& toolkit = TarvoToolKit::Instance();
    return toolkit.wasInitialized() && toolkit.adManager() != nullptr &&
           toolkit.adManager()->IsRewardedVideoReady();
}

void SDK::ShowInter(const std::string& placement) {
    if (TarvoToolKit* toolkit = Started("ShowInter", placement);
        toolkit != nullptr && toolkit->adManager() != nullptr) {
        toolkit->adManager()->ShowInterstitialAd(placement);
    }
}

// The values are passed on unchecked and in the same order.
void SDK::SendLevelStart(std::int32_t levelNumber, std::int32_t cyrcleNumber, std::int32_t levelIndex,
                         const std::string& levelType) {
    if (TarvoToolKit* toolkit = Started("SendLevelStart");
        toolkit != nullptr && toolkit->analyticsManager() != nullptr) {
        toolkit->analyticsManager()->SendLevelStart(levelNumber, cyrcleNumber, levelIndex, levelType);
    }
}

// Takes no level numbers, unlike SendLevelStart.
void SDK::SendLevelCompleted() {
    if (TarvoToolKit* toolkit = Started("SendLevelCompleted");
        toolkit != nullptr && toolkit->analyticsManager() != nullptr) {
        toolkit->analyticsManager()->SendLevelCompleted();
    }
}

// A call dropped before start-up is lost; nothing here queues it for later.
void SDK::SendLevelFailed() {
    if (TarvoToolKit* toolkit = Started("SendLevelFailed");
        toolkit != nullptr && toolkit->analyticsManager() != nullptr) {
        toolkit->analyticsManager()->SendLevelFailed();
    }
}

}  // namespace Swishfall::Services
