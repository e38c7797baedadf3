/*
 * Checks the arithmetic that turns anchors, pivots, scales and rotations into rectangles, first in
 * canvas units and then in screen pixels. The RectTransform test works on one rectangle against a
 * given parent, the Canvas test on the fit of the 1080 by 1920 canvas to a screen, and the
 * placement test on both combined through a parent and its child. CanvasToScreen keeps y upwards,
 * while the centre of a Placement counts y downwards, which explains the minus signs in its
 * expected values.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIFixture.h"

using namespace Platform;
using namespace Platform::UI;

TEST(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        const char* Name;
        Vector2 AnchorMin;
        Vector2 AnchorMax;
        Vector2 Pivot;
        Vector2 Position;
        Vector2 Size;
        UIRect Expected;
    };
    const UIRect parent{0.0F, 0.0F, 1000.0F, 2000.0F};
    // With the anchors together, Size is the size itself; with them apart it is added to the span
    // between them. For the stretched case that gives 1000 - 30 = 970 by 2000 - 40 = 1960 about
    // the centre (505, 990), so x runs from 20 to 990 and y from 10 to 1970.
    const Case cases[] = {
        {"centred", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {200, 100}, {400, 950, 600, 1050}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {790, 1880, 990, 1980}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5F, 0.5F}, {5, -10}, {-30, -40}, {20, 10, 990, 1970}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5F, 0}, {0, 0}, {0, 150}, {0, 0, 1000, 150}},
    };
    Engine engine;
    GameObject& object = engine.Scenes().CreateScene("s").CreateGameObject("w");
    auto& rect = object.AddComponent<RectTransform>();
    // The same component serves all cases, so each pass must set all five fields or it would keep
    // values from the one before.
    for (const Case& c : cases) {
        rect.AnchorMin = c.AnchorMin;
        rect.AnchorMax = c.AnchorMax;
        rect.Pivot = c.Pivot;
        rect.AnchoredPosition = c.Position;
        rect.SizeDelta = c.Size;
        const UIRect r = rect.RectIn(parent);
        EXPECT_FLOAT_EQ(r.XMin, c.Expected.XMin) << c.Name;
        EXPECT_FLOAT_EQ(r.YMin, c.Expected.YMin) << c.Name;
        EXPECT_FLOAT_EQ(r.XMax, c.Expected.XMax) << c.Name;
        EXPECT_FLOAT_EQ(r.YMax, c.Expected.YMax) << c.Name;
    }
}

TEST(CanvasTest, TheReferenceCanvasFitsTheScreen) {
    // The window letterbox is 9:16, like the canvas; any other screen fits by its tighter side.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(540, 960), 0.5F);
    // The width would allow a scale of 1, the height only 1000 / 1920, and the smaller one counts.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(1080, 1000), 1000.0F / 1920.0F);
    const Vector2 screen = Canvas::CanvasToScreen({1080.0F, 1920.0F}, 540, 960);
    EXPECT_FLOAT_EQ(screen.x, 540.0F);
    EXPECT_FLOAT_EQ(screen.y, 960.0F);
    // At 700 by 960 the scale is 0.5 and the canvas takes 540 pixels of the width. The way there
    // and back must treat the 160 left over alike.
    const Vector2 back = Canvas::ScreenToCanvas({100.0F, 300.0F}, 700, 960);
    const Vector2 again = Canvas::CanvasToScreen(back, 700, 960);
    EXPECT_NEAR(again.x, 100.0F, 1e-3F);
    EXPECT_NEAR(again.y, 300.0F, 1e-3F);
}

class PlacementTest : public PlatformTests::UIFixture {};

TEST_F(PlacementTest, ScaleAndRotationApplyAboutThePivotAndPassToChildren) {
    GameObject& panel = UIBuilder::CreateWidget(Root(), "Panel", Layout::Centre({400.0F, 400.0F}));
    GameObject& child = UIBuilder::CreateWidget(panel.GetTransform(), "Child",
                                                Layout::At({1.0F, 1.0F}, {0.0F, 0.0F}, {100.0F, 100.0F}));
    panel.GetTransform().SetLocalScale({0.5F, 0.5F, 1.0F});
    Placement where;
    // ASSERT, because the lines below read what the call writes into where.
    ASSERT_TRUE(ResolvePlacement(*child.GetComponent<RectTransform>(), 540, 960, where));
    // The panel's top-right corner moved half way towards the screen's centre; the child shrank with it.
    const Vector2 centre = where.Centre();
    EXPECT_NEAR(centre.x, 270.0F + (200.0F - 50.0F) * 0.5F * 0.5F, 0.01F);
    EXPECT_NEAR(centre.y, 480.0F - (200.0F - 50.0F) * 0.5F * 0.5F, 0.01F);
    EXPECT_NEAR(where.Scale().x, 0.25F, 1e-4F);

    panel.GetTransform().SetLocalScale({1.0F, 1.0F, 1.0F});
    panel.GetTransform().SetLocalEulerAngles({0.0F, 0.0F, 90.0F});
    ASSERT_TRUE(ResolvePlacement(*child.GetComponent<RectTransform>(), 540, 960, where));
    // A quarter turn anticlockwise takes the top-right corner to the top-left.
    EXPECT_NEAR(where.Centre().x, 270.0F - 75.0F, 0.01F);
    EXPECT_NEAR(where.Centre().y, 480.0F - 75.0F, 0.01F);
}
