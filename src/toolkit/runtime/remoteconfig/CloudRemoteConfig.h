#pragma once

#include <memory>

#include "platform/sdk/CloudConfigService.h"
#include "toolkit/runtime/remoteconfig/CloudReadyAction.h"
#include "toolkit/runtime/remoteconfig/ITempRemoteConfig.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The cloud suite's remote configuration: fetched once per process, as soon as the suite is ready (possibly
// from the worker that found it ready), then activated. Progress goes to the engine log; the completions
// run on the main thread.
class CloudRemoteConfig final : public ITempRemoteConfig {
public:
    CloudRemoteConfig() = default;
    ~CloudRemoteConfig() override;
    CloudRemoteConfig(const CloudRemoteConfig&) = delete;
    CloudRemoteConfig& operator=(const CloudRemoteConfig&) = delete;

    void Init() override;

private:
    void Fetch();
    void OnFetchDone(Platform::Sdk::FetchTaskStatus status);

    std::unique_ptr<CloudReadyAction> _whenReady;
    // Completions come back through the dispatcher; they check this is still alive.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Tarvo::TarvoToolKit::Runtime
