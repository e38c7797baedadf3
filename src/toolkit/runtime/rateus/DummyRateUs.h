#pragma once

#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/rateus/IRateUs.h"

namespace Tarvo::TarvoToolKit::Runtime {

// A prompt that is only logged; the factory never picks it.
class DummyRateUs final : public IRateUs {
public:
    void ShowRateUS() override { TarvoGamesLoger::DebugLog("Tried to show Rate us via dummy"); }
};

}  // namespace Tarvo::TarvoToolKit::Runtime
