#include <gtest/gtest.h>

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

TEST(UrlOpenerTest, TheOpenerIsStartedDirectlyAndAMissingOneIsReported) {
    // `true` stands in for xdg-open: it accepts the address as its argument and exits.
    DesktopUrlOpener opener("true");
    EXPECT_TRUE(opener.Open("https://swishfall.example/privacy"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));

    DesktopUrlOpener missing("swishfall-no-such-url-opener");
    EXPECT_FALSE(missing.Open("https://swishfall.example/privacy"));
}
