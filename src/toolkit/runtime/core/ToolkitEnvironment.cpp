#include "toolkit/runtime/core/ToolkitEnvironment.h"

#include <atomic>
#include <memory>

#include "platform/engine/Engine.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {
// Read from the cloud worker too, so it is swapped whole.
std::atomic<std::shared_ptr<const ToolkitEnvironment>> g_environment;
}  // namespace

void ToolkitEnvironment::Install(ToolkitEnvironment environment) {
    g_environment.store(std::make_shared<const ToolkitEnvironment>(std::move(environment)));
}

void ToolkitEnvironment::Clear() {
    g_environment.store(nullptr);
}

const ToolkitEnvironment* ToolkitEnvironment::Current() {
    // The installed object lives until Clear, which the session calls after every user has gone.
    return g_environment.load().get();
}

Platform::DateTime ToolkitEnvironment::Now() {
    if (Platform::Engine* engine = Platform::Engine::TryCurrent()) {
        return engine->WallClock().Now();
    }
    return Platform::SystemWallClock{}.Now();
}

}  // namespace Tarvo::TarvoToolKit::Runtime
