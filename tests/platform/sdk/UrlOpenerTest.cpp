#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/TempDirectory.h"
#include "platform/sdk/UrlOpener.h"

using namespace Platform::Sdk;

TEST(UrlOpenerTest, OnlyPlainHttpAndHttpsAddressesAreOpened) {
    const std::pair<std::string, bool> cases[] = {
        {"https://swishfall.example/privacy", true},
        {"http://example.org", true},
        {"HTTPS://example.org/a?b=c#d", true},
        {"https://example.org:8443/x", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user:pass@example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"https://example.org/\xc3\xa9", false},
        {"", false},
        {"https://example.org/" + std::string(MAX_URL_LENGTH, 'a'), false},
    };
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(IsOpenableUrl(url), openable) << url;
    }
}

namespace {

// Puts a stand-in for xdg-open first on PATH for the test's life: it writes how many arguments it got and
// each of them, one a line, to `args`.
class FakeDesktopOpener {
public:
    FakeDesktopOpener() {
        const char* saved = std::getenv("PATH");
        _savedPath = saved != nullptr ? saved : "";
        const std::filesystem::path script = _dir.Path() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << Args().string()
                              << ".tmp\"\nmv \"" << Args().string() << ".tmp\" \"" << Args().string()
                              << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms(0755));
        setenv("PATH", (_dir.Path().string() + ":/usr/bin:/bin").c_str(), 1);
    }
    ~FakeDesktopOpener() { setenv("PATH", _savedPath.c_str(), 1); }
    FakeDesktopOpener(const FakeDesktopOpener&) = delete;
    FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

    std::filesystem::path Args() const { return _dir.Path() / "args"; }
    // What the opener was given, waiting up to `seconds` for it to have run.
    std::string Received(double seconds = 0.0) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!std::filesystem::exists(Args()) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(Args());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    PlatformTests::TempDirectory _dir;
    std::string _savedPath;
};

}  // namespace

TEST(UrlOpenerTest, TheAddressIsTheDesktopOpenersOneArgumentAndTheGameDoesNotWait) {
    FakeDesktopOpener opener;
    // The opener runs on its own: the call returns before it has (SDL does not wait for it).
    EXPECT_TRUE(DesktopUrlOpener().Open("https://swishfall.example/privacy?a=1&b=$HOME;x"));
    EXPECT_EQ(opener.Received(10.0), "1\nhttps://swishfall.example/privacy?a=1&b=$HOME;x\n");
}

TEST(UrlOpenerTest, ARefusedAddressNeverReachesTheOpener) {
    FakeDesktopOpener opener;
    Platform::LogCapture log;
    for (const char* url : {"file:///etc/passwd", "--help", "https://example.org/a b"}) {
        EXPECT_FALSE(DesktopUrlOpener().Open(url)) << url;
    }
    EXPECT_TRUE(log.Contains("Refused to open")) << log.Joined();
    EXPECT_FALSE(std::filesystem::exists(opener.Args()));
}
