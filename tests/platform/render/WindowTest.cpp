#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/Window.h"

using namespace Platform;

// Runs on SDL's dummy video driver, as every headless run does.
TEST(WindowTest, TheScreenIsLetterboxedAndThePointerArrivesInScreenPixels) {
    Engine engine;
    Display display(engine, 90, 160);
    Window window;
    std::string error;
    ASSERT_TRUE(window.Open("test", 1000, 960, error)) << error;
    const RectI viewport = window.Viewport();
    EXPECT_EQ(viewport, (RectI{230, 0, 770, 960}));
    // The display follows the window: the frame is the letterbox's size.
    EXPECT_EQ(display.Width(), 540);
    EXPECT_EQ(engine.GetInput().ScreenWidth(), 540);

    Vector2 screen;
    EXPECT_TRUE(window.ToScreen(230, 0, screen));
    EXPECT_FLOAT_EQ(screen.x, 0.5F);
    EXPECT_FLOAT_EQ(screen.y, 959.5F);
    EXPECT_FALSE(window.ToScreen(100, 500, screen));  // on a bar

    window.MouseDown(100, 500);  // a press on the bar is no press
    engine.RunFrames(1);
    EXPECT_FALSE(engine.GetInput().PrimaryPressed());

    window.MouseDown(500, 100);
    engine.RunFrames(1);
    EXPECT_TRUE(engine.GetInput().PrimaryPressed());
    EXPECT_FLOAT_EQ(engine.GetInput().PrimaryPosition().x, 270.5F);
    EXPECT_FLOAT_EQ(engine.GetInput().PrimaryPosition().y, 859.5F);
    window.MouseUp(500, 100);
    ASSERT_TRUE(window.PumpEvents());
    engine.RunFrames(1);
    EXPECT_FALSE(engine.GetInput().PrimaryPressed());

    display.Render();
    window.Present();
}

TEST(WindowTest, FullScreenComesBackToTheWindowedSizeAndPlace) {
    Engine engine;
    Display display(engine, 90, 160);
    Window window;
    std::string error;
    ASSERT_TRUE(window.Open("test", WindowSettings{600, 900, false, {}, {}}, error)) << error;
    EXPECT_FALSE(window.PacedByDisplay());  // the dummy driver has no display to wait for
    const WindowSettings before = window.Settings();
    window.SetFullscreen(true);
    ASSERT_TRUE(window.PumpEvents());
    const WindowSettings full = window.Settings();
    EXPECT_EQ(full.Fullscreen, window.IsFullscreen());
    EXPECT_EQ(full.Width, 600);
    EXPECT_EQ(full.Height, 900);
    window.SetFullscreen(false);
    ASSERT_TRUE(window.PumpEvents());
    EXPECT_FALSE(window.Settings().Fullscreen);
    EXPECT_EQ(window.Settings().Width, before.Width);
    EXPECT_EQ(window.Settings().X, before.X);
    // Nothing is held on a window no one types into.
    const PadState pad = window.Pad();
    EXPECT_FALSE(pad.Left || pad.Right || pad.Up || pad.Down);
}
