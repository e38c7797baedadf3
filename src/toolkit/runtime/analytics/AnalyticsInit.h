#pragma once

#include "toolkit/runtime/core/ISDKInit.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Starts the analytics SDK with "GA_GameKey" and "GA_SecretKey" in its Android entry and lets it report
// impression-level revenue. Without both keys it reports and starts nothing; level events are still passed
// to the unstarted SDK, which drops them. (The tracking-authorisation request of an iOS build has no
// counterpart on this platform.)
class AnalyticsInit final : public ISDKInit {
public:
    void Initilize() override;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
