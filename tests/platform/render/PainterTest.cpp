/*
 * Draws shapes into small bitmaps and checks the resulting pixels: coverage, edges, clipping,
 * outlines, gradients and blending. The early tests compare single pixels or the sum of alpha with
 * values worked out by hand. The last test needs no such values: it draws each shape of a table
 * twice, on a small target and on a larger clipped one, and expects the same picture from both. A
 * shape added to that table is therefore tested at every edge without further work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/render/Painter.h"

using namespace Platform;

namespace {

float AlphaAt(const Bitmap& b, int x, int y) {
    // Alpha is the top byte of a pixel, so the shift leaves just 0 to 255 before scaling to 0 to
    // 1.
    return static_cast<float>(b.At(x, y) >> 24) / 255.0F;
}

// For an opaque shape on an empty bitmap this sum is its area in pixels, as a half-covered pixel
// adds about 0.5.
float TotalAlpha(const Bitmap& b) {
    float sum = 0.0F;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            sum += AlphaAt(b, x, y);
        }
    }
    return sum;
}

const ShapeStyle WHITE{Paint::Solid(Color::White())};

}  // namespace

// Anti-aliased coverage should add up to the shape's area, whichever way it is rasterised.
TEST(PainterTest, CoverageAddsUpToTheArea) {
    struct Case {
        const char* Name;
        void (*Draw)(Painter&);
        float Area;
    };
    // Sizes are half extents: the box of {20, 10} is 40 by 20, or 800 pixels, and the ring of
    // radius 20 and 3 runs from 17 to 23. The triangle's area is half the cross product of two
    // edges, about 1391.
    const Case cases[] = {
        {"circle",
         [](Painter& p) {
             p.FillCircle({32.3F, 31.7F}, 20.0F, WHITE);
         },
         Mathf::PI * 400.0F},
        {"ellipse",
         [](Painter& p) {
             p.FillEllipse({32.0F, 32.0F}, {24.0F, 12.0F}, 0.6F, WHITE);
         },
         Mathf::PI * 288.0F},
        {"rotated box",
         [](Painter& p) {
             p.FillRoundedRect({32.0F, 32.0F}, {20.0F, 10.0F}, 0.0F, 0.4F, WHITE);
         },
         800.0F},
        {"capsule",
         [](Painter& p) {
             p.FillCapsule({16.0F, 32.0F}, {48.0F, 32.0F}, 8.0F, WHITE);
         },
         32.0F * 16.0F + Mathf::PI * 64.0F},
        {"ring",
         [](Painter& p) {
             p.FillRing({32.0F, 32.0F}, 20.0F, 3.0F, WHITE);
         },
         Mathf::PI * (23.0F * 23.0F - 17.0F * 17.0F)},
        {"fractional rect",
         [](Painter& p) {
             p.FillRect({10.25F, 10.5F, 40.75F, 30.25F}, Paint::Solid(Color::White()));
         },
         30.5F * 19.75F},
        {"triangle",
         [](Painter& p) {
             const Vector2 pts[] = {{5.5F, 5.0F}, {58.0F, 12.3F}, {20.0F, 60.0F}};
             p.FillPolygon(pts, Paint::Solid(Color::White()));
         },
         0.5F * std::fabs((58.0F - 5.5F) * (60.0F - 5.0F) - (20.0F - 5.5F) * (12.3F - 5.0F))},
    };
    for (const Case& c : cases) {
        // A new bitmap for each case keeps the sums apart.
        Bitmap bitmap(64, 64);
        Painter painter(bitmap);
        c.Draw(painter);
        // The allowance grows with the shape: 2% of the 800-pixel box is 16 pixels.
        EXPECT_NEAR(TotalAlpha(bitmap), c.Area, c.Area * 0.02F) << c.Name;
    }
}

TEST(PainterTest, EdgesAreSmoothAndInteriorsSolid) {
    Bitmap bitmap(64, 64);
    Painter painter(bitmap);
    // The radius is not a whole number, so the right edge falls at about x = 51.7, inside a pixel,
    // and leaves it partly covered.
    painter.FillCircle({32.0F, 32.0F}, 19.7F, WHITE);
    EXPECT_EQ(bitmap.At(32, 32), PackPixel(255, 255, 255, 255));
    EXPECT_EQ(bitmap.At(2, 2), 0U);
    // Somewhere along the edge a pixel is partly covered: anti-aliasing, not a hard step.
    bool partial = false;
    for (int x = 0; x < 64; ++x) {
        const float a = AlphaAt(bitmap, x, 32);
        partial = partial || (a > 0.05F && a < 0.95F);
    }
    EXPECT_TRUE(partial);
}

TEST(PainterTest, OverlappingPiecesOfAPathDoNotDoubleTheCover) {
    // A stroke is a union of capsules; where they overlap a translucent colour must not get darker.
    Bitmap bitmap(64, 64);
    Painter painter(bitmap);
    const Vector2 line[] = {{10.0F, 32.0F}, {32.0F, 32.0F}, {54.0F, 32.0F}};
    painter.StrokePolyline(line, 8.0F, Paint::Solid(Color(1.0F, 1.0F, 1.0F, 0.5F)));
    // The joint lies in both segments and x = 20 in only one, yet both must read 0.5. Blending the
    // segments one after the other would give 0.5 + 0.5 * 0.5 = 0.75 at the joint.
    EXPECT_NEAR(AlphaAt(bitmap, 32, 32), 0.5F, 0.02F);
    EXPECT_NEAR(AlphaAt(bitmap, 20, 32), 0.5F, 0.02F);
}

TEST(PainterTest, DrawingStaysInsideTheClip) {
    Bitmap bitmap(64, 64);
    Painter painter(bitmap);
    painter.SetClip({16, 16, 48, 48});
    // Both shapes reach well past the clip, so the empty pixels below are empty because of the
    // clip alone.
    painter.FillCircle({32.0F, 32.0F}, 40.0F, WHITE);
    const Vector2 tri[] = {{-10.0F, -10.0F}, {80.0F, 0.0F}, {0.0F, 80.0F}};
    painter.FillPolygon(tri, Paint::Solid(Color::White()));
    EXPECT_EQ(bitmap.At(15, 32), 0U);
    // The right and bottom limits of the clip are exclusive: 47 is the last pixel drawn and 48 is
    // already outside.
    EXPECT_EQ(bitmap.At(48, 32), 0U);
    EXPECT_EQ(bitmap.At(32, 15), 0U);
    EXPECT_NE(bitmap.At(16, 16), 0U);
    EXPECT_NE(bitmap.At(47, 47), 0U);
}

TEST(PainterTest, OutlineSitsInsideTheEdge) {
    Bitmap bitmap(64, 64);
    Painter painter(bitmap);
    const ShapeStyle style{Paint::Solid(Color(1.0F, 0.0F, 0.0F)), Color(0.0F, 0.0F, 1.0F), 4.0F};
    painter.FillCircle({32.0F, 32.0F}, 20.0F, style);
    EXPECT_EQ(bitmap.At(32, 32), PackPixel(255, 0, 0));
    // An outline 4 wide inside a radius of 20 fills the ring from 16 to 20, so a distance of 18 is
    // outline.
    EXPECT_EQ(bitmap.At(32, 32 - 18), PackPixel(0, 0, 255));
    // At a distance of about 23 nothing may show; an outline laid outside the edge would reach 24
    // and colour this pixel.
    EXPECT_EQ(bitmap.At(32, 32 - 23), 0U);
}

TEST(PainterTest, GradientRunsFromTopToBottom) {
    Bitmap bitmap(8, 100);
    Painter painter(bitmap);
    painter.FillRect({0.0F, 0.0F, 8.0F, 100.0F},
                     Paint::Vertical(Color(1, 0, 0), 0.0F, Color(0, 0, 1), 100.0F));
    const Color top = FromPixel(bitmap.At(4, 0));
    const Color middle = FromPixel(bitmap.At(4, 50));
    const Color bottom = FromPixel(bitmap.At(4, 99));
    EXPECT_GT(top.r, 0.98F);
    // Row 50 has its centre at 50.5, so the blend is 0.505 there, well within the tolerance.
    EXPECT_NEAR(middle.r, 0.5F, 0.03F);
    EXPECT_NEAR(middle.b, 0.5F, 0.03F);
    EXPECT_GT(bottom.b, 0.98F);
}

TEST(PainterTest, BitmapsScaleAndTint) {
    Bitmap source(2, 2, PackPixel(255, 255, 255));
    Bitmap target(20, 20);
    Painter painter(target);
    // The 2 by 2 source is stretched to 10 by 10 pixels and multiplied by the tint, so white turns
    // into half-transparent red.
    painter.DrawBitmap(source, {5.0F, 5.0F, 15.0F, 15.0F}, Color(1.0F, 0.0F, 0.0F, 0.5F));
    EXPECT_EQ(target.At(0, 0), 0U);
    const Color c = FromPixel(target.At(10, 10));
    EXPECT_NEAR(c.a, 0.5F, 0.02F);
    // FromPixel gives the colour with alpha divided out again, so red reads 1.0 and not 0.5.
    EXPECT_NEAR(c.r, 1.0F, 0.02F);
    EXPECT_NEAR(c.g, 0.0F, 0.02F);
}

TEST(PainterTest, PremultipliedBlendingIsSourceOver) {
    Bitmap bitmap(4, 4, PackPixel(0, 0, 255));
    Painter painter(bitmap);
    painter.FillRect({0.0F, 0.0F, 4.0F, 4.0F}, Paint::Solid(Color(1.0F, 0.0F, 0.0F, 0.25F)));
    const Color c = FromPixel(bitmap.At(1, 1));
    // Red at 0.25 leaves 0.75 of the blue beneath, and alpha stays 0.25 + 0.75 * 1 = 1.
    EXPECT_NEAR(c.r, 0.25F, 0.01F);
    EXPECT_NEAR(c.b, 0.75F, 0.01F);
    EXPECT_NEAR(c.a, 1.0F, 0.01F);
}

namespace {

// One row of the clipping test. Draw must place everything relative to its point, because the same
// call is made at two positions that have to give the same picture.
struct ClippedShape {
    const char* Name;
    // Draws the shape with its reference point at `at`.
    void (*Draw)(Painter&, Vector2 at);
};

// Translucent, so a pixel painted twice near a clip edge would come out darker and be noticed.
const ShapeStyle SOFT_SHADOW{Paint::Solid(Color(0.0F, 0.0F, 0.0F, 0.5F)), Color::Clear(), 0.0F, 8.0F};
const ShapeStyle OUTLINED{Paint::Solid(Color(0.2F, 0.6F, 1.0F)), Color(0.0F, 0.0F, 0.0F), 2.0F, 1.0F};
// Red to blue over the shape's own height, so that the colours move with it.
Paint GradientAround(Vector2 at) {
    // A gradient fixed to the bitmap would give the two drawings different colours, as one of them
    // is shifted down.
    return Paint::Vertical(Color(1.0F, 0.0F, 0.0F), at.y - 10.0F, Color(0.0F, 0.0F, 1.0F), at.y + 10.0F);
}

// Some shapes are larger than the 40 by 30 target: the thin rect is 60 wide and the tall one 40
// high, so around the middle they cross two opposite edges at once.
const ClippedShape CLIPPED_SHAPES[] = {
    {"rounded rect",
     [](Painter& p, Vector2 at) {
         p.FillRoundedRect(at, {12.0F, 7.0F}, 4.0F, 0.0F, WHITE);
     }},
    {"wide thin rect",
     [](Painter& p, Vector2 at) {
         p.FillRoundedRect(at, {30.0F, 2.5F}, 2.5F, 0.0F, OUTLINED);
     }},
    {"tall rect, no radius",
     [](Painter& p, Vector2 at) {
         p.FillRoundedRect(at, {3.0F, 20.0F}, 0.0F, 0.0F, WHITE);
     }},
    {"soft shadow",
     [](Painter& p, Vector2 at) {
         p.FillRoundedRect(at, {10.0F, 10.0F}, 6.0F, 0.0F, SOFT_SHADOW);
     }},
    {"shadow around a hole",
     [](Painter& p, Vector2 at) {
         p.FillRoundedRectAround(at, {14.0F, 9.0F}, 5.0F, SOFT_SHADOW, {at, {11.0F, 6.0F}, 3.0F});
     }},
    {"gradient rect",
     [](Painter& p, Vector2 at) {
         p.FillRoundedRect(at, {9.0F, 9.0F}, 3.0F, 0.0F, {GradientAround(at)});
     }},
    {"rotated rect",
     [](Painter& p, Vector2 at) {
         p.FillRoundedRect(at, {10.0F, 4.0F}, 2.0F, 0.5F, OUTLINED);
     }},
    {"circle", [](Painter& p, Vector2 at) { p.FillCircle(at, 9.5F, OUTLINED); }},
    {"ellipse",
     [](Painter& p, Vector2 at) {
         p.FillEllipse(at, {14.0F, 5.0F}, 0.25F, WHITE);
     }},
    {"capsule", [](Painter& p, Vector2 at) { p.FillCapsule(at, at + Vector2(20.0F, 6.0F), 3.5F, WHITE); }},
    {"ring", [](Painter& p, Vector2 at) { p.FillRing(at, 10.0F, 2.0F, WHITE); }},
    {"rect",
     [](Painter& p, Vector2 at) {
         p.FillRect({at.x - 8.25F, at.y - 5.5F, at.x + 8.75F, at.y + 5.0F}, GradientAround(at));
     }},
    {"polygon",
     [](Painter& p, Vector2 at) {
         const Vector2 tri[] = {at + Vector2(-12.0F, 8.0F), at + Vector2(10.0F, 10.0F),
                                at + Vector2(0.0F, -11.0F)};
         p.FillPolygon(tri, Paint::Solid(Color::White()));
     }},
    {"polyline",
     [](Painter& p, Vector2 at) {
         const Vector2 line[] = {at + Vector2(-15.0F, 0.0F), at, at + Vector2(6.0F, 12.0F)};
         p.StrokePolyline(line, 3.0F, Paint::Solid(Color(1.0F, 1.0F, 1.0F, 0.5F)));
     }},
    {"bitmap",
     [](Painter& p, Vector2 at) {
         // The picture is gone when this function returns, so DrawBitmap has to read its pixels
         // during the call.
         const Bitmap picture(4, 4, PackPixel(200, 100, 50));
         p.DrawBitmap(picture, {at.x - 9.0F, at.y - 6.0F, at.x + 9.0F, at.y + 6.0F});
     }},
    {"rotated bitmap",
     [](Painter& p, Vector2 at) {
         p.DrawBitmapRotated(Bitmap(4, 4, PackPixel(200, 100, 50)), at, {16.0F, 8.0F}, 0.7F);
     }},
};

// Compares the four bytes of a pixel one by one and lets each differ by up to 2, which leaves room
// for rounding when the same shape is computed at shifted coordinates.
bool Close(Pixel a, Pixel b) {
    for (int shift = 0; shift < 32; shift += 8) {
        // The bytes are cast to int before subtracting; unsigned values would wrap round when b is
        // the larger.
        if (std::abs(static_cast<int>((a >> shift) & 0xFFU) - static_cast<int>((b >> shift) & 0xFFU)) > 2) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A shape crossing any edge of the target, or lying wholly beyond it, draws exactly the part of it that a
// larger target would show there, and nothing else (under ASan: not a byte outside the buffer).
TEST(PainterTest, ShapesCrossingEveryEdgeDrawOnlyTheirVisiblePart) {
    constexpr int WIDTH = 40;
    constexpr int HEIGHT = 30;
    // A whole number of pixels, so a shape shifted by it keeps its position within the pixel grid
    // and its anti-aliased edges stay comparable.
    constexpr int MARGIN = 64;
    // Reference points from wholly left/above through each edge to wholly right/below.
    const std::vector<float> xs = {-45.0F, -20.0F, -9.5F, -3.25F, 0.0F,  2.5F,
                                   20.0F,  37.75F, 40.0F, 44.5F,  52.0F, 85.0F};
    const std::vector<float> ys = {-40.0F, -12.0F, -2.75F, 0.5F, 15.0F, 28.25F, 30.0F, 36.0F, 70.0F};
    for (const ClippedShape& shape : CLIPPED_SHAPES) {
        for (float x : xs) {
            for (float y : ys) {
                Bitmap small(WIDTH, HEIGHT);
                Painter smallPainter(small);
                shape.Draw(smallPainter, {x, y});

                Bitmap large(WIDTH + 2 * MARGIN, HEIGHT + 2 * MARGIN);
                Painter largePainter(large);
                // The clip is the small bitmap's area moved by the margin, which makes the larger
                // drawing show the same window and nothing around it.
                largePainter.SetClip({MARGIN, MARGIN, MARGIN + WIDTH, MARGIN + HEIGHT});
                shape.Draw(largePainter, {x + MARGIN, y + MARGIN});

                int wrong = 0;
                for (int py = 0; py < large.Height(); ++py) {
                    for (int px = 0; px < large.Width(); ++px) {
                        const bool inside =
                            px >= MARGIN && px < MARGIN + WIDTH && py >= MARGIN && py < MARGIN + HEIGHT;
                        // Outside the window the larger bitmap must be untouched, so this also
                        // catches drawing that leaks past a clip.
                        const Pixel expected = inside ? small.At(px - MARGIN, py - MARGIN) : 0U;
                        // Mismatches are counted, so a bad shape gives one message for each
                        // position instead of one for each pixel.
                        wrong += Close(large.At(px, py), expected) ? 0 : 1;
                    }
                }
                EXPECT_EQ(wrong, 0) << shape.Name << " at (" << x << ", " << y << ")";
            }
        }
    }
}
