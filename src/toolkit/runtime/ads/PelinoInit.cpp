/*
 * Keeps the requested banner state in a flag and logs each request; no advert SDK is called here.
 */
#include "toolkit/runtime/ads/PelinoInit.h"

#include "toolkit/runtime/core/TarvoGamesLoger.h"

namespace Tarvo::TarvoToolKit::Runtime {

void PelinoInit::ShowBanner() {
    TarvoGamesLoger::DebugLog("[Pelino] show Banner");
    _isBannerVisible = true;
}

void PelinoInit::HideBanner() {
    TarvoGamesLoger::DebugLog("[Pelino] Hide Banner");
    _isBannerVisible = false;
}

}  // namespace Tarvo::TarvoToolKit::Runtime
