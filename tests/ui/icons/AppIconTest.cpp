#include <gtest/gtest.h>

#include "platform/render/Bitmap.h"
#include "ui/screens/icons/AppIcon.h"

using Swishfall::UI::Views::AppIcon;

TEST(AppIconTest, ABadgeOnATransparentSquareAtEverySize) {
    for (const int size : {16, 48, 256}) {
        const Platform::Bitmap icon = AppIcon::Paint(size);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        // The corners are outside the rounded badge; its middle (the ball) is opaque.
        EXPECT_EQ(icon.At(0, 0) >> 24, 0U) << size;
        EXPECT_EQ(icon.At(size - 1, size - 1) >> 24, 0U) << size;
        EXPECT_EQ(icon.At(size / 2, size / 2) >> 24, 255U) << size;
        // The ball is orange: red well above blue, between its seams.
        const Platform::Color middle = Platform::FromPixel(icon.At(size * 55 / 100, size * 52 / 100));
        EXPECT_GT(middle.r, middle.b + 0.3F) << size;
    }
    EXPECT_EQ(AppIcon::Paint(0).Width(), AppIcon::MIN_SIZE);
}
