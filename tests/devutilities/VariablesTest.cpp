/*
 * Checks typed variables that read and write one key of a key-value store. Each test builds an
 * in-memory store first and a variable over it, then looks at the result through the variable, at
 * the stored entry, or both. A changing write goes to the store first and to the handlers after; a
 * write equal to the current value does neither.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "devutilities/variables/Variables.h"
#include "platform/engine/MemoryKeyValueStore.h"

using namespace DevUtilities::ScriptableVariables;
using Platform::DateTime;

namespace {

// Counts store writes, so a test can prove that an equal write touched nothing.
class CountingStore : public Platform::MemoryKeyValueStore {
public:
    void SetInt(std::string_view key, std::int32_t value) override {
        ++Writes;
        MemoryKeyValueStore::SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        ++Writes;
        MemoryKeyValueStore::SetString(key, value);
    }
    int Writes = 0;
};

// The result of FromParts is dereferenced without a check, so the parts must form a real date and
// time.
DateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return *DateTime::FromParts(y, mo, d, h, mi, s, ms);
}

}  // namespace

TEST(VariablesTest, EqualWriteStoresNothingAndNotifiesNobody) {
    CountingStore store;
    IntVariable coins(store, "coins", 0);
    std::vector<int> seen;
    coins.ValueChanged.Subscribe([&](const auto& sender, int v) {
        EXPECT_EQ(&sender, &coins);
        EXPECT_EQ(coins.Value(), v) << "the store is written before handlers run";
        seen.push_back(v);
    });
    // The key is absent, so the variable reads its default 0 and writing 0 counts as equal: no
    // entry is created. Of the three writes that follow, 5 and the final 0 change the value and
    // the repeated 5 does not, giving two store writes.
    coins.SetValue(0);
    EXPECT_EQ(store.Writes, 0);
    coins.SetValue(5);
    coins.SetValue(5);
    coins.SetValue(0);
    EXPECT_EQ(seen, (std::vector<int>{5, 0}));
    EXPECT_EQ(store.Writes, 2);
}

TEST(VariablesTest, BoolReadsTrueOnlyForOne) {
    Platform::MemoryKeyValueStore store;
    BoolVariable flag(store, "flag", true);
    EXPECT_TRUE(flag.Value()) << "default applies while the key is absent";
    EXPECT_FALSE(store.HasKey("flag"));
    // The entry exists and is an integer, so the default true no longer applies; 2 is not 1 and
    // reads as false.
    store.SetInt("flag", 2);
    EXPECT_FALSE(flag.Value());
    flag.SetValue(true);
    EXPECT_EQ(store.GetInt("flag"), 1);
    store.SetString("flag", "1");
    EXPECT_TRUE(flag.Value()) << "an entry of another kind reads as the default";
}

TEST(VariablesTest, ResetWritesTheDefaultSilently) {
    Platform::MemoryKeyValueStore store;
    IntVariable level(store, "level", 0);
    level.SetValue(5);
    int notifications = 0;
    level.ValueChanged.Subscribe([&](const auto&, int) { ++notifications; });
    level.ResetToDefaultValue();
    // The fallback -1 would show a missing key, so reading 0 proves that the default was written
    // and not that the entry was removed. The SetValue(0) after it equals the stored value and is
    // silent too.
    EXPECT_EQ(store.GetInt("level", -1), 0);
    level.SetValue(0);
    EXPECT_EQ(notifications, 0);
}

TEST(VariablesTest, HandlerFailureReachesTheWriterAfterTheStoreWrite) {
    Platform::MemoryKeyValueStore store;
    StringVariable name(store, "name", "Player");
    name.ValueChanged.Subscribe([](const auto&, const std::string&) { throw std::runtime_error("boom"); });
    EXPECT_THROW(name.SetValue("Ann"), std::runtime_error);
    EXPECT_EQ(store.GetString("name"), "Ann");
}

TEST(VariablesTest, FloatAndStringRoundTrip) {
    Platform::MemoryKeyValueStore store;
    FloatVariable volume(store, "volume", 0.5F);
    StringVariable name(store, "name", "Player");
    EXPECT_FLOAT_EQ(volume.Value(), 0.5F);
    EXPECT_EQ(name.Value(), "Player");
    volume.SetValue(0.25F);
    name.SetValue("玩家");
    EXPECT_FLOAT_EQ(volume.Value(), 0.25F);
    EXPECT_EQ(name.Value(), "玩家");
}

// Absent, blank or differently formatted text reads as the minimum, without an exception.
TEST(DateTimeVariableTest, ReadsStoredTextOrTheMinimum) {
    struct Case {
        const char* Stored;  // nullptr: never written
        DateTime Expected;
    };
    const Case cases[] = {
        {nullptr, DateTime::MinValue()},
        {"", DateTime::MinValue()},
        {"   ", DateTime::MinValue()},
        {"2026-12-23T14:05:09", At(2026, 12, 23, 14, 5, 9)},
        {"12/23/2026 2:05:09 PM", DateTime::MinValue()},
        {"23.12.2026 14:05:09", DateTime::MinValue()},
        {"not a date", DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        Platform::MemoryKeyValueStore store;
        // A default other than the minimum proves that reads never consult it.
        DateTimeVariable deadline(store, "deadline", At(2030, 1, 1, 0, 0, 0));
        if (c.Stored != nullptr) {
            store.SetString("deadline", c.Stored);
        }
        EXPECT_EQ(deadline.Value(), c.Expected) << (c.Stored ? c.Stored : "(absent)");
    }
}

TEST(DateTimeVariableTest, WriteDropsSubSecondsAndUsesInvariantText) {
    Platform::MemoryKeyValueStore store;
    DateTimeVariable deadline(store, "deadline");
    // The 750 milliseconds are lost in the stored text, so the value read back does not equal the
    // one written.
    deadline.SetValue(At(2026, 12, 23, 14, 5, 9, 750));
    EXPECT_EQ(store.GetString("deadline"), "2026-12-23T14:05:09");
    EXPECT_EQ(deadline.Value(), At(2026, 12, 23, 14, 5, 9));
}
