#pragma once

#include <cstdint>

namespace Tarvo::TarvoToolKit::Runtime {

// The ads section of the settings asset; a field the asset leaves out keeps the default below.
struct AdsSettings {
    // Show an interstitial automatically after every won or lost level.
    bool automaticInterOnComleteLevel = false;
    // False: the dummy ad implementation serves every request.
    bool isEnabled = true;
    // True: interstitials wait for the level rule; false: for the play-time rule.
    bool useMinLevels = true;
    std::int32_t minLevelToShowAd = 2;
    std::int32_t minPlaytimeToShowAd = 120;
    // Seconds after an interstitial, and after a rewarded advert, before the next interstitial.
    std::int32_t interstitialCD_aInter = 30;
    std::int32_t interstitialCD_aRewarded = 30;
    bool AgeRestrictedUser = false;
    bool DoNotSell = true;
    bool MediatorDebbuging = false;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
