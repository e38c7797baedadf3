#pragma once

#include <cstdint>
#include <random>

namespace Platform {

// A seedable generator whose sequences are the same on every platform for a given seed: the engine is
// std::mt19937 (fully specified by the standard) and the distributions are our own, because the standard
// distributions' output is implementation-defined.
class RandomGenerator {
public:
    static constexpr std::uint32_t DEFAULT_SEED = 5489U;

    explicit RandomGenerator(std::uint32_t seed = DEFAULT_SEED) { InitState(seed); }

    // Restarts the sequence and the draw count.
    void InitState(std::uint32_t seed);

    // Uniform in [minInclusive, maxExclusive), without modulo bias. Returns minInclusive without drawing
    // when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive]; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();

    // Numbers handed out since the last InitState; a call that returns without drawing does not count.
    std::uint64_t DrawCount() const { return _drawCount; }

private:
    std::uint32_t Next32();
    double UnitInterval();

    std::mt19937 _engine;
    std::uint64_t _drawCount = 0;
};

// The process-wide generator that the game's dice come from. Main thread only. Seeded with
// RandomGenerator::DEFAULT_SEED until InitState is called, so an unseeded run is still reproducible.
class Random {
public:
    static void InitState(std::uint32_t seed) { Shared().InitState(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return Shared().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Shared().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Shared().Value(); }
    static std::uint64_t DrawCount() { return Shared().DrawCount(); }

    static RandomGenerator& Shared();
};

}  // namespace Platform
