// Remote configuration values, the way the toolkit gets them: the input is the cloud service's file,
// fetched and activated on the engine's frames, then every value in it is read through each typed getter.
// The same bytes are also a default value, so the getters see raw text that JSON would have escaped.
#include <unistd.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/TextParsing.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"
#include "toolkit/runtime/remoteconfig/RemoteConfigManager.h"

namespace {

using Platform::Sdk::CloudConfigService;
using Tarvo::TarvoToolKit::Runtime::RemoteConfigManager;

// A headless engine with the service stand-ins and the toolkit's environment, made once for the whole
// run.
struct World {
    std::filesystem::path dataDir;
    Platform::Engine engine;
    Platform::MemoryKeyValueStore store;
    std::unique_ptr<Platform::Sdk::SdkServices> services;
    std::unique_ptr<RemoteConfigManager> manager;

    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "swishfall-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dataDir = pattern;
        Platform::Log::SetConsoleEnabled(false);
        Platform::Sdk::SdkServicesOptions options;
        options.DataDirectory = dataDir;
        options.Cloud.FetchDelaySeconds = 0.0;
        services = std::make_unique<Platform::Sdk::SdkServices>(engine, options);
        Tarvo::TarvoToolKit::Runtime::ToolkitEnvironment::Install({&store, services.get(), dataDir, "fuzz"});
        manager = std::make_unique<RemoteConfigManager>(nullptr);
    }
    ~World() {
        manager.reset();
        Tarvo::TarvoToolKit::Runtime::ToolkitEnvironment::Clear();
        services.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    CloudConfigService& Service() { return services->Cloud().RemoteConfig(); }

    // Serves `text` as the remote file; true when the service took it.
    bool FetchAndActivate(const std::string& text) {
        {
            std::ofstream file(dataDir / Platform::Sdk::CLOUD_REMOTE_CONFIG_FILE,
                               std::ios::binary | std::ios::trunc);
            file << text;
        }
        bool fetched = false;
        Service().FetchAsync(Platform::TimeSpan{0}, [&](Platform::Sdk::FetchTaskStatus) { fetched = true; });
        RunUntil(fetched);
        if (Service().Info().LastStatus != Platform::Sdk::LastFetchStatus::Success) {
            return false;
        }
        bool activated = false;
        Service().ActivateAsync([&](bool) { activated = true; });
        RunUntil(activated);
        return true;
    }

    // The service answers within a few frames.
    void RunUntil(const bool& done) {
        for (int frame = 0; frame < 10 && !done; ++frame) {
            engine.RunFrames(1);
        }
        if (!done) {
            std::abort();
        }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void ReadEveryWay(const RemoteConfigManager& manager, const std::string& id) {
    (void)manager.TryGetValue<std::int32_t>(id, 1);
    Require(std::isfinite(manager.TryGetValue<float>(id, 1.5F)));
    const std::string text = manager.TryGetValue<std::string>(id, "default");
    (void)manager.TryGetValue<bool>(id, true);
    (void)manager.TryGetValue<std::int64_t>(id, 7);
    Require(std::isfinite(manager.TryGetValue<double>(id, 2.5)));
    // How the ads limiter reads its remote numbers.
    (void)Tarvo::TarvoToolKit::Runtime::TryParseInt32(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = TheWorld();
    const std::string input(reinterpret_cast<const char*>(data), size);
    world.Service().SetDefaults({{"raw", input}});
    // A file the service refuses leaves the last values active: then an empty one clears them, so that
    // every input is read on its own.
    if (!world.FetchAndActivate(input)) {
        Require(world.FetchAndActivate("{}"));
    }

    ReadEveryWay(*world.manager, "raw");
    ReadEveryWay(*world.manager, "absent");
    const nlohmann::json document = nlohmann::json::parse(input, nullptr, false);
    if (document.is_object()) {
        for (const auto& [key, value] : document.items()) {
            ReadEveryWay(*world.manager, key);
        }
    }
    return 0;
}
