#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tarvo::TarvoToolKit::Runtime {

// A decimal 32-bit integer with an optional sign, surrounding whitespace allowed; anything else, or a
// number out of range, is nullopt.
std::optional<std::int32_t> TryParseInt32(std::string_view text);

}  // namespace Tarvo::TarvoToolKit::Runtime
