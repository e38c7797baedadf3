#pragma once

#include <cstdint>
#include <string>

namespace Swishfall::UI {

// The text of every coin, ticket and reward amount: whole numbers below 1000 (one decimal between 0 and 1),
// then thousands as K, M, B and T with at most two decimals ("1.5K", "1000K" for 999 999, whose rounding
// comes after the division). Halves round away from zero, and the decimal point is always '.'. Values past
// the last suffix stay in T ("1000T").
class GUIExtensions {
public:
    static std::string ToUIFormat(std::int32_t value);
    static std::string ToUIFormat(float value);
};

}  // namespace Swishfall::UI
