/*
 * Checks the order in which the pool creates, hands out, takes back and disposes of items. Items
 * are mostly ints numbered as they are created, so a value tells which item it is, and Calls
 * records what each handler received. The later tests cover missing handlers, a dispose handler
 * that returns items to the pool, and items that can only be moved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "devutilities/pool/ObjectPool.h"

using DevUtilities::Pool::ObjectPool;

namespace {

struct Calls {
    int Created = 0;
    std::vector<int> Got;
    std::vector<int> Returned;
    std::vector<int> Disposed;
};

// The handlers hold calls by reference, so it must outlive the pool; the tests declare it first.
// The factory returns 1, 2, 3 and so on.
ObjectPool<int> MakePool(int count, Calls& calls) {
    return ObjectPool<int>(
        count, [&calls] { return ++calls.Created; }, [&calls](int& item) { calls.Got.push_back(item); },
        [&calls](int& item) { calls.Returned.push_back(item); },
        [&calls](int& item) { calls.Disposed.push_back(item); });
}

TEST(ObjectPoolTest, PrewarmsThenHandsOutLastInFirstOut) {
    Calls calls;
    ObjectPool<int> pool = MakePool(3, calls);
    EXPECT_EQ(calls.Created, 3);
    // Prewarmed items go through the return handler on their way in, but not through the get
    // handler.
    EXPECT_EQ(calls.Returned, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(calls.Got.empty());

    std::vector<int> got;
    for (int i = 0; i < 4; ++i) {
        got.push_back(pool.Get());
    }
    // Item 3 went in last and comes out first. After 1 the pool is empty, so the fourth Get makes
    // item 4.
    EXPECT_EQ(got, (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(calls.Created, 4) << "only the fourth Get creates";
    EXPECT_EQ(calls.Got, got);

    pool.Return(2);
    EXPECT_EQ(calls.Returned.back(), 2);
    EXPECT_EQ(pool.Get(), 2);
}

TEST(ObjectPoolTest, DisposeHandsOverIdleItemsTopFirstAndLeavesTheRest) {
    Calls calls;
    ObjectPool<int> pool = MakePool(3, calls);
    const int out = pool.Get();  // 3 stays out
    pool.Dispose();
    EXPECT_EQ(calls.Disposed, (std::vector<int>{2, 1}));
    EXPECT_NE(out, 2);
    EXPECT_EQ(pool.IdleCount(), 0U);

    pool.Dispose();
    EXPECT_EQ(calls.Disposed.size(), 2U) << "a second dispose has nothing left";
    // Three items had been created before, so a new one is number 4; a disposed item must not come
    // back.
    EXPECT_EQ(pool.Get(), 4) << "the pool still works after Dispose";
}

TEST(ObjectPoolTest, HandlersAreOptional) {
    int created = 0;
    ObjectPool<int> pool(-2, [&] { return ++created; });
    EXPECT_EQ(created, 0) << "a negative count prewarms nothing";
    // Get has to create item 1 here, and it then passes through Return and Dispose with no
    // handlers set.
    pool.Return(pool.Get());
    pool.Dispose();
    EXPECT_EQ(created, 1);

    // The factory is the one function that is required.
    EXPECT_THROW(ObjectPool<int>(1, nullptr), std::invalid_argument);
}

TEST(ObjectPoolTest, DisposeHandlerMayReturnItemsWithoutLoopingForever) {
    // Declared before the pool is built so that the dispose handler can refer to it.
    std::unique_ptr<ObjectPool<int>> pool;
    int disposed = 0;
    int created = 0;
    pool = std::make_unique<ObjectPool<int>>(
        2, [&] { return ++created; }, nullptr, nullptr,
        [&](int& item) {
            ++disposed;
            pool->Return(item);
        });
    // Dispose may handle only the items that were idle when it began. Both are handed over once,
    // put back by the handler, and end up idle again.
    pool->Dispose();
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(pool->IdleCount(), 2U);
}

TEST(ObjectPoolTest, PoolsMoveOnlyItems) {
    ObjectPool<std::unique_ptr<int>> pool(1, [] { return std::make_unique<int>(7); });
    std::unique_ptr<int> item = pool.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(*item, 7);
    // A unique_ptr cannot be copied, so the pool has to take and give items by moving them.
    pool.Return(std::move(item));
    EXPECT_EQ(pool.IdleCount(), 1U);
}

}  // namespace
