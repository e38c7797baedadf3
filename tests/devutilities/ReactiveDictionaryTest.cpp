/*
 * Checks what a reactive dictionary holds after each operation and what its subscribers are told.
 * Recorder turns each notification into a Record, and a table of operations compares the final
 * entries and the records with the expected ones. The remaining tests cover refused adds, lookups,
 * throwing handlers and disposed tokens. As the handler tests show, the map is changed before
 * subscribers hear of it, so an exception in one does not undo the change.
 */
#include "devutilities/reactivity/ReactiveDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "devutilities/reactivity/Extensions.h"

namespace {

using DevUtilities::Reactivity::IReadOnlyReactiveDictionary;
using DevUtilities::Reactivity::ReactiveDictionary;
using DevUtilities::Reactivity::ReactiveDictionaryChangeAction;
using DevUtilities::Reactivity::ReactiveDictionaryChangeArgs;
namespace Extensions = DevUtilities::Reactivity::Extensions;
using Action = ReactiveDictionaryChangeAction;
using Dictionary = ReactiveDictionary<std::string, int>;
using Args = ReactiveDictionaryChangeArgs<std::string, int>;

// Holds its own copy of the key and values, so it can be compared after the notification is over.
struct Record {
    ReactiveDictionaryChangeAction Action;
    std::string Key;
    int Value;
    // Filled only when a value is replaced: changing "a" from 1 to 2 reports value 2 and old value
    // 1. The other actions leave it at 0.
    int OldValue;

    bool operator==(const Record&) const = default;
};

// Called by GoogleTest to show a record when a comparison fails.
void PrintTo(const Record& r, std::ostream* os) {
    *os << "{action " << static_cast<int>(r.Action) << ", key '" << r.Key << "', value " << r.Value
        << ", old " << r.OldValue << "}";
}

// Copying into a std::map sorts the entries by key, so comparisons do not depend on the order in
// which the dictionary iterates.
std::map<std::string, int> Items(const Dictionary& dictionary) {
    return std::map<std::string, int>(dictionary.begin(), dictionary.end());
}

class Recorder {
public:
    // The handler writes through this, so the object must not be moved while it is subscribed.
    explicit Recorder(Dictionary& dictionary)
        : _token(Extensions::Subscribe(
              dictionary, [this](const IReadOnlyReactiveDictionary<std::string, int>&, const Args& args) {
                  Records.push_back({args.Action, args.Key, args.Value, args.OldValue});
              })) {}

