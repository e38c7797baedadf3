/*
 * Runs one set of key-value store checks against both an in-memory and an SQLite implementation,
 * so that the two must behave alike. Each backend type knows how to open a store and how to stand
 * in for a restart; the typed fixture owns one backend and its current store. A test typically
 * writes through the store, then hands its assertions to a helper that runs them, reopens the
 * store and runs them again. Reopening may destroy the old store object, so references to it must
 * not be used afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "TempDirectory.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/SqliteKeyValueStore.h"

using namespace std::string_literals;
using Platform::IKeyValueStore;
using Platform::StoredKind;

namespace {

// A backend for the fixture needs a default constructor, Open, and a Reopen that consumes the old
// store and returns the one to read next.
struct MemoryStore {
    std::unique_ptr<IKeyValueStore> Open() { return std::make_unique<Platform::MemoryKeyValueStore>(); }
    // Memory does not outlive the object, so the same store stands for the next run.
    std::unique_ptr<IKeyValueStore> Reopen(std::unique_ptr<IKeyValueStore> store) { return store; }
};

struct SqliteStore {
    // Holds the database file, so it has to outlive every store opened from it and stay the same
    // across Reopen.
    PlatformTests::TempDirectory Directory;

    std::unique_ptr<IKeyValueStore> Open() {
        std::string error;
        auto store = Platform::SqliteKeyValueStore::Open(Directory / "record.sqlite", error);
        // ADD_FAILURE records the error text but does not stop the test. The null store is still
        // returned, and the fixture's ASSERT_NE turns it into a fatal failure.
        if (!store) {
            ADD_FAILURE() << error;
        }
        return store;
    }
    std::unique_ptr<IKeyValueStore> Reopen(std::unique_ptr<IKeyValueStore> store) {
        // The first store is destroyed before the second opens, so what the second one reads has
        // to come from the file and not from the old object.
        store.reset();
        return Open();
    }
};

// Every case is checked on the store as written and again as the next run reads it back.
template <class Backend>
class KeyValueStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so tests can use Store()
        // without a null check.
        _store = _backend.Open();
        ASSERT_NE(_store, nullptr);
    }
    IKeyValueStore& Store() { return *_store; }
    void Reopen() {
        // With SQLite this destroys the old store, so a reference taken earlier from Store()
        // dangles. Call Store() again after this point.
        _store = _backend.Reopen(std::move(_store));
        ASSERT_NE(_store, nullptr);
    }
    // The check runs twice, so it must leave the store as it found it, and it must read through
    // its parameter instead of a reference captured before the reopen.
    template <class Check>
    void CheckNowAndAfterReopen(Check check) {
        {
            // The block ends this trace before the second check, so a failure message names just
            // the pass it came from.
            SCOPED_TRACE("as written");
            check(Store());
        }
        Reopen();
        SCOPED_TRACE("after reopening");
        check(Store());
    }

private:
    // Declared before _store so that it is destroyed after it: the SQLite store is closed before
    // its temporary directory goes away.
    Backend _backend;
    std::unique_ptr<IKeyValueStore> _store;
};

using Backends = ::testing::Types<MemoryStore, SqliteStore>;

class BackendNames {
public:
    // googletest calls this with the index of the type in the list; the name depends on the type
    // alone, so the index is unused.
    template <class T>
    static std::string GetName(int) {
        // Every type other than MemoryStore is reported as Sqlite, so another backend needs a
        // branch of its own here.
        return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
    }
};

TYPED_TEST_SUITE(KeyValueStoreContract, Backends, BackendNames);

TYPED_TEST(KeyValueStoreContract, MissingKeyReadsAsTheCallersDefault) {
    // The fixture is a template base class of the test, so its members are found only through
    // this->.
    IKeyValueStore& store = this->Store();
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 2.5F), 2.5F);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.KindOf("missing"), std::nullopt);
}

TYPED_TEST(KeyValueStoreContract, ExtremeValuesRoundTrip) {
    const std::vector<std::int32_t> ints = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    // Zero appears with both signs because 0.0F == -0.0F holds; the sign has to be compared
    // separately when reading back.
    const std::vector<float> floats = {0.0F,
                                       -0.0F,
                                       0.1F,
                                       -123.456F,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // The s suffix keeps the text after the embedded nul. As a plain literal it would be cut to
    // "nul" on conversion to std::string. The last entry is 1 << 20 = 1048576 characters long.
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            "nul\0inside"s,
                                            "\xff\xfe\x80 not UTF-8",
                                            "\xc3\xa9t\xc3\xa9 UTF-8",
                                            "'); DROP TABLE entries; --",
                                            std::string(1 << 20, 'x')};
    IKeyValueStore& store = this->Store();
    for (std::size_t i = 0; i < ints.size(); ++i) {
        store.SetInt("int" + std::to_string(i), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        store.SetFloat("float" + std::to_string(i), floats[i]);
    }
    // NaN compares unequal to itself, so it cannot go into the table that is checked with
    // EXPECT_EQ.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        store.SetString("text" + std::to_string(i), texts[i]);
    }
    this->CheckNowAndAfterReopen([&](IKeyValueStore& s) {
        for (std::size_t i = 0; i < ints.size(); ++i) {
            // The default 99 is not among the written values, so a lost entry cannot pass as a
            // correct read.
            EXPECT_EQ(s.GetInt("int" + std::to_string(i), 99), ints[i]) << i;
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            const float read = s.GetFloat("float" + std::to_string(i), 99.0F);
            EXPECT_EQ(read, floats[i]) << i;
            // Catches a store that turns -0.0F into 0.0F, which the equality check above lets
            // through.
            EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
        }
        EXPECT_TRUE(std::isnan(s.GetFloat("nan", 1.0F)));
        // SQLite turns a bound NaN into NULL, so the kind is checked too: the entry must still
        // count as a float.
        EXPECT_EQ(s.KindOf("nan"), StoredKind::Float);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string read = s.GetString("text" + std::to_string(i), "default");
            EXPECT_EQ(read.size(), texts[i].size()) << i;
            // Comparing inside EXPECT_TRUE keeps a mismatch in the megabyte text from being
            // printed in full; the size check before it gives a short hint instead.
            EXPECT_TRUE(read == texts[i]) << i;
        }
    });
}

TYPED_TEST(KeyValueStoreContract, ReadOfAnotherKindGivesTheDefault) {
    IKeyValueStore& store = this->Store();
    store.SetInt("level", 5);
    store.SetFloat("volume", 0.5F);
    store.SetString("name", "Ann");
    this->CheckNowAndAfterReopen([](IKeyValueStore& s) {
        // The defaults differ from the stored values, so a conversion would show: reading "level"
        // as a float must give -1.0F, not 5.0F.
        EXPECT_EQ(s.GetFloat("level", -1.0F), -1.0F);
        EXPECT_EQ(s.GetString("level", "d"), "d");
        EXPECT_EQ(s.GetInt("volume", -1), -1);
        EXPECT_EQ(s.GetString("volume", "d"), "d");
        EXPECT_EQ(s.GetInt("name", -1), -1);
        EXPECT_EQ(s.GetFloat("name", -1.0F), -1.0F);
        EXPECT_EQ(s.KindOf("level"), StoredKind::Int);
        EXPECT_EQ(s.KindOf("volume"), StoredKind::Float);
        EXPECT_EQ(s.KindOf("name"), StoredKind::String);
    });
}

TYPED_TEST(KeyValueStoreContract, WriteOfAnotherKindReplacesTheEntry) {
    IKeyValueStore& store = this->Store();
    store.SetInt("key", 5);
    store.SetString("key", "five");
    this->CheckNowAndAfterReopen([](IKeyValueStore& s) {
        EXPECT_EQ(s.KindOf("key"), StoredKind::String);
        EXPECT_EQ(s.GetString("key"), "five");
        EXPECT_EQ(s.GetInt("key", -1), -1);
    });
    // Fetches the store again because the check above has reopened it, and the reference at the
    // top may now dangle.
    this->Store().SetFloat("key", 1.5F);
    this->CheckNowAndAfterReopen([](IKeyValueStore& s) {
        EXPECT_EQ(s.KindOf("key"), StoredKind::Float);
        EXPECT_EQ(s.GetFloat("key"), 1.5F);
        EXPECT_EQ(s.GetString("key", "gone"), "gone");
    });
}

TYPED_TEST(KeyValueStoreContract, EmptyTextIsAnEntryNotAnAbsence) {
    this->Store().SetString("name", "");
    this->CheckNowAndAfterReopen([](IKeyValueStore& s) {
        // HasKey must be true and the default must be ignored; a store that treats empty text as
        // missing would return "default".
        EXPECT_TRUE(s.HasKey("name"));
        EXPECT_EQ(s.GetString("name", "default"), "");
    });
}

TYPED_TEST(KeyValueStoreContract, DeleteRemovesOnlyThatKey) {
    IKeyValueStore& store = this->Store();
    store.SetInt("a", 1);
    // "ab" starts with "a", so a delete that matched by prefix would remove it as well.
    store.SetInt("ab", 2);
    store.DeleteKey("a");
    // Deleting a key that does not exist must neither throw nor disturb the other entries.
    store.DeleteKey("never-written");
    this->CheckNowAndAfterReopen([](IKeyValueStore& s) {
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("a", -1), -1);
        EXPECT_EQ(s.GetInt("ab", -1), 2);
    });
}

TYPED_TEST(KeyValueStoreContract, AKeptTransactionStoresAllItsWrites) {
    IKeyValueStore& store = this->Store();
    store.SetInt("coins", 100);
    store.SetInt("gone", 1);
    {
        const Platform::StoreTransaction outer(store);
        store.SetInt("level", 2);
        {
            // Closing the inner transaction must not end the outer one, which is still open when
            // its writes are read below.
            const Platform::StoreTransaction inner(store);
            store.SetInt("coins", 150);
            store.DeleteKey("gone");
        }
        EXPECT_EQ(store.GetInt("coins"), 150) << "reads inside see the transaction's writes";
    }
    this->CheckNowAndAfterReopen([](IKeyValueStore& s) {
        EXPECT_EQ(s.GetInt("level"), 2);
        EXPECT_EQ(s.GetInt("coins"), 150);
        EXPECT_FALSE(s.HasKey("gone"));
    });
}

// An exception out of any level of a transaction leaves none of its writes, the outer ones included.
TYPED_TEST(KeyValueStoreContract, AnAbandonedTransactionLeavesNoneOfItsWrites) {
    IKeyValueStore& store = this->Store();
    store.SetInt("coins", 100);
    store.SetString("kept", "yes");
    try {
        const Platform::StoreTransaction outer(store);
        store.SetInt("coins", 150);
        store.SetInt("level", 2);
        // Declared in the same scope as the outer one, so the throw unwinds the inner transaction
        // first and then the outer.
        const Platform::StoreTransaction inner(store);
        store.DeleteKey("kept");
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    // Would be lost on reopening if the abandoned transaction had been left open on the store.
    store.SetInt("after", 1);
    this->CheckNowAndAfterReopen([](IKeyValueStore& s) {
        EXPECT_EQ(s.GetInt("coins"), 100);
        EXPECT_FALSE(s.HasKey("level"));
        EXPECT_EQ(s.GetString("kept"), "yes");
        EXPECT_EQ(s.GetInt("after"), 1) << "a write after the transaction is stored on its own";
    });
}

// Keys that break string-built SQL, C strings or text encodings must stay distinct entries.
TYPED_TEST(KeyValueStoreContract, HostileKeysAreDistinctEntries) {
    // Some entries differ only in what a faulty store would drop: "a\0b" and "a\0c" both become
    // "a" when cut at the nul, "A" matches "a" if case is ignored, and "a " does if spaces are
    // trimmed.
    const std::vector<std::string> keys = {"",
                                           "a",
                                           "a\0b"s,
                                           "a\0c"s,
                                           "A",
                                           "a ",
                                           "'",
                                           "\"",
                                           "' OR '1'='1",
                                           "x'); DELETE FROM entries; --",
                                           "?1",
                                           ":key",
                                           "%s%n",
                                           "\\",
                                           "\xff\xfe",
                                           "\xc0\x80",
                                           "\xf0\x9f\x8f\x80",
                                           std::string(1 << 20, 'k')};
    IKeyValueStore& store = this->Store();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Each key gets its own number, from 100 for the empty key to 117 for the longest. If "a"
        // (101) and "A" (104) shared an entry, the later write would win and "a" would read 104.
        store.SetInt(keys[i], static_cast<std::int32_t>(i) + 100);
    }
    this->CheckNowAndAfterReopen([&](IKeyValueStore& s) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(s.GetInt(keys[i], -1), static_cast<std::int32_t>(i) + 100) << "key #" << i;
        }
        // Near misses that were not written: one lies between "a" and "a\0b", the other is one
        // character longer than the longest key.
        EXPECT_FALSE(s.HasKey("a\0"s));
        EXPECT_FALSE(s.HasKey(std::string(1 << 20, 'k') + "k"));
    });
}

}  // namespace
