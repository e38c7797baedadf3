/*
 * Gives each test a temporary folder with data and assets, an engine on a manual clock, and a
 * toolkit session that is opened on demand. Assets are written first, OpenSession builds the
 * services and then the session on top of them, and StartToolkit initialises through the SDK
 * facade. Results are read back from the events file in the data folder and from the captured log.
 * Teardown releases these in reverse and restores the process-wide log switches.
 */
#include "ToolkitFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "toolkit/SDK.h"
#include "toolkit/runtime/core/Encryption.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"

namespace ToolkitTests {

using namespace Tarvo::TarvoToolKit::Runtime;

// Tests pick entries by position, for example index 2 for the rewarded unit and 3 for the banner,
// so the order matters.
SdkKeyPairs TestKeys() {
    return {{"MAX_SdkKey", "test-mediation-sdk-key-5d1f0c"},  {"MAX_InterKey", "test-inter-unit-91ab7e"},
            {"MAX_RewardedKey", "test-rewarded-unit-3c7d22"}, {"MAX_BannerKey", "test-banner-unit-6e04f9"},
            {"AF_SdkKey", "test-attribution-devkey-aa81"},    {"GA_GameKey", "test-analytics-gamekey-0b3c"},
            {"GA_SecretKey", "test-analytics-secret-f7e2d9"}};
}

ToolkitFixture::ToolkitFixture()
    : clock(std::make_shared<Platform::ManualWallClock>(
          *Platform::DateTime::FromParts(2026, 12, 23, 12, 0, 0))) {
    // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
    // constant.
    std::string pattern = (std::filesystem::temp_directory_path() / "swishfall-toolkit-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    dataDir = root / "data";
    assetsDir = root / "assets";
    std::filesystem::create_directories(dataDir);
    std::filesystem::create_directories(assetsDir / "sdk");
    engine.SetWallClock(clock);
    serviceOptions.DataDirectory = dataDir;
    serviceOptions.UrlOpener = urls;
    Platform::Log::SetConsoleEnabled(false);
    TarvoGamesLoger::SetRoutedToEngineLog(true);
}

ToolkitFixture::~ToolkitFixture() {
    // The session was given a plain pointer to the services, so it must be destroyed before them.
    session.reset();
    services.reset();
    TarvoGamesLoger::SetRoutedToEngineLog(false);
    Platform::Log::SetConsoleEnabled(true);
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void ToolkitFixture::WriteAssets(const std::string& adsSettingsJson, const SdkKeyPairs& keys,
                                 const std::optional<std::string>& rawKeyList) {
    std::ofstream(assetsDir / "sdk" / "sdk_keys.txt")
        << (rawKeyList ? *rawKeyList : Encryption::AESEncryption(WriteSdkKeyList(keys)));
    std::ofstream(assetsDir / "sdk" / "SdkKeySettings.json")
        << R"({"textKeys": "sdk_keys.txt", "adsSettings": )" << adsSettingsJson
        << R"(, "userConcentSettings": {"userConsentUIPrefab": "ui/UserConsent",
              "privacyPolicyLink": "https://swishfall.example/privacy"}})";
}

void ToolkitFixture::WriteDataFile(const char* name, const std::string& text) {
    std::ofstream(dataDir / name) << text;
}

void ToolkitFixture::OpenSession() {
    // Assets a test has already written are kept.
    if (!std::filesystem::exists(assetsDir / "sdk" / "SdkKeySettings.json")) {
        WriteAssets();
    }
    services = std::make_unique<Platform::Sdk::SdkServices>(engine, serviceOptions);
    session =
        std::make_unique<ToolkitSession>(ToolkitEnvironment{&store, services.get(), assetsDir, "1.2.3"});
}

void ToolkitFixture::StartToolkit() {
    // A second call keeps the open session, so it initialises the same toolkit again.
    if (!session) {
        OpenSession();
    }
    Swishfall::Services::SDK().Initialize();
}

void ToolkitFixture::StartAndLoad() {
    StartToolkit();
    RunSeconds(2.0);  // initialisation and the first loads
}

void ToolkitFixture::RunSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame at 60 per second: 3 seconds give 180.5, cut to 180
    // frames.
    engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5));
}

std::vector<Platform::DataNode> ToolkitFixture::Events() const {
    // If the file does not exist the loop never runs and the result is empty, so a run without
    // events needs no special case.
    std::ifstream in(dataDir / Platform::Sdk::EVENTS_FILE);
    std::vector<Platform::DataNode> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Platform::ParseData(line, "events"));
    }
    return lines;
}

std::vector<Platform::DataNode> ToolkitFixture::EventsOf(const std::string& source,
                                                         const std::string& type) const {
    std::vector<Platform::DataNode> matching;
    for (const auto& line : Events()) {
        if (line.String("source") == source && line.String("type") == type) {
            matching.push_back(line);
        }
    }
    return matching;
}

std::string ToolkitFixture::EventsText() const {
    std::ifstream in(dataDir / Platform::Sdk::EVENTS_FILE);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int ToolkitFixture::CountLog(const std::string& text) const {
    int count = 0;
    for (const auto& line : log->Lines()) {
        count += line.Text == text ? 1 : 0;
    }
    return count;
}

}  // namespace ToolkitTests
