#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/sdk/StoreReview.h"
#include "toolkit/runtime/rateus/IRateUs.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Asks the store for its in-app review dialog: a flow over the following frames that requests a review
// token, then launches the dialog with it, checking once per frame. Errors are reported through the
// toolkit logger and end the flow; the game is never told. Each call starts its own flow.
class StoreRateUs final : public IRateUs {
public:
    StoreRateUs();
    ~StoreRateUs() override;
    StoreRateUs(const StoreRateUs&) = delete;
    StoreRateUs& operator=(const StoreRateUs&) = delete;

    void ShowRateUS() override;
    int RunningFlows() const;

private:
    Platform::Routine ReviewFlow();

    Platform::Sdk::StoreReview* _reviewManager = nullptr;
    std::optional<Platform::Sdk::ReviewInfo> _playReviewInfo;
    std::vector<Platform::RoutineHandle> _flows;
};

}  // namespace Tarvo::TarvoToolKit::Runtime
