/*
 * Three game loop codes with explicit values, so reordering the names leaves the numbers
 * unchanged.
 */
#pragma once

#include <cstdint>

namespace Tarvo::TarvoToolKit::Runtime {

enum class GameLoopEnum : std::int32_t { Start = 0, Win = 1, Fail = 2 };

}  // namespace Tarvo::TarvoToolKit::Runtime
