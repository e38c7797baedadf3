/*
 * Drives a counting text and a scale pop through simulated frames and reads the shown text or
 * scale back. The fixture loads an empty scene and builds one canvas with one text on it; the
 * tests attach what they need, set values and step the engine by a fixed frame length. Some cases
 * slow or stop the game's time scale first, because both effects have to finish in real time. The
 * last test goes through a whole player panel, where changing a shared property has to start the
 * pops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/match/game/UnitInfo.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "meta/gui/GUIExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/controls/ScalePop.h"
#include "ui/controls/TickingNumber.h"
#include "ui/screens/ingame/PlayerPanelView.h"
#include "ui/screens/ingame/PlayerPanelViewModel.h"

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Swishfall::UI::Controls::ScalePop;
using Swishfall::UI::Controls::TickingNumber;

namespace {

constexpr double FRAME = Platform::Engine::HEADLESS_FRAME_SECONDS;

class TickingNumberTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so engine, scene and text start afresh. The
    // engine is declared first and so destroyed last; the two pointers below own nothing.
    Platform::Engine engine;
    Platform::GameObject* canvas = nullptr;
    Platform::UI::Text* text = nullptr;

    void SetUp() override {
        engine.Scenes().Register(1, "test", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        canvas = &UIBuilder::CreateCanvas("Canvas", 0);
        text =
            &UIBuilder::CreateText(canvas->GetTransform(), "Number", Layout::Centre({300, 100}), "", 40.0F);
    }

    // The formatter passed here shortens large numbers, so 1500 reads "1.5K". Tests that compare
    // with std::to_string attach without it.
    TickingNumber& Ticker() {
        return TickingNumber::Attach(
            *text, [](std::int32_t value) { return Swishfall::UI::GUIExtensions::ToUIFormat(value); });
    }

    // The texts shown over that many seconds of real frames, one per frame.
    std::vector<std::string> Run(double seconds) {
        std::vector<std::string> shown;
        // The tiny allowance absorbs rounding in the repeated addition: if ten frames fill the
        // time but their sum lands a hair below it, no eleventh frame runs. Zero seconds runs none
        // and returns an empty list.
        for (double t = 0.0; t < seconds - 1e-9; t += FRAME) {
            engine.RunFrame(FRAME);
            shown.push_back(text->GetText());
        }
        return shown;
    }
};

TEST_F(TickingNumberTest, TheFirstValueShowsAtOnceFormatted) {
    TickingNumber& ticker = Ticker();
    ticker.SetValue(1500);
    EXPECT_EQ(text->GetText(), "1.5K");
    EXPECT_FALSE(ticker.IsTicking());

    // A new binding starts over: its first value does not count from the last one.
    ticker.Reset();
    ticker.SetValue(20);
    EXPECT_EQ(text->GetText(), "20");
    EXPECT_FALSE(ticker.IsTicking());
}

// Name becomes part of the test's name, so it must be unique and made of letters and digits.
struct TickCase {
    const char* Name;
    float TimeScale;
    std::int32_t From;
    std::int32_t To;
};

void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.Name;
}

// The base fixture is already a testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TickingNumberSpanTest : public TickingNumberTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickingNumberSpanTest, CountsThroughInBetweenValuesAndEndsOnTheTargetInRealTime) {
    const TickCase& c = GetParam();
    Platform::Time::SetTimeScale(c.TimeScale);
    auto& ticker = TickingNumber::Attach(*text);
    ticker.SetValue(c.From);
    ticker.SetValue(c.To);
    EXPECT_EQ(text->GetText(), std::to_string(c.From)) << "the count starts on the next frame";

    // One frame more than the tick lasts, so the last text is taken past its end. The frames are
    // real seconds: at time scale 0 the count must still finish.
    const std::vector<std::string> shown = Run(TickingNumber::TICK_SECONDS + FRAME);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::to_string(c.To));
    EXPECT_FALSE(ticker.IsTicking());

    const bool up = c.To > c.From;
    std::int64_t previous = c.From;
    int between = 0;
    for (const std::string& s : shown) {
        const std::int64_t v = std::stoll(s);
        EXPECT_TRUE(up ? v >= previous : v <= previous) << "moves one way only: " << s;
        // Counts frames, not distinct values: a frame showing neither end adds one, even if it
        // repeats the number before it.
        between += v != c.From && v != c.To ? 1 : 0;
        previous = v;
    }
    EXPECT_GE(between, 5) << "ticks through values in between";
    EXPECT_NE(shown[shown.size() / 2], std::to_string(c.To)) << "not over at once";
}

// The cases vary direction as well as time scale: "Paused" counts down with game time stopped. In
// "WholeRange" the distance is 4294967294, twice the largest 32-bit int, so a difference taken in
// 32 bits would overflow.
INSTANTIATE_TEST_SUITE_P(Spans, TickingNumberSpanTest,
                         ::testing::Values(TickCase{"Up", 1.0F, 0, 1000},
                                           TickCase{"SlowMotion", 0.1F, 100, 150},
                                           TickCase{"Paused", 0.0F, 40, 10},
                                           TickCase{"WholeRange", 1.0F, INT32_MIN + 1, INT32_MAX}),
                         [](const ::testing::TestParamInfo<TickCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(TickingNumberTest, ANewTargetMidTickCarriesOnFromTheShownNumber) {
    auto& ticker = TickingNumber::Attach(*text);
    ticker.SetValue(0);
    ticker.SetValue(1000);
    Run(0.1);
    const std::int32_t midway = ticker.Shown();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1000);
    EXPECT_EQ(text->GetText(), std::to_string(midway));

    ticker.SetValue(400);
    if (midway > 400) {
        // Heading down from where it was, not from 0 or from 1000.
        engine.RunFrame(FRAME);
        EXPECT_LE(ticker.Shown(), midway);
        EXPECT_GE(ticker.Shown(), 400);
    }
    // A fresh span from the change: the first tick's end has passed, this one's has not.
    Run(TickingNumber::TICK_SECONDS - 0.1);
    // Since SetValue(400), TICK_SECONDS less 0.1 have run, plus one frame if the branch above was
    // taken. The run of 0.1 below covers the rest.
    EXPECT_TRUE(ticker.IsTicking());
    Run(0.1);
    EXPECT_FALSE(ticker.IsTicking());
    EXPECT_EQ(text->GetText(), "400");
}

TEST_F(TickingNumberTest, HidingTheTextMidTickShowsTheTarget) {
    auto& ticker = TickingNumber::Attach(*text);
    ticker.SetValue(0);
    ticker.SetValue(1000);
    Run(0.1);
    ASSERT_TRUE(ticker.IsTicking());
    text->Owner().SetActive(false);
    // No frame runs after the text is hidden, so the jump to the target has to happen inside
    // SetActive.
    EXPECT_EQ(text->GetText(), "1000");

    // While hidden a change shows at once; nothing would run to finish a tick.
    ticker.SetValue(5);
    EXPECT_EQ(text->GetText(), "5");
    EXPECT_FALSE(ticker.IsTicking());
}

TEST_F(TickingNumberTest, APopPunchesTheScaleAndSettlesOnOneWithAnOvershootInRealTime) {
    Platform::Time::SetTimeScale(0.1F);
    Platform::GameObject& marker = UIBuilder::CreateWidget(canvas->GetTransform(), "Marker", Layout::Fill());
    ScalePop& pop = ScalePop::Attach(marker);
    pop.Play();
    EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, ScalePop::FROM_SCALE);

    float smallest = ScalePop::FROM_SCALE;
    for (double t = 0.0; t < ScalePop::POP_SECONDS + FRAME; t += FRAME) {
        engine.RunFrame(FRAME);
        // The lowest scale is tracked frame by frame, because the pop ends on 1 and a look at the
        // end would miss the dip below it.
        smallest = std::min(smallest, marker.GetTransform().LocalScale().x);
    }
    EXPECT_LT(smallest, 1.0F) << "overshoots below its resting size";
    EXPECT_FALSE(pop.IsPlaying());
    const Platform::Vector3 scale = marker.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 1.0F);
    EXPECT_FLOAT_EQ(scale.y, 1.0F);
    EXPECT_FLOAT_EQ(scale.z, 1.0F);

    // Hidden mid-pop, it comes back at its resting size.
    pop.Play();
    engine.RunFrame(FRAME);
    marker.SetActive(false);
    EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, 1.0F);
}

TEST_F(TickingNumberTest, PanelMarkersPopOnlyWhenFilledWhileBound) {
    using DevUtilities::Reactivity::ReactiveProperty;
    // The panel is driven through these shared properties: the test later sets Balls and makes no
    // call to the panel. Balls starts at 1, so marker 0 is filled when bound and marker 1 is not.
    Swishfall::Core::Game::UnitInfo unit{
        std::make_shared<ReactiveProperty<std::string>>("小明"), std::make_shared<ReactiveProperty<int>>(1),
        std::make_shared<ReactiveProperty<Swishfall::Meta::IconSpec>>(Swishfall::Meta::IconSpec{"smile", {}}),
        std::make_shared<ReactiveProperty<Swishfall::Meta::IconSpec>>(Swishfall::Meta::IconSpec{"ring", {}})};
    auto& panel = Swishfall::UI::Views::PlayerPanelView::Build(canvas->GetTransform(), "Panel", true);
    panel.Initialize(std::make_shared<Swishfall::UI::ViewModels::PlayerPanelViewModel>(unit));
    const auto& points = panel.ScorePoints();
    ASSERT_GE(points.size(), 3U);
    const auto popping = [&points] {
        std::vector<bool> out;
        for (Platform::GameObject* point : points) {
            out.push_back(point->GetComponent<ScalePop>() != nullptr &&
                          point->GetComponent<ScalePop>()->IsPlaying());
        }
        return out;
    };
    EXPECT_TRUE(points[0]->ActiveSelf());
    EXPECT_FALSE(points[1]->ActiveSelf());
    EXPECT_EQ(popping(), std::vector<bool>(points.size(), false))
        << "a marker filled when bound shows as it is";

    unit.Balls->SetValue(2);
    std::vector<bool> expected(points.size(), false);
    expected[1] = true;
    EXPECT_EQ(popping(), expected) << "only the newly filled marker pops";

    // No frame has run since marker 1 began to pop, so it is hidden at the very start of its pop
    // and has to be put back to scale 1.
    unit.Balls->SetValue(0);
    EXPECT_FALSE(points[0]->ActiveSelf());
    EXPECT_FALSE(points[1]->ActiveSelf());
    EXPECT_FLOAT_EQ(points[1]->GetTransform().LocalScale().x, 1.0F) << "emptied mid-pop, at rest";
}

}  // namespace
