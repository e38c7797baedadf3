/*
 * Tests CorrectedDragLength, which turns the last drag length and a description of the miss into
 * the next drag length. The first test covers the correction itself, the second the limits put on
 * its result.
 */
#include "app/balance/NoviceAim.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Swishfall::App::Balance;

TEST(NoviceAimTest, TheDragGrowsAfterAShortBallAndShrinksAfterALongOne) {
    struct Case {
        const char* What;
        NoviceMiss Miss;
        float Expected;
    };
    // The drag is scaled by the square root of wanted over reached: 4 / 3.2 is 1.25, so 200
    // becomes about 223.6. One step stays between 0.8 and 1.25 times the old length, which turns
    // 141.4 into 160.
    const Case cases[] = {
        {"came down at the hoop", {4.0F, 4.0F, 5.0F, 3.0F}, 200.0F},
        {"came down 20 % short", {4.0F, 3.2F, 5.0F, 3.0F}, 200.0F * std::sqrt(4.0F / 3.2F)},
        {"came down 20 % long", {4.0F, 4.8F, 5.0F, 3.0F}, 200.0F * std::sqrt(4.0F / 4.8F)},
        {"came down at twice the distance: a quarter less at most", {4.0F, 8.0F, 5.0F, 3.0F}, 160.0F},
        {"came down behind the thrower", {4.0F, -1.0F, 5.0F, 3.0F}, 250.0F},
        {"never rose to the ring", {4.0F, std::nullopt, 2.0F, 3.0F}, 200.0F * std::sqrt(3.0F / 2.0F)},
        {"hardly rose at all", {4.0F, std::nullopt, 0.0F, 3.0F}, 250.0F},
        {"rose above the ring and never came down through it", {4.0F, std::nullopt, 5.0F, 3.0F}, 200.0F},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CorrectedDragLength(200.0F, c.Miss, 30.0F, 320.0F), c.Expected, 1e-3F) << c.What;
    }
}

TEST(NoviceAimTest, TheDragStaysWithinTheGivenBounds) {
    const NoviceMiss farShort{4.0F, 1.0F, 5.0F, 3.0F};
    const NoviceMiss farLong{4.0F, 40.0F, 5.0F, 3.0F};
    // The step limit applies before the bounds do: 300 would grow to 375 and is cut to 320, and 32
    // would shrink to 25.6 and is raised to 30.
    EXPECT_FLOAT_EQ(CorrectedDragLength(300.0F, farShort, 30.0F, 320.0F), 320.0F);
    EXPECT_FLOAT_EQ(CorrectedDragLength(32.0F, farLong, 30.0F, 320.0F), 30.0F);
}
