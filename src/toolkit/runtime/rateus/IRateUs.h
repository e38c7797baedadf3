/*
 * A one-call interface that lets a rating prompt be swapped without changing its caller;
 * NativeRateUs deletes implementations through it, hence the virtual destructor.
 */
#pragma once

namespace Tarvo::TarvoToolKit::Runtime {

class IRateUs {
public:
    virtual ~IRateUs() = default;
    virtual void ShowRateUS() = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
