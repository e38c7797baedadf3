/*
 * Turns amounts into short display text. Integers go through the float overload, which settles NaN
 * and infinity first, prints values below 1000 without a suffix, and divides larger ones by 1000
 * until a suffix fits. Rounding comes last, so it never changes the suffix.
 */
#include "meta/gui/GUIExtensions.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Swishfall::UI {

namespace {

constexpr std::array<const char*, 5> SUFFIXES = {"", "K", "M", "B", "T"};

// Rounded half away from zero to `decimals` places, then printed with exactly that many.
std::string Fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0) {
        rounded = 0.0;  // no "-0"
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

// Fixed leaves a decimal point in the text, which stops the zero stripping before the whole
// digits: 1000 goes from "1000.00" to "1000." to "1000".
std::string AtMostTwoDecimals(double value) {
    std::string text = Fixed(value, 2);
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::string GUIExtensions::ToUIFormat(std::int32_t value) {
    return ToUIFormat(static_cast<float>(value));
}

std::string GUIExtensions::ToUIFormat(float value) {
    if (std::isnan(value)) {
        return "0";
    }
    if (std::isinf(value)) {
        return value > 0.0F ? "∞" : "-∞";
    }
    // Negative amounts of any size also take this branch, so -5000 prints in full.
    if (value < 1000.0F) {
        if (value > 0.0F && value < 1.0F) {
            return Fixed(value, 1);
        }
        return Fixed(value, 0);
    }
    // Doubles as the index into SUFFIXES: 1500 becomes 1.5 after one division and picks "K".
    std::size_t divisions = 0;
    // Single precision, as the amounts themselves are.
    while (value >= 1000.0F && divisions + 1 < SUFFIXES.size()) {
        value /= 1000.0F;
        ++divisions;
    }
    return AtMostTwoDecimals(value) + SUFFIXES[divisions];
}

}  // namespace Swishfall::UI