    // Placed before _token so that it is built first and destroyed last.
    std::vector<Record> Records;

private:
    std::unique_ptr<DevUtilities::IDisposable> _token;
};

struct OperationCase {
    const char* Name;
    std::map<std::string, int> Initial;
    std::function<void(Dictionary&)> Operation;
    std::map<std::string, int> After;
    std::vector<Record> Notifications;
};

// Each operation runs twice: once observed, and once with nobody listening, which takes other code paths.
TEST(ReactiveDictionaryTest, OperationsChangeTheMapAndNotifyAfterwards) {
    // Each row gives the starting entries, the operation, the entries afterwards and the expected
    // records. Set reports an Add for a new key, a ReplaceValue for a different value and nothing
    // for an equal one. A removed entry's value travels in Value, not in OldValue. Clear sends a
    // single record however many entries go. In the row that removes by the entry's own key, the
    // argument refers to a key inside the entry being erased, and the record must still carry "a".
    const OperationCase cases[] = {
        {"Add", {}, [](auto& d) { d.Add("a", 1); }, {{"a", 1}}, {{Action::Add, "a", 1, 0}}},
        {"write of a missing key adds",
         {},
         [](auto& d) { d.Set("a", 1); },
         {{"a", 1}},
         {{Action::Add, "a", 1, 0}}},
        {"write of an equal value", {{"a", 1}}, [](auto& d) { d.Set("a", 1); }, {{"a", 1}}, {}},
        {"write of a different value",
         {{"a", 1}},
         [](auto& d) { d.Set("a", 2); },
         {{"a", 2}},
         {{Action::ReplaceValue, "a", 2, 1}}},
        {"Remove with value",
         {{"a", 1}, {"b", 2}},
         [](auto& d) {
             // Starts at 0, so the 2 read back can only have come from the removed entry.
             int removed = 0;
             EXPECT_TRUE(d.Remove("b", removed));
             EXPECT_EQ(removed, 2);
         },
         {{"a", 1}},
         {{Action::Remove, "b", 2, 0}}},
        {"Remove of a missing key",
         {{"a", 1}},
         [](auto& d) {
             // Starts at 7 to show that a miss overwrites the output with 0 instead of leaving it
             // alone.
             int removed = 7;
             EXPECT_FALSE(d.Remove("x", removed));
             EXPECT_EQ(removed, 0);
         },
         {{"a", 1}},
         {}},
        {"Remove",
         {{"a", 1}},
         [](auto& d) { EXPECT_TRUE(d.Remove("a")); },
         {},
         {{Action::Remove, "a", 1, 0}}},
        {"Remove by the entry's own key",
         {{"a", 1}},
         [](auto& d) { EXPECT_TRUE(d.Remove(d.begin()->first)); },
         {},
         {{Action::Remove, "a", 1, 0}}},
        {"GetOrAdd of a missing key",
         {},
         [](auto& d) { EXPECT_EQ(d.GetOrAdd("a"), 0); },
         {{"a", 0}},
         {{Action::Add, "a", 0, 0}}},
        {"GetOrAdd of a present key",
         {{"a", 3}},
         [](auto& d) { EXPECT_EQ(d.GetOrAdd("a"), 3); },
         {{"a", 3}},
         {}},
        {"Clear", {{"a", 1}, {"b", 2}}, [](auto& d) { d.Clear(); }, {}, {{Action::Clear, "", 0, 0}}},
        {"Clear when empty", {}, [](auto& d) { d.Clear(); }, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            Dictionary dictionary(Dictionary::Map(c.Initial.begin(), c.Initial.end()));
            // Created after the initial entries are in place, so they cause no records.
            Recorder recorder(dictionary);
            c.Operation(dictionary);
            EXPECT_EQ(Items(dictionary), c.After);
            EXPECT_EQ(recorder.Records, c.Notifications);
        }
        {
            Dictionary dictionary(Dictionary::Map(c.Initial.begin(), c.Initial.end()));
            // With no recorder attached, only the resulting entries and the count can be checked.
            c.Operation(dictionary);
            EXPECT_EQ(Items(dictionary), c.After);
            EXPECT_EQ(dictionary.Count(), static_cast<int>(c.After.size()));
        }
    }
}

TEST(ReactiveDictionaryTest, AddOfAPresentKeyFailsBeforeAnyChange) {
    Dictionary dictionary(Dictionary::Map{{"a", 1}});
    Recorder recorder(dictionary);

    // The new value differs from the stored one, so an overwrite would show in the read that
    // follows.
    EXPECT_THROW(dictionary.Add("a", 2), std::invalid_argument);

    EXPECT_EQ(dictionary.At("a"), 1);
    EXPECT_TRUE(recorder.Records.empty());
}

TEST(ReactiveDictionaryTest, ReadsOfAMissingKey) {
    Dictionary dictionary(Dictionary::Map{{"a", 1}});
    // Neither 0 nor the stored 1, so both lookups below have to write to it.
    int value = 5;

    // At throws for a missing key, while TryGetValue returns false and sets the output to 0. The
    // cast discards the result on purpose.
    EXPECT_THROW(static_cast<void>(dictionary.At("x")), std::out_of_range);
    EXPECT_FALSE(dictionary.TryGetValue("x", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(dictionary.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
}

TEST(ReactiveDictionaryTest, KeysValuesAndLookupsReadTheMap) {
    Dictionary dictionary(Dictionary::Map{{"a", 1}, {"b", 2}});
    std::vector<std::string> keys = dictionary.Keys();
    std::vector<int> values = dictionary.Values();
    // Sorted first, so the test does not rely on the order in which keys and values are listed.
    std::sort(keys.begin(), keys.end());
    std::sort(values.begin(), values.end());

    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(dictionary.ContainsKey("b"));
    EXPECT_FALSE(dictionary.ContainsKey("c"));
    EXPECT_TRUE(dictionary.ContainsValue(2));
    EXPECT_FALSE(dictionary.ContainsValue(3));
}

TEST(ReactiveDictionaryTest, ThrowingHandlerStopsTheNotificationButTheChangeStays) {
    Dictionary dictionary;
    bool laterCalled = false;
    // Runs before the second handler because it subscribed first.
    auto failing =
        Extensions::Subscribe(dictionary, [](const auto&, const auto&) { throw std::runtime_error("x"); });
    auto later = Extensions::Subscribe(dictionary, [&](const auto&, const auto&) { laterCalled = true; });

    // The key is new, so this write inserts it and then notifies. The handler's exception comes
    // out through Set itself.
    EXPECT_THROW(dictionary.Set("a", 1), std::runtime_error);

    // The entry is in place although the caller got an exception, so a caller that catches one
    // must not assume that nothing was written.
    EXPECT_EQ(dictionary.At("a"), 1);
    EXPECT_FALSE(laterCalled);
}

TEST(ReactiveDictionaryTest, DisposedTokenReachesNoHandler) {
    Dictionary dictionary;
    int calls = 0;
    auto token = Extensions::Subscribe(dictionary, [&](const auto&, const auto&) { ++calls; });

    token->Dispose();
    dictionary.Add("a", 1);
    // The second call has nothing left to undo and must simply return.
    token->Dispose();

    EXPECT_EQ(calls, 0);
}

}  // namespace
