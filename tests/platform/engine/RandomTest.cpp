/*
 * Checks the seeded generator in two ways: against pinned draws for fixed seeds, and by the bounds
 * and spread of many draws. The static `Random` shares one state across the process, so its test
 * seeds it first, then replays the same calls on a `RandomGenerator` of its own. The draw count is
 * checked as well, because it shows how far a sequence has advanced.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "platform/engine/Random.h"

using Platform::Random;
using Platform::RandomGenerator;

// The pinned sequences were computed outside this code base (a separate mt19937 and the same
// multiply-shift mapping); any platform must reproduce them for the seed.
TEST(RandomTest, FixedSeedGivesThePinnedSequence) {
    RandomGenerator generator(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(generator.Range(0, 100));
    }
    EXPECT_EQ(draws, (std::vector<int>{37, 79, 95, 18, 73, 77, 59, 59}));

    // Seeding again restarts the sequence, so these are the same raw draws on a span of 10: 37 of
    // 100 becomes -5 + 3 = -2, and 95 becomes -5 + 9 = 4.
    generator.InitState(42);
    draws.clear();
    for (int i = 0; i < 8; ++i) {
        draws.push_back(generator.Range(-5, 5));
    }
    EXPECT_EQ(draws, (std::vector<int>{-2, 2, 4, -4, 2, 2, 0, 0}));

    generator.InitState(7);
    EXPECT_FLOAT_EQ(generator.Value(), 0.07630828768014908F);
    EXPECT_FLOAT_EQ(generator.Value(), 0.22733907401561737F);
    EXPECT_FLOAT_EQ(generator.Range(0.0F, 10.0F), 7.799187898635864F);
}

TEST(RandomTest, SharedGeneratorFollowsItsSeedAndCountsDraws) {
    Random::InitState(1234);
    EXPECT_EQ(Random::DrawCount(), 0U);
    const int a = Random::Range(0, 1000);
    const float b = Random::Value();
    const float c = Random::Range(-1.0F, 1.0F);
    // Int and float calls each cost one draw.
    EXPECT_EQ(Random::DrawCount(), 3U);

    RandomGenerator same(1234);
    EXPECT_EQ(same.Range(0, 1000), a);
    EXPECT_EQ(same.Value(), b);
    EXPECT_EQ(same.Range(-1.0F, 1.0F), c);

    Random::InitState(1234);
    EXPECT_EQ(Random::DrawCount(), 0U);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

TEST(RandomTest, EmptyIntRangeReturnsTheMinimumWithoutDrawing) {
    RandomGenerator generator(1);
    EXPECT_EQ(generator.Range(5, 5), 5);
    EXPECT_EQ(generator.Range(5, 2), 5);
    EXPECT_EQ(generator.DrawCount(), 0U);
    // A span of one value has only one answer but still draws, unlike the empty and reversed
    // ranges above.
    EXPECT_EQ(generator.Range(5, 6), 5);
    EXPECT_EQ(generator.DrawCount(), 1U);
}

TEST(RandomTest, IntRangeCoversItsValuesEvenly) {
    RandomGenerator generator(99);
    constexpr int DRAWS = 70'000;
    std::map<int, int> counts;
    for (int i = 0; i < DRAWS; ++i) {
        ++counts[generator.Range(-3, 4)];
    }
    ASSERT_EQ(counts.size(), 7U);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 3);
    for (const auto& [value, count] : counts) {
        // Each of the seven values expects 10,000 draws, give or take 1,000. That is over ten
        // standard deviations, so only a real bias fails.
        EXPECT_NEAR(count, DRAWS / 7, DRAWS / 70) << value;
    }
}

// With a span of three quarters of 2^32, a modulo mapping would put half the draws in the first third.
TEST(RandomTest, WideIntRangeIsUnbiasedAndInBounds) {
    RandomGenerator generator(5);
    constexpr int DRAWS = 30'000;
    constexpr int MAX = 1 << 30;  // INT_MIN + 3 * 2^30
    int firstThird = 0;
    for (int i = 0; i < DRAWS; ++i) {
        const int value = generator.Range(INT_MIN, MAX);
        ASSERT_GE(value, INT_MIN);
        ASSERT_LT(value, MAX);
        firstThird += value < -(1 << 30) ? 1 : 0;  // below INT_MIN + 2^30
    }
    EXPECT_NEAR(static_cast<double>(firstThird) / DRAWS, 1.0 / 3.0, 0.02);

    for (int i = 0; i < 1000; ++i) {
        // This span is 2^32 - 1, too wide for an int, and the maximum stays excluded.
        const int value = generator.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesStayInsideTheirBounds) {
    RandomGenerator generator(3);
    double sum = 0.0;
    constexpr int DRAWS = 20'000;
    for (int i = 0; i < DRAWS; ++i) {
        const float value = generator.Value();
        ASSERT_GE(value, 0.0F);
        ASSERT_LE(value, 1.0F);
        sum += value;
        const float ranged = generator.Range(1.5F, 2.5F);
        ASSERT_GE(ranged, 1.5F);
        ASSERT_LE(ranged, 2.5F);
        // Reversed float bounds are accepted and still give a value between the two.
        const float reversed = generator.Range(2.0F, -2.0F);
        ASSERT_GE(reversed, -2.0F);
        ASSERT_LE(reversed, 2.0F);
    }
    EXPECT_NEAR(sum / DRAWS, 0.5, 0.01);
    EXPECT_EQ(generator.Range(0.25F, 0.25F), 0.25F);
    // Three draws in each of the 20,000 rounds, plus one for the float range of zero width, which
    // draws where the int one does not.
    EXPECT_EQ(generator.DrawCount(), 3U * DRAWS + 1U);
}
