/*
 * Answers each call with the toolkit's present time, so time measured from it stays near zero.
 */
#include "toolkit/runtime/ads/AdsStaticData.h"

#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

Platform::DateTime AdsStaticData::LastInterTime() {
    return ToolkitEnvironment::Now();
}

}  // namespace Tarvo::TarvoToolKit::Runtime
