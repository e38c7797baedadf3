#pragma once

#include "toolkit/runtime/rateus/IRateUs.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The iOS prompt has no counterpart here; the factory never picks it.
class IOSRateUs final : public IRateUs {
public:
    void ShowRateUS() override {}
};

}  // namespace Tarvo::TarvoToolKit::Runtime
