#pragma once

#include "platform/engine/DateTime.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The cooldown clock lives in the limiter and is not stored; this only keeps the key's name.
class AdsStaticData {
public:
    static constexpr const char* LastInterTimeKey = "LastInterTimeKey";

    // Reads as the current time; writes are ignored.
    static Platform::DateTime LastInterTime();
    static void SetLastInterTime(Platform::DateTime /*value*/) {}
};

}  // namespace Tarvo::TarvoToolKit::Runtime
