/*
 * Lays out the win screen in code and runs its skip and advert choices. Build creates the widgets,
 * gathers pointers to those needed later in WinScreenParts and hands them to the view, which keeps
 * a copy. DoBindings then ties them to the view model and starts the roulette, whose value changes
 * rewrite the advert button and relight the bar. Skipping plays the coins first and executes the
 * view model's command only when they have flown. Timed steps go through DelayedAction, which
 * drops a step whose binding has ended.
 */
#include "ui/screens/endgame/WinScreenView.h"

#include <cstdint>
#include <string>
#include <vector>

#include "devutilities/variables/Balance.h"
#include "meta/gui/GUIExtensions.h"
#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIParticleBurst.h"
#include "ui/controls/TickingNumber.h"
#include "ui/screens/endgame/Roulette.h"
#include "ui/screens/endgame/WinScreenProgressView.h"
#include "ui/screens/icons/ScreenIcons.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

// Multipliers along the bar, symmetric round the centre so the sweep lingers on none of them.
const std::vector<Controls::RouletteSegment> SEGMENTS = {
    {-400.0F, 2}, {-240.0F, 3}, {-80.0F, 5}, {80.0F, 3}, {240.0F, 2}};
// Ten units short of the outer edges of the segments, -400 and 400. Build takes the last segment's
// right edge from this value, so change it together with the table above.
constexpr float AMPLITUDE = 390.0F;
constexpr float SWEEP_SECONDS = 1.1F;
constexpr float DIM_SEGMENT_ALPHA = 0.55F;
constexpr Platform::Color CARD_COLOUR{0x1D / 255.0F, 0x35 / 255.0F, 0x57 / 255.0F, 1.0F};

// The bigger the multiplier, the warmer its segment.
Platform::Color SegmentColour(int value) {
    // The thresholds are tested from the highest down, so 5 does not stop at the colour for 3. A
    // value between them takes the lower one's colour, as 4 would take that of 3, and anything
    // under 3 gets the primary colour.
    if (value >= 5) {
        return Platform::Color(0xF7 / 255.0F, 0x7F / 255.0F, 0.0F, 1.0F);
    }
    if (value >= 3) {
        return Platform::Color(0x3A / 255.0F, 0x86 / 255.0F, 1.0F, 1.0F);
    }
    return UIStyle::PRIMARY;
}

}  // namespace

