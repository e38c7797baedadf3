#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/DateTime.h"

namespace Platform {
class IKeyValueStore;
namespace Sdk {
class SdkServices;
}  // namespace Sdk
}  // namespace Platform

namespace Tarvo::TarvoToolKit::Runtime {

// What the toolkit reaches outside itself: the engine's key/value store, the service stand-ins, the assets
// its settings resource is loaded from, and the build number reported to analytics. The composition root
// installs it (through a ToolkitSession) before the SDK facade starts the toolkit; nothing in the toolkit
// owns these.
struct ToolkitEnvironment {
    Platform::IKeyValueStore* Store = nullptr;
    Platform::Sdk::SdkServices* Services = nullptr;
    std::filesystem::path AssetsDirectory;
    std::string BuildVersion;

    bool IsComplete() const { return Store != nullptr && Services != nullptr && !AssetsDirectory.empty(); }

    static void Install(ToolkitEnvironment environment);
    static void Clear();
    // Null when none is installed.
    static const ToolkitEnvironment* Current();

    // Now on the engine's wall clock (tests move it); the system clock when no engine is alive.
    static Platform::DateTime Now();
};

}  // namespace Tarvo::TarvoToolKit::Runtime
