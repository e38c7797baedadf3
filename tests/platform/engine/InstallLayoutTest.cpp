/*
 * Checks how the installed data is found from the executable's folder, and that this folder can be
 * found for the running test program.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDirectory.h"
#include "platform/engine/InstallLayout.h"

using namespace Platform;

TEST(InstallLayoutTest, TheInstalledDataSitsBesideTheExecutablesFolder) {
    PlatformTests::TempDirectory prefix;
    const std::filesystem::path bin = prefix.Path() / "bin";
    std::filesystem::create_directories(bin);
    // Not installed: no share/swishfall beside bin/.
    EXPECT_FALSE(InstalledDataDirectoryFrom(bin));

    std::filesystem::create_directories(prefix.Path() / "share" / "swishfall");
    const auto found = InstalledDataDirectoryFrom(bin);
    ASSERT_TRUE(found);
    // Compared as file system entries, so a symbolic link in the temporary path makes no
    // difference.
    EXPECT_TRUE(std::filesystem::equivalent(*found, prefix.Path() / "share" / "swishfall"));
    EXPECT_EQ(*found, found->lexically_normal()) << "no .. left in the path the game reports";

    EXPECT_FALSE(InstalledDataDirectoryFrom({}));
}

TEST(InstallLayoutTest, TheRunningExecutableIsFound) {
    const std::filesystem::path directory = ExecutableDirectory();
    ASSERT_FALSE(directory.empty());
    // Holds as long as the test program is built under the name platform_tests.
    EXPECT_TRUE(std::filesystem::exists(directory / "platform_tests")) << directory;
}
