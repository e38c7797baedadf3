/*
 * Checks balance arithmetic that holds its result between 0 and MAX_BALANCE instead of letting it
 * overflow. One table of stored value, amount and expected result serves two tests: the first
 * calls the plain sum, the second runs the same rows through a variable backed by a key-value
 * store and also looks at the log and at a neighbouring key. Separate tests cover the clamp alone
 * and the amount of zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "devutilities/variables/Balance.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryKeyValueStore.h"

using DevUtilities::ScriptableVariables::AddToBalance;
using DevUtilities::ScriptableVariables::ClampBalance;
using DevUtilities::ScriptableVariables::MAX_BALANCE;

namespace {

constexpr std::int32_t MIN_INT = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t MAX_AMOUNT = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN_AMOUNT = std::numeric_limits<std::int64_t>::min();

// HeldAtTop is true only when the sum goes past the top, not when it lands on it: 2147483600 + 47
// is exactly 2147483647 and gives no warning, while + 50 is three over and does.
struct Case {
    std::int32_t Stored;
    std::int64_t Amount;
    std::int32_t Expected;
    bool HeldAtTop;  // the warning names the key
};

// Stored values at and near the int limits, negative stored values, rewards at the limit, and amounts
// past anything a sum could hold.
const std::vector<Case> CASES = {
    {0, 50, 50, false},
    {100, -30, 70, false},
    {2147483600, 47, MAX_BALANCE, false},
    {2147483600, 50, MAX_BALANCE, true},  // the win that stored -2147483596 before
    {MAX_BALANCE - 1, 1, MAX_BALANCE, false},
    {MAX_BALANCE, 1, MAX_BALANCE, true},
    {MAX_BALANCE, 0, MAX_BALANCE, false},
    {MAX_BALANCE, -1, MAX_BALANCE - 1, false},
    {MAX_BALANCE, MAX_AMOUNT, MAX_BALANCE, true},
    {MAX_BALANCE, MIN_AMOUNT, 0, false},
    {0, MAX_AMOUNT, MAX_BALANCE, true},
    {0, MIN_AMOUNT, 0, false},
    {30, -100, 0, false},
    // A negative stored balance (an edited record) counts as 0.
    {-1, 50, 50, false},
    {-5, -5, 0, false},
    {MIN_INT, 50, 50, false},
    {MIN_INT, 1, 1, false},
    {MIN_INT, MAX_AMOUNT, MAX_BALANCE, true},
    {MIN_INT, MIN_AMOUNT, 0, false},
};

}  // namespace

TEST(BalanceTest, ClampHoldsAnyWideValueToTheRange) {
    EXPECT_EQ(ClampBalance(-1), 0);
    EXPECT_EQ(ClampBalance(0), 0);
    EXPECT_EQ(ClampBalance(MAX_BALANCE), MAX_BALANCE);
    // Widened to 64 bits before the addition; in 32 bits MAX_BALANCE + 1 would overflow before the
    // clamp saw it.
    EXPECT_EQ(ClampBalance(std::int64_t{MAX_BALANCE} + 1), MAX_BALANCE);
    EXPECT_EQ(ClampBalance(MAX_AMOUNT), MAX_BALANCE);
    EXPECT_EQ(ClampBalance(MIN_AMOUNT), 0);
    static_assert(ClampBalance(2 * std::int64_t{MAX_BALANCE}) == MAX_BALANCE);
}

TEST(BalanceTest, SumsAreHeldToTheRangeWhateverTheStoredValue) {
    for (const Case& c : CASES) {
        EXPECT_EQ(AddToBalance(c.Stored, c.Amount), c.Expected) << c.Stored << " + " << c.Amount;
    }
}

TEST(BalanceTest, AStoredBalanceIsWrittenHeldToItsRangeAndNothingElseIsTouched) {
    for (const Case& c : CASES) {
        // A fresh store for each row keeps one row's balance from leaking into the next.
        Platform::MemoryKeyValueStore store;
        DevUtilities::ScriptableVariables::IntVariable coins(store, "coins_amount");
        store.SetInt("coins_amount", c.Stored);
        store.SetInt("tickets_amount", 3);
        int changes = 0;
        // Subscribed after the setup writes, so the count covers only what AddToBalance causes.
        coins.ValueChanged.Subscribe([&changes](const auto&, const std::int32_t&) { ++changes; });
        Platform::LogCapture log;

        AddToBalance(coins, c.Amount);

        const std::string name = std::to_string(c.Stored) + " + " + std::to_string(c.Amount);
        // The fallback -7 is no row's expected value, so a missing key cannot pass for a correct
        // balance.
        EXPECT_EQ(store.GetInt("coins_amount", -7), c.Expected) << name;
        EXPECT_EQ(store.GetInt("tickets_amount", -7), 3) << name << ": another key is left as it was";
        if (c.Amount == 0) {
            EXPECT_EQ(changes, 0) << name << ": nothing to add, nothing written";
        }
        EXPECT_EQ(log.Contains("coins_amount held at 2147483647"), c.HeldAtTop) << name;
    }
}

TEST(BalanceTest, AnAmountOfZeroLeavesEvenAStoredValueOutsideTheRangeAsItIs) {
    Platform::MemoryKeyValueStore store;
    DevUtilities::ScriptableVariables::IntVariable tickets(store, "tickets_amount");
    store.SetInt("tickets_amount", -40);
    AddToBalance(tickets, 0);
    // The stored -40 is not pulled up to 0: adding nothing skips the clamp along with the write.
    EXPECT_EQ(store.GetInt("tickets_amount", 0), -40);
}
