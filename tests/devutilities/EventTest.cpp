/*
 * Checks an event type that holds a list of handlers, each identified by the token its
 * subscription returned. The tests cover call order, removal, changes made during a raise,
 * exceptions, and the scoped subscription that unsubscribes when it is destroyed. The rule behind
 * several of them is that a raise works on the list as it stood when it began, which is also what
 * the last test relies on when other threads change the list meanwhile.
 */
#include "devutilities/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using DevUtilities::Event;
using DevUtilities::EventToken;
using DevUtilities::ScopedSubscription;

TEST(EventTest, RaiseCallsHandlersInSubscriptionOrderWithTheSameArguments) {
    Event<std::string, int> event;
    std::vector<std::string> calls;
    event.Subscribe(
        [&](const std::string& text, int n) { calls.push_back("a:" + text + std::to_string(n)); });
    // Takes the by-value argument and moves from it: later handlers must still get the original.
    event.Subscribe([&](std::string text, int n) {
        calls.push_back("b:" + text + std::to_string(n));
        // Empties this handler's own copy; "c:x1" then shows that the next handler did not receive
        // the emptied string.
        const std::string stolen = std::move(text);
    });
    event.Subscribe(
        [&](const std::string& text, int n) { calls.push_back("c:" + text + std::to_string(n)); });

    event(std::string("x"), 1);

    EXPECT_EQ(calls, (std::vector<std::string>{"a:x1", "b:x1", "c:x1"}));
}

TEST(EventTest, UnsubscribeRemovesOnlyThatRegistration) {
    Event<> event;
    Event<> other;
    int calls = 0;
    const auto handler = [&] { ++calls; };
    const EventToken first = event.Subscribe(handler);
    // The same handler registered a second time is a separate registration, so removing the first
    // token leaves this one and one call is expected.
    event.Subscribe(handler);
    const EventToken foreign = other.Subscribe(handler);

    EXPECT_TRUE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(first));
    // A token from another event is refused and leaves that event's registration in place, as the
    // count of other shows at the end.
    EXPECT_FALSE(event.Unsubscribe(foreign));
    EXPECT_FALSE(event.Unsubscribe(EventToken{}));
    event.Invoke();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.HandlerCount(), 1u);
    EXPECT_EQ(other.HandlerCount(), 1u);
}

TEST(EventTest, EmptyHandlerIsNotRegistered) {
    Event<int> event;
    const EventToken token = event.Subscribe(nullptr);

    EXPECT_FALSE(token.IsValid());
    EXPECT_EQ(event.HandlerCount(), 0u);
    // Had the empty handler been stored, calling it would throw.
    EXPECT_NO_THROW(event.Invoke(1));
}

TEST(EventTest, RaiseRunsOverTheHandlersPresentWhenItBegan) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference, and filled in once the
    // second handler is registered.
    EventToken removedToken;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(removedToken);
        event.Subscribe([&] { calls.push_back("added"); });
    });
    removedToken = event.Subscribe([&] { calls.push_back("removed"); });

    event.Invoke();
    // The removed handler still runs, and the added one does not, because both changes came after
    // this raise had begun.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "removed"}));

    calls.clear();
    event.Invoke();
    // This raise adds another "added" handler, which again has to wait, so the entry appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, ThrowingHandlerStopsTheRaiseAndReachesTheRaiser) {
    Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int n) { seen.push_back(n); });
    event.Subscribe([](int n) {
        if (n == 1) {
            throw std::runtime_error("handler failed");
        }
    });
    event.Subscribe([&](int n) { seen.push_back(10 * n); });

    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    // The third handler would have added 10; the exception kept it from being reached.
    EXPECT_EQ(seen, (std::vector<int>{1}));

    event.Invoke(2);
    // The failed raise left the handlers registered: a second one passes through all three and
    // adds 2 and 20.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20}));
}

