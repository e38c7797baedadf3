/*
 * Checks when a reactive property tells its subscribers about a write, in what order they run and
 * how a subscription ends. Tests subscribe a lambda that records into a local list or counter,
 * write values, then compare the record with the expected calls. Handlers are attached either
 * straight on ValueChanged, where ignoring the result leaves the handler attached, or through the
 * Extensions helpers, whose returned token must stay alive for as long as the handler should run.
 */
#include "devutilities/reactivity/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/Extensions.h"

namespace {

using DevUtilities::EventToken;
using DevUtilities::IDisposable;
using DevUtilities::Reactivity::IReactiveProperty;
using DevUtilities::Reactivity::IReadOnlyReactiveProperty;
using DevUtilities::Reactivity::ReactiveProperty;
namespace Extensions = DevUtilities::Reactivity::Extensions;

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

struct FloatWriteCase {
    const char* Name;
    float Initial;
    float Written;
    bool Notifies;
};

// Two cases go beyond a plain comparison. NaN == NaN is false in C++, yet NaN over NaN must stay
// silent, and 0.0f and -0.0f differ in their bits, yet count as equal. So neither a bare == nor a
// bitwise compare would pass the table.
TEST(ReactivePropertyTest, FloatWriteNotifiesOnlyWhenTheValueDiffers) {
    const FloatWriteCase cases[] = {
        {"equal", 1.5f, 1.5f, false},
        {"different", 1.5f, 2.0f, true},
        {"zero to minus zero", 0.0f, -0.0f, false},
        {"NaN to NaN", NOT_A_NUMBER, NOT_A_NUMBER, false},
        {"number to NaN", 1.0f, NOT_A_NUMBER, true},
        {"NaN to number", NOT_A_NUMBER, 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ReactiveProperty<float> property(c.Initial);
        int notifications = 0;
        property.ValueChanged.Subscribe(
            [&](const IReadOnlyReactiveProperty<float>&, float) { ++notifications; });

        property.SetValue(c.Written);

        EXPECT_EQ(notifications, c.Notifies ? 1 : 0);
    }
}

TEST(ReactivePropertyTest, ChangingAndChangingBackNotifiesTwiceAndRepeatingNotifiesNothing) {
    ReactiveProperty<std::string> property("coins");
    std::vector<std::string> seen;
    auto token = Extensions::Subscribe(property, [&](const std::string& value) { seen.push_back(value); });

    property.SetValue(std::string("co") + "ins");  // same content, another buffer
    property.SetValue("tickets");
    property.SetValue("tickets");
    property.SetValue("coins");

    EXPECT_EQ(seen, (std::vector<std::string>{"tickets", "coins"}));
}

TEST(ReactivePropertyTest, HandlersRunInOrderWithTheSenderAndSeeTheNewValue) {
    ReactiveProperty<int> property(1);
    std::vector<std::string> calls;
    // This handler takes the sender too, while the second takes just the value; the helper accepts
    // both shapes. Reading sender.Value() gives 7, so the new value is in place before the first
    // handler runs.
    auto first =
        Extensions::Subscribe(property, [&](const IReadOnlyReactiveProperty<int>& sender, const int& value) {
            EXPECT_EQ(&sender, &property);
            calls.push_back("first " + std::to_string(value) + " reads " + std::to_string(sender.Value()));
        });
    auto second = Extensions::Subscribe(
        property, [&](int value) { calls.push_back("second " + std::to_string(value)); });

    property.SetValue(7);

    EXPECT_EQ(calls, (std::vector<std::string>{"first 7 reads 7", "second 7"}));
}

// Writing 15 calls clamp first, which writes 10 from inside the notification. That inner write
// runs the whole handler list, so second gets 10, and then the outer notification resumes and
// hands it its own 15. The property ends at 10 although the last value second received is 15, so a
// handler that needs the current state must read the property.
TEST(ReactivePropertyTest, HandlerThatWritesAgainDoesNotChangeWhatLaterHandlersReceive) {
    ReactiveProperty<int> property(0);
    std::vector<int> seenBySecond;
    auto clamp = Extensions::Subscribe(property, [&](int value) {
        if (value > 10) {
            property.SetValue(10);
        }
    });
    auto second = Extensions::Subscribe(property, [&](int value) { seenBySecond.push_back(value); });

    property.SetValue(15);

    EXPECT_EQ(property.Value(), 10);
    EXPECT_EQ(seenBySecond, (std::vector<int>{10, 15}));
}

TEST(ReactivePropertyTest, ThrowingHandlerStopsTheNotificationButTheValueStays) {
    ReactiveProperty<int> property(0);
    bool laterCalled = false;
    auto failing = Extensions::Subscribe(property, [](int) { throw std::runtime_error("view failed"); });
    auto later = Extensions::Subscribe(property, [&](int) { laterCalled = true; });

    // The exception leaves through SetValue after the value was stored, so a caller that catches
    // it must not assume the write was undone.
    EXPECT_THROW(property.SetValue(3), std::runtime_error);

    EXPECT_EQ(property.Value(), 3);
    EXPECT_FALSE(laterCalled);
}

TEST(ReactivePropertyTest, SubscribeAndExecuteRunsAtOnceEvenWithTheDefaultValue) {
    ReactiveProperty<int> property(0);
    std::vector<int> seen;

    auto token = Extensions::SubscribeAndExecute(property, [&](int value) { seen.push_back(value); });
    EXPECT_EQ(seen, (std::vector<int>{0}));

    property.SetValue(4);
    EXPECT_EQ(seen, (std::vector<int>{0, 4}));
}

TEST(ReactivePropertyTest, PlainSubscribeDoesNotNotify) {
    ReactiveProperty<int> property(5);
    int calls = 0;

    auto token = Extensions::Subscribe(property, [&](int) { ++calls; });

    EXPECT_EQ(calls, 0);
}

TEST(ReactivePropertyTest, DisposedTokenReachesNoHandlerAndDisposingTwiceIsHarmless) {
    ReactiveProperty<int> property(0);
    int disposedCalls = 0;
    int keptCalls = 0;
    std::unique_ptr<IDisposable> disposed = Extensions::Subscribe(property, [&](int) { ++disposedCalls; });
    std::unique_ptr<IDisposable> kept = Extensions::Subscribe(property, [&](int) { ++keptCalls; });

    disposed->Dispose();
    property.SetValue(1);
    // The second Dispose and the destructor run by reset must not take away the other handler's
    // subscription, hence keptCalls reaches 2.
    disposed->Dispose();
    disposed.reset();
    property.SetValue(2);

    EXPECT_EQ(disposedCalls, 0);
    EXPECT_EQ(keptCalls, 2);
}

TEST(ReactivePropertyTest, DroppingATokenUnsubscribes) {
    ReactiveProperty<int> property(0);
    int calls = 0;
    {
        std::vector<std::unique_ptr<IDisposable>> bindings;
        bindings.push_back(Extensions::Subscribe(property, [&](int) { ++calls; }));
        property.SetValue(1);
    }
    property.SetValue(2);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(property.ValueChanged.HandlerCount(), 0u);
}

// A property whose only copy of the value lives in a store, the way a persistent variable works: the
// interfaces and helpers must not assume a cached field.
class StoredIntProperty final : public IReactiveProperty<int> {
public:
    // Keeps a reference, so the map has to outlive the property.
    StoredIntProperty(std::map<std::string, int>& store, std::string key)
        : _store(store), _key(std::move(key)) {}

    EventToken SubscribeValueChanged(ValueChangedHandler handler) override {
        return _valueChanged.Subscribe(std::move(handler));
    }
    void UnsubscribeValueChanged(EventToken token) override { _valueChanged.Unsubscribe(token); }
    int Value() const override {
        const auto found = _store.find(_key);
        return found == _store.end() ? 0 : found->second;
    }
    void SetValue(const int& value) override {
        // Compares against the store as it is now. An absent key reads as 0, so writing 0 to it
        // returns here and creates no entry.
        if (Value() == value) {
            return;
        }
        // Stored before the event fires, so a handler that calls Value() reads the new number.
        _store[_key] = value;
        _valueChanged.Invoke(*this, value);
    }

private:
    std::map<std::string, int>& _store;
    std::string _key;
    DevUtilities::Event<const IReadOnlyReactiveProperty<int>&, const int&> _valueChanged;
};

TEST(ReactivePropertyTest, HelpersWorkOnAPropertyBackedByAStore) {
    std::map<std::string, int> store{{"coins", 40}};
    StoredIntProperty coins(store, "coins");
    IReactiveProperty<int>& writable = coins;
    std::vector<int> seen;

    // SubscribeAndExecute records 40 at once. The direct map write of 45 raises no event, and
    // SetValue(45) then finds 45 already there and stays silent, so 90 is the next recorded value.
    // After Dispose, writing 0 still reaches the store but not the handler.
    auto token = Extensions::SubscribeAndExecute(coins, [&](int value) { seen.push_back(value); });
    store["coins"] = 45;  // written behind the property's back: the next read sees it
    writable.SetValue(45);
    writable.SetValue(90);
    token->Dispose();
    writable.SetValue(0);

    EXPECT_EQ(seen, (std::vector<int>{40, 90}));
    EXPECT_EQ(store["coins"], 0);
}

}  // namespace
