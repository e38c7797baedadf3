/*
 * Builds small imitation device folders and checks which file names make HasGpuDevice report a
 * GPU.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/render/GpuDevice.h"

#ifdef __linux__
TEST(GpuDeviceTest, OnlyARenderNodeOrNvidiasControlDeviceCounts) {
    namespace fs = std::filesystem;
    struct Case {
        std::vector<const char*> Files;
        bool Gpu;
    };
    const Case cases[] = {
        {{}, false},
        // A display controller alone (card0) renders nothing.
        {{"dri/card0"}, false},
        {{"dri/card0", "dri/renderD128"}, true},
        {{"nvidiactl"}, true},
    };
    const fs::path root = fs::path(testing::TempDir()) / "gpu-device-test";
    for (const Case& c : cases) {
        // Starts each case from an empty folder, so files from the case before cannot count.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* file : c.Files) {
            fs::create_directories((root / file).parent_path());
            // These are ordinary files, so detection has to go by name and not by device type.
            std::ofstream(root / file).put('\n');
        }
        EXPECT_EQ(Platform::HasGpuDevice(root), c.Gpu) << (c.Files.empty() ? "none" : c.Files.back());
    }
    fs::remove_all(root);
    // A folder that does not exist must give false, not an exception.
    EXPECT_FALSE(Platform::HasGpuDevice(root)) << "a missing folder";
}
#endif
