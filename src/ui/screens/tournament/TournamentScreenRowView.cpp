/*
 * Builds one row of the tournament ladder as a small tree of UI objects and then shows the state
 * of its stage. Build creates every part at once, including both round markers, and hands the two
 * marker objects to the view component it adds to the row's background. DoBindings later reads the
 * view model to decide which marker is active and whether it pulses. The pulse is held in one
 * tween handle, which is killed before each new binding and again on disposal.
 */
#include "ui/screens/tournament/TournamentScreenRowView.h"

#include <string>

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/ingame/InGameScreenViewModel.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {
constexpr Platform::Color PLAYER{0x3A / 255.0F, 0x86 / 255.0F, 0xFF / 255.0F, 1.0F};
constexpr Platform::Color ROW{0xEE / 255.0F, 0xF2 / 255.0F, 0xF7 / 255.0F, 1.0F};
constexpr Platform::Color FINAL_ROW{0xFF / 255.0F, 0xF1 / 255.0F, 0xC9 / 255.0F, 1.0F};
// Multiplied by the stage number counted from 1, so row 0 shows +100 and row 4 shows +500.
constexpr int STAGE_PAYOUT = 100;
constexpr float PULSE_SCALE = 1.15F;
constexpr float PULSE_SECONDS = 0.6F;
}  // namespace

TournamentScreenRowView& TournamentScreenRowView::Build(Platform::Transform& parent, int index,
                                                        Platform::Vector2 position, Platform::Vector2 size) {
    // Rows count from 0, so index 4 is the fifth one; it alone gets the warmer background and the
    // star.
    const bool final = index == 4;
    Platform::UI::Image& background =
        UIBuilder::CreateImage(parent, "Row" + std::to_string(index), Layout::Centre(size, position),
                               final ? FINAL_ROW : ROW, 30.0F);
    Platform::Transform& t = background.Owner().GetTransform();
    // The markers are 20 units smaller than the row's height, so they stay inside the row whatever
    // size the caller passes.
    const float marker = size.y - 20.0F;
    UIBuilder::CreateText(t, "Stage", Layout::At({0.0F, 0.5F}, {150, 0}, {380, size.y}),
                          Meta::Text::Tr(ViewModels::InGameScreenViewModel::StageName(index)),
                          UIStyle::CAPTION_SIZE, UIStyle::DARK_TEXT, Platform::TextAnchor::MiddleLeft);
    // What the stage pays when won; the final's prize comes on top.
    UIBuilder::CreateIcon(t, "PayoutIcon", Layout::At({1.0F, 0.5F}, {-200, 0}, {60, 60}),
                          Platform::UI::Icons::Coin());
    UIBuilder::CreateText(t, "Payout", Layout::At({1.0F, 0.5F}, {-30, 0}, {160, size.y}),
                          "+" + std::to_string(STAGE_PAYOUT * (index + 1)), UIStyle::BODY_SIZE,
                          UIStyle::DARK_TEXT, Platform::TextAnchor::MiddleRight);
    if (final) {
        UIBuilder::CreateIcon(t, "Trophy", Layout::At({1.0F, 0.5F}, {-280, 0}, {70, 70}),
                              Platform::UI::Icons::Star(), UIStyle::COINS);
    }
    // Both markers take the same place and size, so they would cover each other if both were
    // active. A corner radius of half the side makes each a circle.
    Platform::UI::Image& reward =
        UIBuilder::CreateImage(t, "RewardIcon", Layout::At({0.0F, 0.5F}, {25, 0}, {marker, marker}),
                               UIStyle::PRIMARY, 0.5F * marker);
    UIBuilder::CreateIcon(reward.Owner().GetTransform(), "Check",
                          Layout::Centre({0.6F * marker, 0.6F * marker}), Platform::UI::Icons::Check());
    Platform::UI::Image& player = UIBuilder::CreateImage(
        t, "PlayerIcon", Layout::At({0.0F, 0.5F}, {25, 0}, {marker, marker}), PLAYER, 0.5F * marker);
    UIBuilder::CreateIcon(player.Owner().GetTransform(), "Arrow",
                          Layout::Centre({0.55F * marker, 0.55F * marker}), Platform::UI::Icons::Play());
    return background.Owner().AddComponent<TournamentScreenRowView>(player.Owner(), reward.Owner());
}

void TournamentScreenRowView::DoBindings() {
    // At most one of these two is active, since the current stage equals the stored game index and
    // completed ones lie below it. A stage still to come shows neither.
    _playerIcon->SetActive(ViewModel->IsCurrent);
    _rewardIcon->SetActive(ViewModel->IsCompleted);
    // An earlier pulse must end first, or binding again would leave two tweens scaling the same
    // marker. The handle holds the pulse of the player marker, not of the reward marker.
    _rewardAnimation.Kill(false);
    if (ViewModel->IsCurrent) {
        // Real time: the popup shows before the duel starts, whatever the game's speed.
        _rewardAnimation =
            Platform::Tweening::Tweens::DOScale(_playerIcon->GetTransform(), PULSE_SCALE, PULSE_SECONDS)
                .SetEase(Platform::Tweening::Ease::InOutSine)
                .SetLoops(-1, Platform::Tweening::LoopType::Yoyo)
                .SetUpdate(true)
                .SetLink(*_playerIcon)
                .Handle();
    }
}

void TournamentScreenRowView::Dispose() {
    // The pulse has no end of its own, so it is stopped before the base class takes the view down.
    _rewardAnimation.Kill(false);
    ViewBase::Dispose();
}

}  // namespace Swishfall::UI::Views
