/*
 * Draws integers and floats from one seeded engine, so equal seeds and equal calls repeat a
 * sequence. The draw count rises once per value requested, however many engine outputs that value
 * takes, and seeding resets it.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <limits>

namespace Platform {

void RandomGenerator::InitState(std::uint32_t seed) {
    _engine.seed(seed);
    _drawCount = 0;
}

std::uint32_t RandomGenerator::Next32() {
    return static_cast<std::uint32_t>(_engine());
}

double RandomGenerator::UnitInterval() {
    // Dividing by the largest output, not by 2^32, makes exactly 1.0 reachable.
    constexpr double MAX32 = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    return static_cast<double>(Next32()) / MAX32;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range uses no engine output and is not counted.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    ++_drawCount;
    // The span of two ints fits in 32 bits unsigned. Lemire's multiply-and-reject keeps it unbiased.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // The high half is the offset: span 6 with output 2^30 gives 1.5 * 2^32, so offset 1.
    std::uint64_t product = static_cast<std::uint64_t>(Next32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, 4 for span 6. Being below span, it is computed only when low
        // might be rejected.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(product >> 32));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    ++_drawCount;
    const double t = UnitInterval();
    const double low = minInclusive;
    const double high = maxInclusive;
    // Reversed bounds also work, which is why the clamp sorts them.
    const auto value = static_cast<float>(low + (high - low) * t);
    // Rounding to float must not step outside the bounds.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float RandomGenerator::Value() {
    ++_drawCount;
    return static_cast<float>(UnitInterval());
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace Platform
