#pragma once

#include <array>
#include <cstdio>
#include <string>

// Numbers as a replay file writes them: exactly enough digits to read back the same bits.
namespace Swishfall::App::Replay {

inline std::string FloatText(float value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.9g", static_cast<double>(value));
    return text.data();
}

inline std::string DoubleText(double value) {
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%.17g", value);
    return text.data();
}

}  // namespace Swishfall::App::Replay
