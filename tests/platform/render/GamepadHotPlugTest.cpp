/*
 * Drives a real Window with a virtual SDL gamepad to check plugging in, input, unplugging and
 * plugging in again. Changes made on the pad reach the window only through PumpEvents, so each
 * group of changes is followed by a pump before anything is read. Buttons arrive as key codes in
 * the sink, while the stick is polled from the window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/VirtualGamepad.h"
#include "platform/render/Window.h"
#include "platform/render/WindowEvents.h"

using namespace Platform;

namespace {

// Records keys in the order they arrive. The other handlers are empty only because the interface
// demands them.
struct KeySink final : IWindowEventSink {
    std::vector<KeyCode> Keys;
    void OnTextInput(std::string_view) override {}
    void OnTextEditing(std::string_view) override {}
    void OnKey(KeyCode key) override { Keys.push_back(key); }
    void OnWheel(float, Vector2) override {}
};

// A pad plugged in while the game runs works at once; one pulled out mid-aim leaves nothing held; the same
// slot takes another pad afterwards.
TEST(GamepadHotPlugTest, APadPluggedInWhileRunningWorksAndOnePulledOutLeavesNothingBehind) {
    // The dummy video driver's window never has the focus, and SDL drops a pad's input in the background.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    Engine engine;
    Display display(engine, 90, 160);
    Window window;
    std::string error;
    ASSERT_TRUE(window.Open("test", 540, 960, error)) << error;
    KeySink sink;
    window.SetEventSink(&sink);
    ASSERT_TRUE(window.PumpEvents());
    // Pads already attached to the machine are counted first, so the later checks look at the
    // difference and not at a fixed number.
    const int before = window.GamepadCount();

    std::unique_ptr<VirtualGamepad> pad = VirtualGamepad::Plug(error);
    ASSERT_NE(pad, nullptr) << error;
    ASSERT_TRUE(window.PumpEvents());
    EXPECT_EQ(window.GamepadCount(), before + 1);
    pad->SetLeftStick(0.5F, -0.75F);
    pad->SetButton(VirtualGamepad::Button::A, true);
    pad->SetButton(VirtualGamepad::Button::DpadLeft, true);
    ASSERT_TRUE(window.PumpEvents());
    // The tolerance covers the trip through SDL's integer axis values, which cannot hold every
    // fraction exactly.
    EXPECT_NEAR(window.Pad().Stick.x, 0.5F, 0.001F);
    EXPECT_NEAR(window.Pad().Stick.y, -0.75F, 0.001F);
    pad->SetButton(VirtualGamepad::Button::A, false);
    pad->SetButton(VirtualGamepad::Button::DpadLeft, false);
    pad->SetButton(VirtualGamepad::Button::B, true);
    pad->SetButton(VirtualGamepad::Button::Start, true);
    ASSERT_TRUE(window.PumpEvents());
    // Four presses give exactly four keys. The two releases, the deflected stick and the buttons
    // held across a pump must add none.
    EXPECT_EQ(sink.Keys,
              (std::vector<KeyCode>{KeyCode::Space, KeyCode::Left, KeyCode::Back, KeyCode::Pause}));

    // Pulled out with the stick deflected.
    pad.reset();
    ASSERT_TRUE(window.PumpEvents());
    EXPECT_EQ(window.GamepadCount(), before);
    // A stick left at its last position would give 0.25 + 0.5625 = 0.8125 here.
    EXPECT_FLOAT_EQ(window.Pad().Stick.SqrMagnitude(), 0.0F);

    auto again = VirtualGamepad::Plug(error);
    ASSERT_NE(again, nullptr) << error;
    again->SetLeftStick(-1.0F, 0.0F);
    ASSERT_TRUE(window.PumpEvents());
    EXPECT_EQ(window.GamepadCount(), before + 1);
    EXPECT_NEAR(window.Pad().Stick.x, -1.0F, 0.001F);
    again.reset();
    ASSERT_TRUE(window.PumpEvents());
    EXPECT_EQ(window.GamepadCount(), before);
}

TEST(GamepadHotPlugTest, NoPadWithoutGameControllerSupport) {
    std::string error;
    // No window is opened in this test, so the controller subsystem is down and Plug has to report
    // that instead of starting it. In a shared process this also relies on the earlier test's
    // window having shut it down.
    EXPECT_EQ(VirtualGamepad::Plug(error), nullptr);
    EXPECT_EQ(error, "SDL's game controller support is not started");
}

}  // namespace
