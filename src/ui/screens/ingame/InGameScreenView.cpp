/*
 * Builds the overlay of a running level and connects it to its view model. Build creates the
 * texts, the child panels and the offer pills under one root, gathers pointers to them in
 * InGameScreenParts and hands those to the view component. DoBindings then fills in the caption,
 * binds the score and passes each child view its own part of the view model, so the view model has
 * to be set by then. Dispose takes the children down before the base class.
 */
#include "ui/screens/ingame/InGameScreenView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/controls/TickingNumber.h"
#include "ui/screens/icons/IconSprites.h"
#include "ui/screens/ingame/PlayerPanelView.h"
#include "ui/screens/ingame/SettingsPanelView.h"
#include "ui/screens/offers/OfferTimerView.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

InGameScreenView& InGameScreenView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "InGameScreen", Layout::Fill());
    Platform::Transform& t = root.GetTransform();
    InGameScreenParts parts;
    parts.LevelText = &UIBuilder::CreateText(t, "LevelText", Layout::At({0.5F, 1.0F}, {0, -90}, {300, 80}),
                                             "", UIStyle::CAPTION_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(*parts.LevelText);
    parts.ScoreText = &UIBuilder::CreateText(t, "ScoreText", Layout::At({0.5F, 1.0F}, {0, -190}, {300, 110}),
                                             "0", UIStyle::TITLE_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(*parts.ScoreText);
    // The profile button below repeats this panel's layout. The panel starts at (20, -40) and is
    // 400 by 260, with a 170 square frame centred (-100, 30) from its middle, so the frame's
    // corner is at 20 + 200 - 100 - 85 = 35 and -40 - 130 + 30 + 85 = -55. If the frame moves, the
    // button has to move with it.
    parts.PlayerPanel = &PlayerPanelView::Build(t, "PlayerPanel", true);
    parts.EnemyPanel = &PlayerPanelView::Build(t, "EnemyPanel", false);
    // The player's avatar is the profile button: over the panel's frame.
    parts.PlayerProfileButton =
        &UIBuilder::CreateButton(t, "PlayerProfileButton", Layout::At({0.0F, 1.0F}, {35, -55}, {170, 170}),
                                 Platform::Color(1.0F, 1.0F, 1.0F, 0.0F), "");
    parts.SettingsPanel = &SettingsPanelView::Build(t);
    // The pills show the same pictures as the offers that sell the boosters.
    parts.ArmorOfferView = &OfferTimerView::Build(
        t, "ArmorOffer", -330,
        IconSprites::Get({"shield", {Meta::Color{0xFF, 0xD1, 0x66}, Meta::Color{0x1D, 0x35, 0x57}}}));
    // The colours are part of the sprite cache's key, so a pill shares its sprite only with images
    // that use the same shape and the same colours.
    parts.GhostOfferView = &OfferTimerView::Build(
        t, "GhostOffer", -430,
        IconSprites::Get({"ghost", {Meta::Color{0xE0, 0xF2, 0xFF}, Meta::Color{0x3A, 0x86, 0xFF}}}));
    parts.TrajectoryOfferView = &OfferTimerView::Build(
        t, "TrajectoryOffer", -530,
        IconSprites::Get({"trajectory", {Meta::Color{0xFF, 0xFF, 0xFF}, Meta::Color{0x52, 0xB7, 0x88}}}));
    // The view copies the parts. DoBindings and Dispose use the pointers without checking them, so
    // all of them have to be set by here.
    return root.AddComponent<InGameScreenView>(parts);
}

void InGameScreenView::DoBindings() {
    // The caption is a plain string and is set once; the score below is a property and is
    // followed.
    _parts.LevelText->SetText(ViewModel->LevelText);
    Controls::TickingNumber& score = Controls::TickingNumber::Attach(*_parts.ScoreText);
    score.Reset();
    BindPropertyAndExecute<int>(ViewModel->GameScoreProperty(),
                                [&score](const int& value) { score.SetValue(value); });
    _parts.EnemyPanel->Initialize(ViewModel->EnemyPanel);
    _parts.PlayerPanel->Initialize(ViewModel->PlayerPanel);
    _parts.SettingsPanel->Initialize(ViewModel->SettingsPanel);
    _parts.ArmorOfferView->Initialize(ViewModel->ArmorOfferTimerViewModel);
    _parts.GhostOfferView->Initialize(ViewModel->GhostOfferTimerViewModel);
    _parts.TrajectoryOfferView->Initialize(ViewModel->TrajectoryOfferTimerViewModel);
    BindButton(*_parts.PlayerProfileButton, ViewModel->ShowProfileInfo);
}

void InGameScreenView::Dispose() {
    _parts.ArmorOfferView->Dispose();
    _parts.GhostOfferView->Dispose();
    _parts.TrajectoryOfferView->Dispose();
    _parts.EnemyPanel->Dispose();
    _parts.PlayerPanel->Dispose();
    _parts.SettingsPanel->Dispose();
    ViewBase::Dispose();
}

}  // namespace Swishfall::UI::Views
