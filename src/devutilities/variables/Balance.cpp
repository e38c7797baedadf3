/*
 * Adds to a stored balance by clamping the sum and writing it back through SetValue, so handlers
 * run only if the value differs.
 */
#include "devutilities/variables/Balance.h"

#include <string>

#include "platform/engine/Log.h"

namespace DevUtilities::ScriptableVariables {

void AddToBalance(IntVariable& balance, std::int64_t amount) {
    if (amount == 0) {
        return;
    }
    const std::int32_t before = balance.Value();
    // Compares with the room left: at 2147483640 there is room for 7, so 8 warns.
    if (amount > 0 && amount > MAX_BALANCE - ClampBalance(before)) {
        Platform::Log::Warning(balance.Key() + " held at " + std::to_string(MAX_BALANCE) + ": " +
                               std::to_string(before) + " + " + std::to_string(amount) +
                               " is past the top of its range");
    }
    balance.SetValue(AddToBalance(before, amount));
}

}  // namespace DevUtilities::ScriptableVariables
