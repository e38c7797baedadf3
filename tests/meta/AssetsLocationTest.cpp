#include <gtest/gtest.h>

#include <filesystem>

#include "meta/assets/AssetCatalog.h"

using Swishfall::Meta::AssetsDirectoryFrom;

// An installed game reads its own data first, whatever the environment says; an uninstalled build reads
// $SWISHFALL_ASSETS, else the source tree it was built from.
TEST(AssetsLocationTest, InstalledThenEnvironmentThenBuildTree) {
    const std::filesystem::path installed = "/usr/share/swishfall";
    const std::filesystem::path buildTree = "/src/swishfall/assets";
    EXPECT_EQ(AssetsDirectoryFrom(installed, "/elsewhere", buildTree), installed);
    EXPECT_EQ(AssetsDirectoryFrom(std::nullopt, "/elsewhere", buildTree), "/elsewhere");
    EXPECT_EQ(AssetsDirectoryFrom(std::nullopt, "", buildTree), buildTree);
    EXPECT_EQ(AssetsDirectoryFrom(std::nullopt, nullptr, buildTree), buildTree);
}
