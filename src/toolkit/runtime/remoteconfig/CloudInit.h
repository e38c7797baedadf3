#pragma once

#include "devutilities/Event.h"
#include "toolkit/runtime/core/ISDKInit.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Starts the cloud suite: its dependency check completes on a worker thread, and there, when the suite is
// available, IsInited turns true and OnInitComplete is raised; its subscribers run on that thread. Any other
// status is logged and the suite stays unready for the process.
class CloudInit final : public ISDKInit {
public:
    static bool IsInited();
    static DevUtilities::Event<> OnInitComplete;

    void Initilize() override;

    // Back to "not started" for the next toolkit session; the session calls it once the workers are done.
    static void ResetForNewSession();
};

}  // namespace Tarvo::TarvoToolKit::Runtime
