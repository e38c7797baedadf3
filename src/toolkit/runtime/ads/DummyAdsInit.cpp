/*
 * Logs start-up and banner calls, and keeps a flag so that the visibility query reflects the last
 * show or hide.
 */
#include "toolkit/runtime/ads/DummyAdsInit.h"

#include "toolkit/runtime/core/TarvoGamesLoger.h"

namespace Tarvo::TarvoToolKit::Runtime {

void DummyAdsInit::Initilize() {
    TarvoGamesLoger::DebugLog("Dummy Ads Initilized");
}

void DummyAdsInit::ShowBanner() {
    TarvoGamesLoger::DebugLog("Dummy Ads ShowBanner");
    _isBannerVisible = true;
}

void DummyAdsInit::HideBanner() {
    TarvoGamesLoger::DebugLog("Dummy Ads HideBanner");
    _isBannerVisible = false;
}

}  // namespace Tarvo::TarvoToolKit::Runtime
