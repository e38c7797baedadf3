#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Tarvo::TarvoToolKit::Runtime {

// How RemoteConfigManager carries a type other than its four through the text getter: written as JSON
// text for the default, read back from the remote text. Specialise it for another type; a type without a
// specialisation does not compile. The 64-bit integer is here for callers that need a remote number whole,
// where the integer getter truncates.
template <typename T>
struct RemoteConfigJson;

template <>
struct RemoteConfigJson<std::int64_t> {
    static std::string Write(std::int64_t value) { return std::to_string(value); }
    static std::optional<std::int64_t> Read(std::string_view text) {
        std::int64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
            return std::nullopt;
        }
        return value;
    }
};

template <>
struct RemoteConfigJson<double> {
    static std::string Write(double value) {
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return error == std::errc{} ? std::string(buffer, end) : std::string("0");
    }
    static std::optional<double> Read(std::string_view text) {
        double value = 0.0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size() || text.empty() ||
            !std::isfinite(value)) {
            return std::nullopt;
        }
        return value;
    }
};

}  // namespace Tarvo::TarvoToolKit::Runtime
