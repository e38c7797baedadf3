/*
 * Runs the store review as a routine on the engine's scheduler and keeps a handle for each flow it
 * starts. ShowRateUS starts ReviewFlow, which waits for the request, keeps the token in
 * _playReviewInfo, launches the dialog with it and waits again. The flows work on this object's
 * members, so the destructor stops those still listed.
 */
#include "toolkit/runtime/rateus/StoreRateUs.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The service is looked up once, here. An object built before the environment has its services
// keeps a null pointer and refuses every ShowRateUS call.
StoreRateUs::StoreRateUs() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    if (environment != nullptr && environment->Services != nullptr) {
        _reviewManager = &environment->Services->Review();
    }
}

StoreRateUs::~StoreRateUs() {
    // A resumed flow would touch members that are gone, so each is stopped first. Without a
    // current engine there is no scheduler left to ask.
    if (Platform::Engine* engine = Platform::Engine::TryCurrent()) {
        for (Platform::RoutineHandle flow : _flows) {
            engine->Routines().Stop(flow);
        }
    }
}

void StoreRateUs::ShowRateUS() {
    Platform::Engine* engine = Platform::Engine::TryCurrent();
    if (engine == nullptr || _reviewManager == nullptr) {
        TarvoGamesLoger::DebugError("Rate us dialog could not be shown: no store review service");
        return;
    }
    // Handles of ended flows are dropped only here, which keeps the list from growing with every
    // call. With two ended flows and one running, three handles shrink to one, and the new flow
    // makes two.
    std::erase_if(_flows,
                  [engine](Platform::RoutineHandle flow) { return !engine->Routines().IsRunning(flow); });
    _flows.push_back(engine->Routines().Start(ReviewFlow()));
}

// Asks the scheduler about each handle instead of returning the list's size, because ended flows
// stay listed until the next ShowRateUS.
int StoreRateUs::RunningFlows() const {
    Platform::Engine* engine = Platform::Engine::TryCurrent();
    if (engine == nullptr) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(_flows.begin(), _flows.end(),
                      [engine](Platform::RoutineHandle flow) { return engine->Routines().IsRunning(flow); }));
}

Platform::Routine StoreRateUs::ReviewFlow() {
    // The waits are named locals: they live in the frame for the whole wait. A failure thrown in here
    // ends the routine (the scheduler logs it) and never reaches the caller of ShowRateUS.
    const std::shared_ptr<const Platform::Sdk::ReviewOperation> request = _reviewManager->RequestReviewFlow();
    // The predicate holds its own share of the operation, so the object it polls lives as long as
    // the wait.
    Platform::WaitUntil requestDone([request] { return request->IsDone; });
    co_await requestDone;
    // A request without an error but also without a token counts as failed, because the launch
    // below dereferences the token.
    if (request->Error != Platform::Sdk::ReviewErrorCode::NoError || !request->Info) {
        TarvoGamesLoger::DebugError("Rate us dialog could not be shown: " +
                                    std::string(Platform::Sdk::ToString(request->Error)));
        co_return;
    }
    // No wait separates storing the token from launching with it, so an overlapping flow, which
    // writes the same member, cannot replace it in between.
    _playReviewInfo = request->Info;
    const std::shared_ptr<const Platform::Sdk::ReviewOperation> launch =
        _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    Platform::WaitUntil launchDone([launch] { return launch->IsDone; });
    co_await launchDone;
    _playReviewInfo.reset();
    if (launch->Error != Platform::Sdk::ReviewErrorCode::NoError) {
        TarvoGamesLoger::DebugError("Review could not be sent: " +
                                    std::string(Platform::Sdk::ToString(launch->Error)));
    }
}

}  // namespace Tarvo::TarvoToolKit::Runtime
