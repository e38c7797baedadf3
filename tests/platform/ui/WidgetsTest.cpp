/*
 * Exercises the interactive widgets on the fixture's canvas: scrolling, text entry, a slider, a
 * particle burst and a rendered screenshot. Pointer actions run through the engine's input and its
 * frames, while wheel, key and text events are handed straight to the frontend's event system and
 * checked without running a frame. Expected numbers follow from the layout on a 1080 x 1920
 * reference canvas.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/TempDirectory.h"
#include "platform/render/Display.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Icons.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIParticleBurst.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

class WidgetsTest : public PlatformTests::UIFixture {};

// Records the requests to open and close text input in order, so a test can compare the whole
// sequence at once.
struct TextControlProbe final : ITextInputControl {
    std::vector<std::string> Calls;
    void StartTextInput() override { Calls.emplace_back("start"); }
    void StopTextInput() override { Calls.emplace_back("stop"); }
};

}  // namespace

TEST_F(WidgetsTest, AScrollViewFollowsDragsAndTheWheelWithinItsContent) {
    GameObject& viewport = UIBuilder::CreateWidget(Root(), "Viewport", Layout::Centre({800.0F, 1000.0F}));
    viewport.AddComponent<RectMask>();
    UIBuilder::CreateImage(viewport.GetTransform(), "Back", Layout::Fill(), Color(1, 1, 1, 0.2F));
    // The content hangs from the top edge of the viewport, spans its width and is 3000 units high.
    // Raising its anchored y therefore reveals what lies further down.
    GameObject& content =
        UIBuilder::CreateWidget(viewport.GetTransform(), "Content",
                                {{0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, 0.0F}, {0.0F, 3000.0F}});
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.Content = content.GetComponent<RectTransform>();
    int clicks = 0;
    // The viewport's top edge is at 960 + 500 = 1460. The row starts 100 below it and is 150 high,
    // so it covers 1210 to 1360 with its centre at 1285, the point pressed below.
    Button& row = UIBuilder::CreateButton(content.GetTransform(), "Row",
                                          Layout::At({0.5F, 1.0F}, {0.0F, -100.0F}, {600.0F, 150.0F}),
                                          UIStyle::PRIMARY, "Row");
    row.OnClick.AddListener([&clicks] { ++clicks; });

    // Content height less viewport height: 3000 - 1000 = 2000. Normalized position 1 is the top
    // and 0 the bottom.
    EXPECT_FLOAT_EQ(scroll.ScrollRange(), 2000.0F);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0F);

    // Dragging up from the row scrolls by the distance moved, coasts on after the release, and clicks
    // nothing.
    Down({540.0F, 1285.0F});
    Move({540.0F, 1385.0F});
    Move({540.0F, 1685.0F});
    // The moves add up to 100 + 300 = 400 units, and the content follows them one to one.
    EXPECT_NEAR(scroll.Content->AnchoredPosition.y, 400.0F, 0.01F);
    Up();
    engine.RunFrames(5);
    EXPECT_EQ(clicks, 0);
    // More than 50 units beyond the release point, which only the coasting after Up can supply.
    EXPECT_GT(scroll.Content->AnchoredPosition.y, 450.0F);

    scroll.SetVerticalNormalizedPosition(1.0F);
    frontend.Events().OnWheel(2.0F, Screen({540.0F, 960.0F}));
    EXPECT_FLOAT_EQ(scroll.Content->AnchoredPosition.y, 2.0F * scroll.WheelStep);
    // A wheel step far past the start is clamped to the top instead of pulling the content out of
    // range.
    frontend.Events().OnWheel(-100.0F, Screen({540.0F, 960.0F}));
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0F);
    scroll.SetVerticalNormalizedPosition(0.0F);
    EXPECT_FLOAT_EQ(scroll.Content->AnchoredPosition.y, 2000.0F);

    // Back at the top the row lies under y 1285 again, so the same press without a drag must now
    // count as a click.
    scroll.SetVerticalNormalizedPosition(1.0F);
    Tap({540.0F, 1285.0F});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, AnInputFieldTakesTypingWhileFocused) {
    TextControlProbe control;
    // The event system holds a pointer to this local probe, which is why the test clears it again
    // before returning.
    frontend.Events().SetTextInputControl(&control);
    Image& box =
        UIBuilder::CreateImage(Root(), "Name", Layout::Centre({700.0F, 140.0F}), Color::White(), 24.0F);
    auto& field = box.Owner().AddComponent<InputField>();
    field.TextComponent =
        &UIBuilder::CreateText(box.GetTransform(), "Text", Layout::Fill(20.0F, 0.0F, 20.0F, 0.0F), "");
    field.Placeholder = &UIBuilder::CreateText(box.GetTransform(), "Placeholder", Layout::Fill(), "输入名字");
    // Counted in characters, not bytes: the two Chinese characters leave room for four more, so of
    // "abcdefg" only "abcd" gets in, although those two already take six bytes in UTF-8.
    field.CharacterLimit = 6;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.OnValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
    field.OnEndEdit.AddListener([&](const std::string& text) { ends.push_back(text); });

    frontend.Events().OnTextInput("x");  // nothing has the keyboard yet
    EXPECT_EQ(field.GetText(), "");
    Tap({540.0F, 960.0F});
    ASSERT_TRUE(field.IsFocused());
    frontend.Events().OnTextEditing("xiao");  // an IME composition shows but is not the text
    EXPECT_EQ(field.TextComponent->GetText(), "xiao");
    EXPECT_EQ(field.GetText(), "");
    frontend.Events().OnTextInput("小明");
    frontend.Events().OnTextInput("ab\ncdefg");  // a pasted newline is dropped; the limit cuts the rest
    EXPECT_EQ(field.GetText(), "小明abcd");
    EXPECT_FALSE(field.Placeholder->Owner().ActiveSelf());
    frontend.Events().OnKey(KeyCode::Backspace);
    frontend.Events().OnKey(KeyCode::Backspace);
    frontend.Events().OnKey(KeyCode::Backspace);
    // Three backspaces take off "d", "c" and "b", one character each.
    EXPECT_EQ(field.GetText(), "小明a");
    frontend.Events().OnKey(KeyCode::Return);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"小明a"});
    // The first change reported is the committed text, so neither the unfocused "x" nor the
    // composition "xiao" raised OnValueChanged.
    EXPECT_EQ(changes.front(), "小明");
    EXPECT_EQ(changes.back(), "小明a");

    Tap({540.0F, 960.0F});
    // The box spans x 190 to 890 and y 890 to 1030, so this point is well outside it.
    Tap({100.0F, 100.0F});  // a press elsewhere ends the edit
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends.size(), 2U);
    // One start and stop pair for each of the two edits, whether ended by Return or by a press
    // elsewhere.
    EXPECT_EQ(control.Calls, (std::vector<std::string>{"start", "stop", "start", "stop"}));
    // The frontend belongs to the fixture and outlives the local probe, so it must not keep the
    // pointer.
    frontend.Events().SetTextInputControl(nullptr);
}

TEST_F(WidgetsTest, ASliderStretchesItsFill) {
    GameObject& bar = UIBuilder::CreateWidget(Root(), "Bar", Layout::Centre({500.0F, 40.0F}));
    Image& fill = UIBuilder::CreateImage(bar.GetTransform(), "Fill", Layout::Fill(), UIStyle::COINS);
    auto& slider = bar.AddComponent<Slider>();
    slider.FillRect = fill.Owner().GetComponent<RectTransform>();
    // Out of range on purpose: the value is clamped to 1.
    slider.SetValue(1.7F);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0F);
    slider.SetValue(0.25F);
    Placement where;
    // Resolved at the reference size, so the width comes out in canvas units: a quarter of the
    // 500-unit bar is 125.
    ASSERT_TRUE(ResolvePlacement(*slider.FillRect, 1080, 1920, where));
    EXPECT_FLOAT_EQ(where.Rect.Width(), 125.0F);
}

TEST_F(WidgetsTest, AParticleBurstPlaysOutInRealTime) {
    auto& burst = UIBuilder::CreateWidget(Root(), "Coins", Layout::Centre({100.0F, 100.0F}))
                      .AddComponent<UIParticleBurst>();
    burst.Duration = 0.5F;
    burst.Play();
    EXPECT_TRUE(burst.IsPlaying());
    engine.GetTime().TimeScale = 0.1F;
    // 45 frames are 0.75 s of real time but only 0.075 s at this time scale, so the 0.5 s burst
    // can have ended only if it ignores the scale.
    engine.RunFrames(45);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_EQ(burst.PlayCount(), 1);
}

TEST_F(WidgetsTest, AScreenshotOfATestViewShowsIt) {
    // Without a font the texts cannot be drawn, so the test is skipped with the library's reason
    // instead of failing.
    if (!FontLibrary::Shared().EnsureLoaded()) {
        GTEST_SKIP() << FontLibrary::Shared().LastError();
    }
    UIBuilder::CreateImage(Root(), "Dim", Layout::Fill(), UIStyle::DIM);
    Image& card =
        UIBuilder::CreateImage(Root(), "Card", Layout::Centre({800.0F, 900.0F}), Color::White(), 40.0F);
    UIBuilder::CreateText(card.GetTransform(), "Title",
                          Layout::At({0.5F, 1.0F}, {0.0F, -80.0F}, {700.0F, 100.0F}), "关卡完成",
                          UIStyle::TITLE_SIZE);
    UIBuilder::CreateIcon(card.GetTransform(), "Coin", Layout::Centre({200.0F, 200.0F}), Icons::Coin());
    UIBuilder::CreateButton(card.GetTransform(), "Next",
                            Layout::At({0.5F, 0.0F}, {0.0F, 80.0F}, {500.0F, 140.0F}), UIStyle::PRIMARY,
                            "继续");
    PlatformTests::TempDirectory dir;
    std::string error;
    ASSERT_TRUE(Screenshot(dir / "view.png", &error)) << error;
    auto shot = Bitmap::LoadPng(dir / "view.png", error);
    ASSERT_TRUE(shot) << error;
    // The card is white where it is plain, and the coin's gold and the button's green are there too.
    auto at = [&](Vector2 reference) {
        const Vector2 s = Screen(reference);
        // Screen y grows upwards while the bitmap's rows run downwards, hence the flip. The
        // reference point (240, 960) is read at column 120, row 480.
        return FromPixel(shot->At(static_cast<int>(s.x), 960 - static_cast<int>(s.y)));
    };
    // Inside the card, which starts at x 140, and left of the coin, which starts at x 440. White
    // sums to 3 over the three channels.
    const Color plain = at({540.0F - 300.0F, 960.0F});
    EXPECT_GT(plain.r + plain.g + plain.b, 2.9F);
    const Color coin = at({540.0F, 960.0F});
    EXPECT_GT(coin.r, 0.8F);
    EXPECT_LT(coin.b, 0.6F);
    // The card's bottom edge is at 960 - 450 = 510 and the button starts 80 above it, at 590.
    // Another 40 up and 200 left of the middle gives (340, 630), inside the button near its lower
    // left corner.
    const Color button = at({540.0F - 200.0F, 960.0F - 450.0F + 80.0F + 40.0F});
    EXPECT_GT(button.g, button.r);
    std::set<Pixel> colours(shot->Pixels().begin(), shot->Pixels().end());
    // Flat areas alone would give a handful of colours, so more than 100 shows that shaded or
    // smoothed drawing reached the picture.
    EXPECT_GT(colours.size(), 100U);
}
