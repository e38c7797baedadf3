#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "devutilities/variables/Variables.h"

namespace DevUtilities::ScriptableVariables {

// Coins, tickets, the mission counters and the play time are stored whole numbers that never go below 0 nor
// past the top of a 32-bit int. Every change goes through here: a reward at the top of the range stays there
// instead of wrapping round to a negative balance, and a value stored outside the range (an edited or
// damaged record) counts from the nearest end of it, so a negative balance is read as 0.
inline constexpr std::int32_t MAX_BALANCE = std::numeric_limits<std::int32_t>::max();

// `value` held to 0..MAX_BALANCE.
constexpr std::int32_t ClampBalance(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, MAX_BALANCE));
}

// `balance`, held to the range first, plus `amount`, held to the range; any amount, with no overflow.
constexpr std::int32_t AddToBalance(std::int32_t balance, std::int64_t amount) noexcept {
    // Past these the sum is at an end whatever the balance; inside them it fits an int64 with room.
    constexpr std::int64_t SPAN = std::int64_t{MAX_BALANCE} + 1;
    return ClampBalance(std::int64_t{ClampBalance(balance)} + std::clamp<std::int64_t>(amount, -SPAN, SPAN));
}

// Adds `amount` (negative takes away) to the stored balance, held to the range; an amount of 0 writes
// nothing. A sum held at the top logs a warning naming the key, so a record at the limit shows in the log.
void AddToBalance(IntVariable& balance, std::int64_t amount);

}  // namespace DevUtilities::ScriptableVariables
