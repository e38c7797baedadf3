/*
 * Parses a whole string as a 32-bit integer, trimming whitespace and a leading plus before
 * std::from_chars, which accepts neither.
 */
#include "toolkit/runtime/core/TextParsing.h"

#include <charconv>

namespace Tarvo::TarvoToolKit::Runtime {

namespace {
// Compares characters directly, so the result doesn't depend on the locale and negative char
// values are fine.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

std::optional<std::int32_t> TryParseInt32(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and parse as -5.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text: "12a" stops after 12 and gives nullopt, while
    // 2147483648 fails with a range error.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace Tarvo::TarvoToolKit::Runtime
