/*
 * Tells the advert formats apart in event names and availability queries.
 */
#pragma once

namespace Tarvo::TarvoToolKit::Runtime {

enum class AdTypes : int { Banner = 0, Interstitial = 1, Rewarded = 2 };

}  // namespace Tarvo::TarvoToolKit::Runtime
