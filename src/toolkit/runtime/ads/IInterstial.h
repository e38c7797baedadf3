/*
 * Contract for showing an interstitial at a placement; no result comes back.
 */
#pragma once

#include <string>

namespace Tarvo::TarvoToolKit::Runtime {

class IInterstial {
public:
    virtual ~IInterstial() = default;
    virtual void ShowInterstitial(const std::string& placementID) = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
