/*
 * Checks what a reactive list holds after each operation and what its subscribers are told.
 * Recorder subscribes to a collection and copies each notification into a Record, which a table of
 * operations compares with the expected list and records. Separate tests cover what the table
 * cannot: bad indices, handlers that change the list or throw, and disposed tokens. In each of
 * them the list is changed first and handlers are called afterwards, in the order they subscribed.
 */
#include "devutilities/reactivity/ReactiveCollection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "devutilities/reactivity/Extensions.h"

namespace {

using DevUtilities::Reactivity::IReadOnlyReactiveCollection;
using DevUtilities::Reactivity::ReactiveCollection;
using DevUtilities::Reactivity::ReactiveCollectionChangeAction;
using DevUtilities::Reactivity::ReactiveCollectionChangeEventArgs;
namespace Extensions = DevUtilities::Reactivity::Extensions;
using Action = ReactiveCollectionChangeAction;

// A copy of one change record, kept after the notification.
struct Record {
    // The type is spelled out because the member has the same name as the alias above; using the
    // alias here would change the meaning of that name within the struct.
    ReactiveCollectionChangeAction Action;
    std::vector<int> Added;
    std::vector<int> Removed;
    // The position of the replaced item; the other actions report -1.
    int ReplaceIndex;

    bool operator==(const Record&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a record when a
// comparison fails.
void PrintTo(const Record& r, std::ostream* os) {
    auto list = [os](const std::vector<int>& items) {
        *os << "[";
        for (int item : items) {
            *os << item << " ";
        }
        *os << "]";
    };
    *os << "{action " << static_cast<int>(r.Action) << ", added ";
    list(r.Added);
    *os << ", removed ";
    list(r.Removed);
    *os << ", index " << r.ReplaceIndex << "}";
}

// Copies through the iterators, so the iteration order is checked along with the content.
std::vector<int> Items(const ReactiveCollection<int>& collection) {
    return std::vector<int>(collection.begin(), collection.end());
}

class Recorder {
public:
    // The handler captures this, so a Recorder must stay where it was built while subscribed.
    explicit Recorder(ReactiveCollection<int>& collection)
        : _token(Extensions::Subscribe(collection, [this](
                                                       const IReadOnlyReactiveCollection<int>&,
                                                       const ReactiveCollectionChangeEventArgs<int>& args) {
              // The items are copied because the arguments only give a view of them, which need
              // not be valid once the notification is over.
              Records.push_back(
                  {args.Action, std::vector<int>(args.AddedItems.begin(), args.AddedItems.end()),
                   std::vector<int>(args.RemovedItems.begin(), args.RemovedItems.end()), args.ReplaceIndex});
          })) {}

    // Declared before _token, so it exists before the subscription starts and is still there when
    // the token is destroyed.
    std::vector<Record> Records;

private:
    std::unique_ptr<DevUtilities::IDisposable> _token;
};

struct OperationCase {
    const char* Name;
    std::vector<int> Initial;
    std::function<void(ReactiveCollection<int>&)> Operation;
    std::vector<int> After;
    std::vector<Record> Notifications;
};

// Each operation runs twice: once observed, and once with nobody listening, which takes other code paths.
TEST(ReactiveCollectionTest, OperationsChangeTheListAndNotifyAfterwards) {
    const std::vector<int> empty;
    const std::vector<int> range{4, 5};
    // Each row gives the starting list, the operation, the list afterwards and the expected
    // records. A call that finds nothing to change sends no record, but AddRange of nothing still
    // sends an empty Add. Adding a list's own items turns {1, 2} into {1, 2, 1, 2}: the source
    // lies in storage that may move as the list grows, yet the record must still show {1, 2}.
    // Replacing 2 by 7 in {1, 2, 2} touches index 1 only.
    const OperationCase cases[] = {
        {"Add", {1}, [](auto& c) { c.Add(4); }, {1, 4}, {{Action::Add, {4}, {}, -1}}},
        {"AddRange", {1}, [&](auto& c) { c.AddRange(range); }, {1, 4, 5}, {{Action::Add, {4, 5}, {}, -1}}},
        {"AddRange of nothing", {1}, [&](auto& c) { c.AddRange(empty); }, {1}, {{Action::Add, {}, {}, -1}}},
        {"AddRange of its own items",
         {1, 2},
         [](auto& c) { c.AddRange(std::span<const int>(c.begin(), c.end())); },
         {1, 2, 1, 2},
         {{Action::Add, {1, 2}, {}, -1}}},
        {"Remove takes the first equal item",
         {1, 2, 1},
         [](auto& c) { EXPECT_TRUE(c.Remove(1)); },
         {2, 1},
         {{Action::Remove, {}, {1}, -1}}},
        {"Remove of a missing item", {1, 2}, [](auto& c) { EXPECT_FALSE(c.Remove(9)); }, {1, 2}, {}},
        {"RemoveAt", {1, 2, 3}, [](auto& c) { c.RemoveAt(1); }, {1, 3}, {{Action::Remove, {}, {2}, -1}}},
        {"Clear", {3, 1, 2}, [](auto& c) { c.Clear(); }, {}, {{Action::Clear, {}, {3, 1, 2}, -1}}},
        {"Clear when empty", {}, [](auto& c) { c.Clear(); }, {}, {}},
        {"Replace takes the first equal item",
         {1, 2, 2},
         [](auto& c) { EXPECT_TRUE(c.Replace(2, 7)); },
         {1, 7, 2},
         {{Action::Replace, {7}, {2}, 1}}},
        {"Replace of a missing item", {1}, [](auto& c) { EXPECT_FALSE(c.Replace(5, 7)); }, {1}, {}},
        {"ReplaceAt",
         {1, 2, 3},
         [](auto& c) { c.ReplaceAt(2, 9); },
         {1, 2, 9},
         {{Action::Replace, {9}, {3}, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            ReactiveCollection<int> collection(c.Initial);
            // Subscribes after the initial items are in, so only the operation itself is recorded.
            Recorder recorder(collection);
            c.Operation(collection);
            EXPECT_EQ(Items(collection), c.After);
            EXPECT_EQ(recorder.Records, c.Notifications);
        }
        {
            ReactiveCollection<int> collection(c.Initial);
            c.Operation(collection);
            EXPECT_EQ(Items(collection), c.After);
            EXPECT_EQ(collection.Count(), static_cast<int>(c.After.size()));
        }
    }
}

TEST(ReactiveCollectionTest, IndexErrorsComeBeforeAnyChange) {
    // With two items the valid indices are 0 and 1, so -1 and 2 are the nearest bad values on
    // either side.
    const std::pair<const char*, std::function<void(ReactiveCollection<int>&)>> cases[] = {
        {"RemoveAt below 0", [](auto& c) { c.RemoveAt(-1); }},
        {"RemoveAt at Count", [](auto& c) { c.RemoveAt(2); }},
        {"ReplaceAt below 0", [](auto& c) { c.ReplaceAt(-1, 5); }},
        {"ReplaceAt at Count", [](auto& c) { c.ReplaceAt(2, 5); }},
    };
    for (const auto& [name, operation] : cases) {
        SCOPED_TRACE(name);
        ReactiveCollection<int> collection{1, 2};
        Recorder recorder(collection);

        EXPECT_THROW(operation(collection), std::out_of_range);

        EXPECT_EQ(Items(collection), (std::vector<int>{1, 2}));
        // A refused call must be silent too: observers may not hear of a change that did not
        // happen.
        EXPECT_TRUE(recorder.Records.empty());
    }
}

TEST(ReactiveCollectionTest, AddRangePassesTheCallersSequenceOn) {
    ReactiveCollection<int> collection;
    const std::vector<int> items{1, 2, 3};
    // Keeps the address of the items rather than their values, since equal values would not reveal
    // a copy.
    const int* seen = nullptr;
    auto token = Extensions::Subscribe(collection,
                                       [&](const auto&, const ReactiveCollectionChangeEventArgs<int>& args) {
                                           seen = args.AddedItems.data();
                                       });

    collection.AddRange(items);

    // The same address means that handlers see the caller's own storage, without a copy in
    // between.
    EXPECT_EQ(seen, items.data());
}

TEST(ReactiveCollectionTest, RecordStaysValidWhenAHandlerChangesTheList) {
    ReactiveCollection<std::string> collection{"a"};
    std::vector<std::string> seenBySecond;
    auto grow = Extensions::Subscribe(collection, [&](const auto&, const auto& args) {
        // The action is tested first, so the item is not read for the Clear sent from inside this
        // handler. The test for "b" ends the recursion: the nested Add starts with "filler".
        if (args.Action == ReactiveCollectionChangeAction::Add && args.AddedItems[0] == "b") {
            collection.Clear();
            const std::vector<std::string> many(64, "filler");
            collection.AddRange(many);  // forces the storage to move
        }
    });
    auto second = Extensions::Subscribe(collection, [&](const auto&, const auto& args) {
        if (args.Action == ReactiveCollectionChangeAction::Add && !args.AddedItems.empty()) {
            seenBySecond.push_back(args.AddedItems[0]);
        }
    });

    collection.Add("b");

    // The nested notification for the fillers runs to its end inside the first handler, so the
    // second handler sees "filler" before "b". By then "b" has left the list, and its record must
    // still be readable.
    EXPECT_EQ(seenBySecond, (std::vector<std::string>{"filler", "b"}));
    EXPECT_EQ(collection.Count(), 64);
}

TEST(ReactiveCollectionTest, ThrowingHandlerStopsTheNotificationButTheChangeStays) {
    ReactiveCollection<int> collection{1};
    bool laterCalled = false;
    // Subscribed before the other handler, so its exception cuts the notification short before
    // that one's turn.
    auto failing =
        Extensions::Subscribe(collection, [](const auto&, const auto&) { throw std::runtime_error("x"); });
    auto later = Extensions::Subscribe(collection, [&](const auto&, const auto&) { laterCalled = true; });

    EXPECT_THROW(collection.RemoveAt(0), std::runtime_error);

    // The item was removed before the handlers were called, and the exception does not bring it
    // back.
    EXPECT_EQ(collection.Count(), 0);
    EXPECT_FALSE(laterCalled);
}

TEST(ReactiveCollectionTest, DisposedTokenReachesNoHandler) {
    ReactiveCollection<int> collection;
    int calls = 0;
    auto token = Extensions::Subscribe(collection, [&](const auto&, const auto&) { ++calls; });

    token->Dispose();
    collection.Add(1);
    // Disposing of a token a second time must do no harm.
    token->Dispose();

    EXPECT_EQ(calls, 0);
    // The add itself went through, so the zero calls are due to the disposed token.
    EXPECT_TRUE(collection.Contains(1));
}

}  // namespace
