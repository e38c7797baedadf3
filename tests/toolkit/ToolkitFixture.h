#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DataNode.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/SdkKeyList.h"
#include "toolkit/runtime/core/ToolkitSession.h"

namespace ToolkitTests {

// Opens every URL it is given into a list instead of a browser.
class RecordingUrlOpener final : public Platform::Sdk::IUrlOpener {
public:
    bool Open(std::string_view url) override {
        Opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> Opened;
};

// The service keys of the test key list; long and distinct, so that a leak of any of them is found.
Tarvo::TarvoToolKit::Runtime::SdkKeyPairs TestKeys();

// One toolkit session over the service stand-ins, on a headless engine with a manual wall clock, with its
// own data and assets folders. The toolkit logger is routed to the captured engine log.
class ToolkitFixture : public ::testing::Test {
protected:
    ToolkitFixture();
    ~ToolkitFixture() override;

    // Writes the settings asset: the ads section as given (JSON object text), the key list from `keys`
    // (or `rawKeyList` verbatim).
    void WriteAssets(const std::string& adsSettingsJson = "{}",
                     const Tarvo::TarvoToolKit::Runtime::SdkKeyPairs& keys = TestKeys(),
                     const std::optional<std::string>& rawKeyList = std::nullopt);
    void WriteDataFile(const char* name, const std::string& text);
    // Creates the services and the session; the toolkit is not started yet.
    void OpenSession();
    // Starts the toolkit through the SDK facade.
    void StartToolkit();
    // The usual: default assets, session, start-up, and frames until the adverts are loaded.
    void StartAndLoad();

    void RunSeconds(double seconds);
    void Advance(double seconds) { clock->Advance(Platform::TimeSpan::FromSeconds(seconds)); }

    std::vector<Platform::DataNode> Events() const;
    std::vector<Platform::DataNode> EventsOf(const std::string& source, const std::string& type) const;
    std::string EventsText() const;
    // Captured lines whose text is exactly `text`.
    int CountLog(const std::string& text) const;

    std::filesystem::path root;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    Platform::Engine engine;
    std::shared_ptr<Platform::ManualWallClock> clock;
    Platform::MemoryKeyValueStore store;
    Platform::Sdk::SdkServicesOptions serviceOptions;
    std::shared_ptr<RecordingUrlOpener> urls = std::make_shared<RecordingUrlOpener>();
    std::unique_ptr<Platform::Sdk::SdkServices> services;
    std::unique_ptr<Tarvo::TarvoToolKit::Runtime::ToolkitSession> session;
    std::unique_ptr<Platform::LogCapture> log = std::make_unique<Platform::LogCapture>();
};

}  // namespace ToolkitTests
