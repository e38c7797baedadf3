/*
 * Lets callers ask by advert type whether one can be shown, whatever provider answers.
 */
#pragma once

#include "toolkit/runtime/ads/AdTypes.h"

namespace Tarvo::TarvoToolKit::Runtime {

class IAdAvaliability {
public:
    virtual ~IAdAvaliability() = default;
    virtual bool IsAdAvaliable(AdTypes type) const = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
