#pragma once

#include <string>

#include "toolkit/runtime/ads/AdActionsEnum.h"
#include "toolkit/runtime/ads/AdTypes.h"
#include "toolkit/runtime/events/GameLoopEnum.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Event names are enumeration value names: "Start", or an advert type directly followed by an action,
// "InterstitialHiden".
class AdEventsNameCreator {
public:
    static std::string GetName(AdTypes adType, AdActionsEnum action);
    static std::string GetName(GameLoopEnum gameLoopAction);
};

}  // namespace Tarvo::TarvoToolKit::Runtime
