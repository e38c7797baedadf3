/*
 * Checks an aim error model in two halves: applying a given length factor and turn to a drag, then
 * drawing such errors at random. The first half is plain arithmetic over a table. The second takes
 * many draws from a fixed seed and compares their mean, spread and tail with the hand's own
 * settings, then compares two equal seeds draw by draw.
 */
#include "app/balance/SkilledAim.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Swishfall::App::Balance;
using Platform::Vector2;

TEST(SkilledAimTest, AStrayDragIsTurnedCounterClockwiseAndScaled) {
    struct Case {
        const char* What;
        Vector2 Ideal;
        float Factor;
        float Degrees;
        Vector2 Expected;
    };
    // Half a turn negates both axes, so (30, 40) at factor 0.5 gives (15, 20) and then (-15, -20).
    const Case cases[] = {
        {"no error", {30.0F, 40.0F}, 1.0F, 0.0F, {30.0F, 40.0F}},
        {"a quarter turn to the left", {100.0F, 0.0F}, 1.0F, 90.0F, {0.0F, 100.0F}},
        {"a quarter turn to the right", {0.0F, 100.0F}, 1.0F, -90.0F, {100.0F, 0.0F}},
        {"longer, not turned", {30.0F, 40.0F}, 1.1F, 0.0F, {33.0F, 44.0F}},
        {"shorter and turned half round", {30.0F, 40.0F}, 0.5F, 180.0F, {-15.0F, -20.0F}},
    };
    for (const Case& c : cases) {
        const Vector2 got = StrayDrag(c.Ideal, c.Factor, c.Degrees);
        EXPECT_NEAR(got.x, c.Expected.x, 1e-3F) << c.What;
        EXPECT_NEAR(got.y, c.Expected.y, 1e-3F) << c.What;
    }
}

// A spread in the wrong unit or of the wrong shape would make the report measure another player.
TEST(SkilledAimTest, TheHandsErrorsAreCentredWithTheGivenSpreadAndRepeatBySeed) {
    const SkilledHand hand;
    Platform::RandomGenerator random(7);
    constexpr int DRAWS = 20000;
    double length = 0.0;
    double length2 = 0.0;
    double angle = 0.0;
    double angle2 = 0.0;
    int beyondTwoSpreads = 0;
    for (int i = 0; i < DRAWS; ++i) {
        const HandError e = DrawHandError(random, hand);
        ASSERT_GE(e.LengthFactor, 0.5F);
        length += e.LengthFactor;
        length2 += e.LengthFactor * e.LengthFactor;
        angle += e.Degrees;
        angle2 += e.Degrees * e.Degrees;
        beyondTwoSpreads += std::fabs(e.Degrees) > 2.0F * hand.AngleSpreadDegrees ? 1 : 0;
    }
    const double lengthMean = length / DRAWS;
    const double angleMean = angle / DRAWS;
    // The mean of 20000 draws scatters by the spread divided by about 141, which is why such
    // narrow tolerances hold.
    EXPECT_NEAR(lengthMean, 1.0, 0.002);
    // The deviation comes from the mean of the squares less the square of the mean, so running
    // sums are enough and no draw is stored.
    EXPECT_NEAR(std::sqrt(length2 / DRAWS - lengthMean * lengthMean), hand.LengthSpread, 0.002);
    EXPECT_NEAR(angleMean, 0.0, 0.05);
    EXPECT_NEAR(std::sqrt(angle2 / DRAWS - angleMean * angleMean), hand.AngleSpreadDegrees, 0.05);
    // A normal spread leaves about 4.6 % beyond two deviations; an even one would leave none.
    EXPECT_NEAR(static_cast<double>(beyondTwoSpreads) / DRAWS, 0.046, 0.006);

    Platform::RandomGenerator a(11);
    Platform::RandomGenerator b(11);
    for (int i = 0; i < 5; ++i) {
        const HandError x = DrawHandError(a, hand);
        const HandError y = DrawHandError(b, hand);
        EXPECT_EQ(x.LengthFactor, y.LengthFactor);
        EXPECT_EQ(x.Degrees, y.Degrees);
    }
}