TEST(EventTest, ClearRemovesEveryHandler) {
    Event<> event;
    int calls = 0;
    event.Subscribe([&] { ++calls; });
    event.Subscribe([&] { ++calls; });

    event.Clear();
    event.Invoke();

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(EventTest, ScopedSubscriptionUnsubscribesWhenItsOwnerGoes) {
    Event<> event;
    int calls = 0;
    {
        // Outlives the inner subscription, so ownership is moved out of a scope that then ends.
        ScopedSubscription outer;
        {
            ScopedSubscription inner = event.SubscribeScoped([&] { ++calls; });
            outer = std::move(inner);
        }
        event.Invoke();  // the moved-from subscription must not have unsubscribed
        EXPECT_EQ(calls, 1);

        // Assigning over a live subscription gives the old one up.
        outer = event.SubscribeScoped([&] { calls += 100; });
        event.Invoke();
        // 1 + 100: if the replaced subscription were still live, the result would be 102.
        EXPECT_EQ(calls, 101);
    }
    event.Invoke();
    EXPECT_EQ(calls, 101);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(EventTest, ReleasedSubscriptionStaysSubscribed) {
    Event<> event;
    int calls = 0;
    EventToken token;
    {
        ScopedSubscription subscription = event.SubscribeScoped([&] { ++calls; });
        token = subscription.Release();
        // Release hands the duty to unsubscribe to the caller, so the scope's end leaves the
        // handler in place and the token is needed to remove it.
        EXPECT_FALSE(subscription.IsActive());
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Unsubscribe(token));
}

// Two threads subscribe and unsubscribe while the main thread raises. A lost update in the swap would show
// as a wrong final count; a raise over a freed list would crash or trip the sanitizers.
TEST(EventTest, ConcurrentSubscribeAndUnsubscribeWhileRaising) {
    constexpr int ROUNDS = 500;
    // Each worker keeps one handler in every tenth round, 50 out of 500, so the final count is 1 +
    // 2 * 50 = 101.
    constexpr int KEPT = ROUNDS / 10;
    Event<int> event;
    std::atomic<long> permanentCalls{0};
    event.Subscribe([&](int) { permanentCalls.fetch_add(1, std::memory_order_relaxed); });

    std::atomic<int> running{2};
    // Counts both workers and the main thread, so that churning and raising begin together.
    std::latch start(3);
    // Sized before the threads start. Each worker appends only to its own inner vector, so no lock
    // is needed.
    std::vector<std::vector<EventToken>> kept(2);
    auto churn = [&](int worker) {
        start.arrive_and_wait();
        for (int round = 0; round < ROUNDS; ++round) {
            const EventToken a = event.Subscribe([](int) {});
            const EventToken b = event.Subscribe([](int) {});
            if (round % 10 == 0) {
                kept[worker].push_back(event.Subscribe([](int) {}));
            }
            EXPECT_TRUE(event.Unsubscribe(a));
            EXPECT_TRUE(event.Unsubscribe(b));
        }
        // Comes after the worker's last change, so the main thread goes on raising until both are
        // done.
        running.fetch_sub(1);
    };
    std::thread first(churn, 0);
    std::thread second(churn, 1);

    long raises = 0;
    start.arrive_and_wait();
    while (running.load() > 0) {
        event.Invoke(1);
        ++raises;
    }
    // Joined before kept is read, since the workers write to it.
    first.join();
    second.join();

    // The permanent handler was present in each raise and must have run once per raise; this also
    // holds if the workers finish before the first raise and both numbers are 0.
    EXPECT_EQ(permanentCalls.load(), raises);
    EXPECT_EQ(event.HandlerCount(), 1u + 2u * KEPT);
    for (const auto& tokens : kept) {
        for (const EventToken token : tokens) {
            EXPECT_TRUE(event.Unsubscribe(token));
        }
    }
    EXPECT_EQ(event.HandlerCount(), 1u);
}

}  // namespace
