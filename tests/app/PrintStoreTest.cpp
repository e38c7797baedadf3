#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/automation/StateDump.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/SqliteKeyValueStore.h"
#include "platform/engine/TempDirectory.h"

using namespace Swishfall::App;

// A record can hold any bytes (an older build, a hand edit, a damaged file); --print-store still writes
// JSON that readers accept, with U+FFFD for each byte that is not UTF-8.
TEST(PrintStoreTest, StoredBytesThatAreNotUtf8AreReplaced) {
    PlatformTests::TempDirectory dir;
    std::string error;
    auto store = Platform::SqliteKeyValueStore::Open(dir.Path() / "record.sqlite", error);
    ASSERT_TRUE(store) << error;
    store->SetString("player_name", "Ann\xFF");
    store->SetString("bad\xC3key", "ok");
    store->SetString("clean", "关卡");
    store->SetInt("coins", 150);

    std::ostringstream out;
    PrintStore(*store, out);
    const Platform::DataNode root = Platform::ParseData(out.str(), "print-store");
    EXPECT_EQ(root.String("player_name"), "Ann\xEF\xBF\xBD");
    EXPECT_EQ(root.String("bad\xEF\xBF\xBDkey"), "ok");
    EXPECT_EQ(root.String("clean"), "关卡");
    EXPECT_EQ(root.Int("coins"), 150);
}