// The pointers in the parts own nothing: they refer to widgets under the root created here, so
// they hold only while that tree exists. Texts that depend on the view model start as "0" or empty
// and are filled in after binding.
WinScreenView& WinScreenView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "WinScreen", Layout::Fill());
    Platform::Transform& t = root.GetTransform();
    UIBuilder::CreateImage(t, "Dim", Layout::Fill(), UIStyle::DIM);
    // Everything sits on one opaque card, so nothing of the court shows through the roulette.
    Platform::UI::Image& card =
        UIBuilder::CreateImage(t, "Card", Layout::Centre({980, 1420}, {0, -30}), CARD_COLOUR, 48.0F);
    card.ShadowColor = Platform::Color(0.0F, 0.0F, 0.0F, 0.35F);
    WinScreenParts parts;
    Platform::UI::Text& banner =
        UIBuilder::CreateText(t, "Banner", Layout::At({0.5F, 1.0F}, {0, -360}, {900, 160}),
                              Meta::Text::Tr("胜利!"), 120.0F, UIStyle::COINS);
    UIBuilder::OutlineForColour(banner);
    Platform::UI::Image& balance = UIBuilder::CreateImage(
        t, "CoinsPanel", Layout::At({1.0F, 1.0F}, {-200, -100}, {340, 110}), CARD_COLOUR, 55.0F);
    balance.OutlineColor = UIStyle::COINS;
    // The coin at the panel's left end and the number in the rest, both on the panel's middle line.
    UIBuilder::CreateIcon(t, "CoinsIcon", Layout::At({1.0F, 1.0F}, {-440, -115}, {80, 80}),
                          Platform::UI::Icons::Coin());
    // Panel and number share a middle line because 100 + 110 / 2 and 115 + 80 / 2 both come to 155
    // below the top edge. Moving or resizing one means working out the other again.
    parts.CoinsText =
        &UIBuilder::CreateText(t, "CoinsText", Layout::At({1.0F, 1.0F}, {-215, -115}, {210, 80}), "0",
                               UIStyle::CAPTION_SIZE, Platform::Color::White());
    parts.ProgressView = &WinScreenProgressView::Build(t);
    UIBuilder::CreateIcon(t, "RewardIcon", Layout::Centre({100, 100}, {-110, 120}),
                          Platform::UI::Icons::Coin());
    parts.RewardText = &UIBuilder::CreateText(t, "RewardText", Layout::Centre({260, 110}, {60, 120}), "0",
                                              UIStyle::TITLE_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(*parts.RewardText);

    // The segments, the pointer and the roulette component all belong to the bar, so every x in
    // SEGMENTS is measured from the bar's centre.
    Platform::Transform& bar = UIBuilder::CreateImage(t, "RouletteBar", Layout::Centre({860, 110}, {0, -80}),
                                                      Platform::Color(0, 0, 0, 0.35F), 24.0F)
                                   .Owner()
                                   .GetTransform();
    for (std::size_t i = 0; i < SEGMENTS.size(); ++i) {
        const float start = SEGMENTS[i].x;
        // A segment ends where the next begins, and the last ends at 390 + 10 = 400. The 8 units
        // taken off the width leave a gap between neighbours: the first runs from -400 to -240, so
        // it is 152 wide and centred on -320.
        const float end = i + 1 < SEGMENTS.size() ? SEGMENTS[i + 1].x : AMPLITUDE + 10.0F;
        const std::string label = "×" + std::to_string(SEGMENTS[i].value);
        Platform::UI::Image& segment =
            UIBuilder::CreateImage(bar, "Segment" + std::to_string(i),
                                   Layout::Centre({end - start - 8.0F, 94}, {0.5F * (start + end), 0}),
                                   SegmentColour(SEGMENTS[i].value).WithAlpha(DIM_SEGMENT_ALPHA), 18.0F);
        // Pushed in table order, since LightSegmentUnderPointer pairs images with roulette
        // segments by index.
        parts.Segments.push_back(&segment);
        Platform::UI::Text& text =
            UIBuilder::CreateText(bar, "Label" + std::to_string(i),
                                  Layout::Centre({end - start - 8.0F, 90}, {0.5F * (start + end), 0}), label,
                                  UIStyle::CAPTION_SIZE, Platform::Color::White());
        UIBuilder::OutlineForColour(text);
    }
    // Above the bar, pointing down at it: the label under the pointer stays readable.
    Platform::UI::Image& pointer = UIBuilder::CreateImage(bar, "Pointer", Layout::Centre({44, 44}, {0, 86}),
                                                          Platform::Color::White(), 22.0F);
    pointer.OutlineColor = UIStyle::DARK_TEXT;
    // A child of the pointer, so it moves along with it. Its lower end is at 86 - 28 - 20 = 38,
    // which is 9 units inside the top edge of a segment at 47.
    UIBuilder::CreateImage(pointer.Owner().GetTransform(), "Stem", Layout::Centre({12, 40}, {0, -28}),
                           Platform::Color::White(), 6.0F);
    auto* pointerRect = pointer.Owner().GetComponent<Platform::UI::RectTransform>();
    // The roulette gets the same table the segments were drawn from, so the labels agree with the
    // values it reports.
    parts.Roulette =
        &bar.Owner().AddComponent<Controls::Roulette>(*pointerRect, AMPLITUDE, SWEEP_SECONDS, SEGMENTS);

    // No caption of its own: the advert icon, multiplier, coin and sum are separate children,
    // because the two texts change as the pointer sweeps.
    parts.RvButton =
        &UIBuilder::CreateButton(t, "RvButton", Layout::Centre({700, 190}, {0, -310}), UIStyle::PRIMARY, "");
    Platform::Transform& rv = parts.RvButton->Owner().GetTransform();
    UIBuilder::CreateIcon(rv, "AdvertIcon", Layout::At({0.0F, 0.5F}, {80, 0}, {90, 90}),
                          Platform::UI::Icons::Advert());
    parts.RvMultiplierText = &UIBuilder::CreateText(rv, "Multiplier", Layout::Centre({150, 120}, {-130, 0}),
                                                    "", UIStyle::TITLE_SIZE, UIStyle::COINS);
    UIBuilder::OutlineForColour(*parts.RvMultiplierText);
    UIBuilder::CreateIcon(rv, "CoinIcon", Layout::Centre({80, 80}, {5, 0}), Platform::UI::Icons::Coin());
    parts.RvButtonText = &UIBuilder::CreateText(rv, "Text", Layout::Centre({230, 120}, {175, 0}), "",
                                                UIStyle::TITLE_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(*parts.RvButtonText);
    // On the card, under the advert and away from it: a quiet link that a thumb finds at the bottom.
    parts.SkipButton = &UIBuilder::CreateButton(t, "SkipButton", Layout::Centre({360, 110}, {0, -560}),
                                                Platform::Color(1, 1, 1, 0.0F), Meta::Text::Tr("跳过"),
                                                UIStyle::CAPTION_SIZE);
    UIBuilder::CreateIcon(parts.SkipButton->Owner().GetTransform(), "Icon",
                          Layout::At({1.0F, 0.5F}, {-40, 0}, {56, 56}), ScreenIcons::Skip());
    // Declining the roulette's advert and taking the plain reward.
    parts.SkipButton->AnswersBack = true;
    parts.SkipButton->AnswersConfirm = true;
    // Same centre as the reward icon, so the coins leave from the reward.
    Platform::GameObject& fx = UIBuilder::CreateWidget(t, "CoinsFX", Layout::Centre({100, 100}, {-110, 120}));
    parts.CoinsFX = &fx.AddComponent<Platform::UI::UIParticleBurst>();
    parts.CoinsFX->ParticleSprite = Platform::UI::Icons::Coin();
    // The coins fly into the balance, which ticks up as they land.
    parts.CoinsFX->Target = balance.Owner().GetComponent<Platform::UI::RectTransform>();
    // Added last because the view copies the parts: a pointer filled in after this would not reach
    // it.
    return root.AddComponent<WinScreenView>(parts);
}

void WinScreenView::DoBindings() {
    Controls::TickingNumber& coins = Controls::TickingNumber::Attach(
        *_parts.CoinsText, [](std::int32_t value) { return GUIExtensions::ToUIFormat(value); });
    coins.Reset();
    // The lambda outlives this method, yet its capture by reference is sound: it refers to the
    // component itself and not to the local name.
    BindPropertyAndExecute<std::int32_t>(ViewModel->CoinsAmount(),
                                         [&coins](const std::int32_t& value) { coins.SetValue(value); });
    BindButton(*_parts.SkipButton, [this] { OnSkipPressed(); });
    _parts.ProgressView->Initialize(ViewModel->ProgressViewModel);
    _parts.RewardText->SetText(GUIExtensions::ToUIFormat(ViewModel->Reward));
    BindButton(*_parts.RvButton, [this] {
        // Stopped before the value is read, so the multiplier passed on is the one the pointer
        // came to rest on.
        _parts.Roulette->Stop();
        ViewModel->GetBonusReward.Execute(_parts.Roulette->Value());
    });
    // Kept in a member so that Dispose can end the subscription. With a reward of 50 and a value
    // of 3 the button shows the formatted 150 and "×3".
    _rouletteValue = {
        *_parts.Roulette, _parts.Roulette->ValueChanged, [this](int value) {
            if (ViewModel) {
                _parts.RvButtonText->SetText(GUIExtensions::ToUIFormat(value * ViewModel->Reward));
                _parts.RvMultiplierText->SetText("×" + std::to_string(value));
                LightSegmentUnderPointer();
            }
        }};
    // Hidden again on every binding, so a view that is bound anew also makes the player wait for
    // the link.
    _parts.SkipButton->Owner().SetActive(false);
    DelayedAction(SKIP_APPEARS_AFTER, [this] { _parts.SkipButton->Owner().SetActive(true); });
    // Started after the subscription above, so that no value change of this sweep goes unheard.
    _parts.Roulette->Play();
}

// Repaints every segment on each change, so the one lit before needs no remembering. A segment
// includes its left edge and not its right: at x = -240 the second is lit, not the first. The last
// has no right limit, and an x left of -400 would light none.
void WinScreenView::LightSegmentUnderPointer() {
    const auto& segments = _parts.Roulette->Segments();
    const float x = _parts.Roulette->PointerX();
    for (std::size_t i = 0; i < _parts.Segments.size() && i < segments.size(); ++i) {
        const bool under = x >= segments[i].x && (i + 1 == segments.size() || x < segments[i + 1].x);
        Platform::UI::Image& segment = *_parts.Segments[i];
        segment.SetColor(SegmentColour(segments[i].value).WithAlpha(under ? 1.0F : DIM_SEGMENT_ALPHA));
        segment.OutlineColor = under ? Platform::Color::White() : Platform::Color::Clear();
    }
}

// Both delays below count from the press: the shown balance starts rising after 1 second and the
// payment follows half a second later.
void WinScreenView::OnSkipPressed() {
    // The reward is settled: a pointer still sweeping would suggest the multiplier could change.
    _parts.Roulette->Stop();
    // Both buttons go dead for the flight of the coins, so neither a second skip nor an advert can
    // start before the payment.
    _parts.RvButton->SetInteractable(false);
    _parts.SkipButton->SetInteractable(false);
    _parts.CoinsFX->Play();
    DelayedAction(COINS_LAND_SECONDS, [this] {
        // Looked up again on the text, as DoBindings keeps its reference to the counter only in a
        // local variable.
        auto* coins = _parts.CoinsText->Owner().GetComponent<Controls::TickingNumber>();
        if (ViewModel && coins != nullptr) {
            // Shown only: the payment that follows lands on the same sum, so the count does not jump.
            coins->SetValue(DevUtilities::ScriptableVariables::AddToBalance(ViewModel->CoinsAmount().Value(),
                                                                            ViewModel->Reward));
        }
    });
    DelayedAction(COINS_FLY_SECONDS, [this] {
        if (ViewModel) {
            ViewModel->Skip.Execute();
        }
    });
}

void WinScreenView::DelayedAction(float time, std::function<void()> action) {
    StartCoroutine(Delayed(time, std::move(action)));
}

// The action is taken by value because a coroutine keeps its parameters across the wait, while a
// reference would point at an argument that is gone by then.
Platform::Routine WinScreenView::Delayed(float time, std::function<void()> action) {
    // The routine is this view's own, so it ends with the view; a dispose (a new binding) silences it too,
    // even mid-wait.
    const std::uint64_t binding = BindingId();
    co_await Platform::WaitForSeconds(time);
    // A changed id means the view was disposed or bound anew during the wait, so the action
    // belongs to an earlier binding and is dropped.
    if (binding == BindingId()) {
        action();
    }
}

// The roulette and its subscription are shut down before the base class releases the binding, so
// no value change arrives halfway through.
void WinScreenView::Dispose() {
    _parts.Roulette->Stop();
    _rouletteValue.Reset();
    ViewBase::Dispose();
}

}  // namespace Swishfall::UI::Views
