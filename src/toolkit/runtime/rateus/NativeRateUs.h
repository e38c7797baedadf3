#pragma once

#include <memory>

#include "toolkit/runtime/rateus/IRateUs.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The store's review prompt as the toolkit exposes it; no game screen calls it in this configuration.
class NativeRateUs {
public:
    explicit NativeRateUs(std::unique_ptr<IRateUs> rateUsImplementation)
        : _rateUsImplementation(std::move(rateUsImplementation)) {}

    void ShowRateUs() {
        if (_rateUsImplementation) {
            _rateUsImplementation->ShowRateUS();
        }
    }

private:
    std::unique_ptr<IRateUs> _rateUsImplementation;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
