/*
 * Checks how amounts are shortened for display, from fractions through the K, M, B and T suffixes
 * to NaN.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "meta/gui/GUIExtensions.h"

using Swishfall::UI::GUIExtensions;

TEST(GUIExtensionsTest, AmountsReadAsThePlayerSeesThem) {
    struct Case {
        float Value;
        const char* Text;
    };
    // Halves round away from zero, so 2.5 shows as 3. The suffix is chosen before rounding: 999999
    // becomes 1000K, not 1M. Negative amounts get no suffix.
    const Case cases[] = {
        {0.0F, "0"},      {0.5F, "0.5"},     {0.27F, "0.3"},     {0.25F, "0.3"},       {1.0F, "1"},
        {2.5F, "3"},      {50.0F, "50"},     {999.0F, "999"},    {-3.4F, "-3"},        {-1500.0F, "-1500"},
        {1000.0F, "1K"},  {1500.0F, "1.5K"}, {1234.0F, "1.23K"}, {999999.0F, "1000K"}, {1e6F, "1M"},
        {2.5e6F, "2.5M"}, {1e9F, "1B"},      {1e12F, "1T"},      {1e15F, "1000T"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GUIExtensions::ToUIFormat(c.Value), c.Text) << c.Value;
    }
    EXPECT_EQ(GUIExtensions::ToUIFormat(50), "50");
    EXPECT_EQ(GUIExtensions::ToUIFormat(1500), "1.5K");
    // 2147483647 is 2.147 billion, shown with two decimals.
    EXPECT_EQ(GUIExtensions::ToUIFormat(std::numeric_limits<std::int32_t>::max()), "2.15B");
    EXPECT_EQ(GUIExtensions::ToUIFormat(std::numeric_limits<float>::quiet_NaN()), "0");
}
