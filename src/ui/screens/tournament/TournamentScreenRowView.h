#pragma once

#include "devutilities/views/ViewBase.h"
#include "platform/tween/Tween.h"
#include "ui/screens/tournament/TournamentScreenRowViewModel.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Swishfall::UI::Views {

// One stage of the ladder: its name and payout, the player's marker on the stage played next (it pulses)
// and a won marker on each stage already won.
class TournamentScreenRowView final
    : public DevUtilities::MVVM::ViewBase<ViewModels::TournamentScreenRowViewModel> {
public:
    TournamentScreenRowView(Platform::GameObject& playerIcon, Platform::GameObject& rewardIcon)
        : _playerIcon(&playerIcon), _rewardIcon(&rewardIcon) {}

    // Stage `index` (0 = the first game) as the ladder places it, one row of `size` at `position`.
    static TournamentScreenRowView& Build(Platform::Transform& parent, int index, Platform::Vector2 position,
                                          Platform::Vector2 size);

    Platform::GameObject& PlayerIcon() const { return *_playerIcon; }
    Platform::GameObject& RewardIcon() const { return *_rewardIcon; }

    void Dispose() override;

protected:
    void DoBindings() override;

private:
    Platform::GameObject* _playerIcon;
    Platform::GameObject* _rewardIcon;
    Platform::Tweening::TweenHandle _rewardAnimation;
};

}  // namespace Swishfall::UI::Views
