/*
 * Builds the bonus level's overlay and keeps it in step with its view model. Build places the
 * panels and texts and passes the changing texts to the view; DoBindings then fills them and
 * follows their values. The clock and name are written as they come, the coins count towards each
 * new amount, and the score changes at once with a pop.
 */
#include "ui/screens/bonus/BonusLevelScreenView.h"

#include <cstdint>
#include <string>

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/controls/ScalePop.h"
#include "ui/controls/TickingNumber.h"

namespace Swishfall::UI::Views {

using Meta::Text::Tr;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

const Platform::Color PANEL{0.11F, 0.21F, 0.34F, 0.55F};

// Makes an empty outlined text for the caller to fill. White is only the default: the coins and
// the score pass the coin colour instead.
Platform::UI::Text& WhiteText(Platform::Transform& parent, const char* name, const Layout& layout, float size,
                              Platform::Color colour = Platform::Color::White()) {
    Platform::UI::Text& text = UIBuilder::CreateText(parent, name, layout, "", size, colour);
    UIBuilder::OutlineForColour(text);
    return text;
}

}  // namespace

BonusLevelScreenView& BonusLevelScreenView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "BonusLevelScreen", Layout::Fill());
    Platform::Transform& t = root.GetTransform();
    BonusLevelScreenParts parts;

    Platform::Transform& name =
        UIBuilder::CreateImage(t, "NamePanel", Layout::At({0.0F, 1.0F}, {40, -50}, {300, 100}), PANEL, 50.0F)
            .Owner()
            .GetTransform();
    parts.UsernameText = &WhiteText(name, "UsernameText", Layout::Centre({270, 80}), UIStyle::BODY_SIZE);

    Platform::Transform& clock =
        UIBuilder::CreateImage(t, "TimerPanel", Layout::At({0.5F, 1.0F}, {0, -35}, {300, 140}), PANEL, 65.0F)
            .Owner()
            .GetTransform();
    parts.TimerText = &WhiteText(clock, "TimerText", Layout::Centre({280, 120}), UIStyle::TITLE_SIZE);

    Platform::Transform& coins =
        UIBuilder::CreateImage(t, "CoinsPanel", Layout::At({1.0F, 1.0F}, {-40, -50}, {300, 100}), PANEL,
                               50.0F)
            .Owner()
            .GetTransform();
    UIBuilder::CreateIcon(coins, "CoinsIcon", Layout::At({0.0F, 0.5F}, {55, 0}, {76, 76}),
                          Platform::UI::Icons::Coin());
    // The panel spans -150 to 150 around its centre. A text 210 wide, moved 35 right, spans -70 to
    // 140, which leaves 80 units on the icon's side and 10 on the other.
    parts.CoinsText = &WhiteText(coins, "CoinsText", Layout::Centre({210, 80}, {35, 0}),
                                 UIStyle::CAPTION_SIZE, UIStyle::COINS);

    // The caption never changes after this, so it is not kept among the parts.
    WhiteText(t, "ScoreCaption", Layout::At({0.5F, 1.0F}, {0, -185}, {400, 60}), UIStyle::BODY_SIZE)
        .SetText(Tr("得分"));
    parts.ScoreText =
        &WhiteText(t, "ScoreText", Layout::At({0.5F, 1.0F}, {0, -240}, {400, 130}), 110.0F, UIStyle::COINS);
    return root.AddComponent<BonusLevelScreenView>(parts);
}

void BonusLevelScreenView::DoBindings() {
    BindPropertyAndExecute<std::string>(ViewModel->TimerText,
                                        [this](const std::string& text) { _parts.TimerText->SetText(text); });
    BindPropertyAndExecute<std::string>(ViewModel->PlayerName, [this](const std::string& text) {
        // A default name reads in the player's language, as on the duel's panel.
        _parts.UsernameText->SetText(Meta::Text::Tr(text));
    });
    // Attach returns the ticker already on this text if there is one, so binding the view again
    // does not add a second.
    Controls::TickingNumber& coins = Controls::TickingNumber::Attach(*_parts.CoinsText);
    // Must come before the binding below, which delivers the current amount at once. Without it, a
    // reused ticker would count up from the amount shown last time.
    coins.Reset();
    // The lambda holds the ticker by reference, which works because it is a component on the coins
    // text's own object. A change from 120 to 150 runs through the numbers between; another change
    // midway carries on from the number then shown.
    BindPropertyAndExecute<std::int32_t>(ViewModel->Coins(),
                                         [&coins](const std::int32_t& value) { coins.SetValue(value); });
    Controls::ScalePop& pop = Controls::ScalePop::Attach(_parts.ScoreText->Owner());
    // The opening score is written by hand because the binding below reacts only to later changes.
    // Binding with an immediate call would play the pop as the screen opens, before any hit.
    _parts.ScoreText->SetText(Controls::TickingNumber::Decimal(ViewModel->Score().Value()));
    BindProperty<std::int32_t>(ViewModel->Score(), [this, &pop](const std::int32_t& value) {
        _parts.ScoreText->SetText(Controls::TickingNumber::Decimal(value));
        pop.Play();
    });
}

}  // namespace Swishfall::UI::Views
