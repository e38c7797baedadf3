/*
 * Checks how the data directory is chosen from XDG_DATA_HOME and the home directory, first with
 * plain arguments and then through the process environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/DataDirectory.h"

using Platform::DataDirectoryFrom;

TEST(DataDirectoryTest, XdgDataHomeWinsOnlyWhenAbsolute) {
    struct Case {
        const char* XdgDataHome;
        const char* Home;
        const char* Expected;
    };
    // A null, empty or relative XDG value falls through to the home directory, and with no home
    // either the result is an empty path.
    const std::vector<Case> cases = {
        {"/data", "/home/ann", "/data/swishfall"},
        {"/data/", "/home/ann", "/data/swishfall"},
        {"", "/home/ann", "/home/ann/.local/share/swishfall"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/swishfall"},
        {nullptr, "/home/ann", "/home/ann/.local/share/swishfall"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // A std::string cannot be built from a null pointer, so unset values get a label.
        SCOPED_TRACE(std::string(c.XdgDataHome ? c.XdgDataHome : "(unset)") + " / " +
                     (c.Home ? c.Home : "(unset)"));
        EXPECT_EQ(DataDirectoryFrom(c.XdgDataHome, c.Home).lexically_normal(),
                  std::filesystem::path(c.Expected).lexically_normal());
    }
}

TEST(DataDirectoryTest, DefaultReadsTheEnvironment) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv and unsetenv can invalidate the pointer getenv returned.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("XDG_DATA_HOME", "/var/tmp/xdg", 1);
    const auto fromXdg = Platform::DefaultDataDirectory();
    unsetenv("XDG_DATA_HOME");
    const auto fromHome = Platform::DefaultDataDirectory();
    // The variable is put back before the checks, and stays unset if it was unset at the start.
    if (saved != nullptr) {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    }
    EXPECT_EQ(fromXdg, std::filesystem::path("/var/tmp/xdg/swishfall"));
    // The home directory differs between machines, so just the last name and absoluteness are
    // checked.
    EXPECT_EQ(fromHome.filename(), "swishfall");
    EXPECT_TRUE(fromHome.is_absolute()) << fromHome;
}
