#pragma once

#include "toolkit/runtime/rateus/IRateUs.h"

namespace Tarvo::TarvoToolKit::Runtime {

// A prompt that does nothing; the factory never picks it.
class PelinoRateUs final : public IRateUs {
public:
    void ShowRateUS() override {}
};

}  // namespace Tarvo::TarvoToolKit::Runtime
