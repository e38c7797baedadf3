/*
 * Holds the rules for one mission row: finish it with a ticket, skip it with an advert, or collect
 * its reward. Each action checks the mission again, changes it or the record, and calls
 * UpdateState, which recomputes the progress and then the buttons. A subscription to the ticket
 * balance also refreshes the buttons, since tickets can change outside this row.
 */
#include "ui/screens/missions/MissionRowViewModel.h"

#include <algorithm>

#include "devutilities/reactivity/Extensions.h"
#include "devutilities/variables/Balance.h"
#include "meta/gui/GUIExtensions.h"
#include "meta/missions/MissionConfig.h"
#include "meta/record/Storage.h"
#include "meta/text/StringTable.h"
#include "toolkit/SDK.h"
#include "ui/controls/AdvertNotReadyToast.h"

namespace Swishfall::UI::ViewModels {

MissionRowViewModel::MissionRowViewModel(Meta::Missions::MissionConfig& config, Services::SDK& sdk,
                                         Services::Storage& storage, std::function<void()> onCollect)
    : Description(config.GetDescription(Meta::Text::Tr(config.DescriptionTemplate()))),
      RewardAmount(config.GetRewardAmound()),
      IsVisible(!config.IsCollected()),
      CompleteWithTicket([this] { OnCompleteWithTicket(); }),
      Collect([this] { OnCollect(); }),
      Skip([this] { OnSkip(); }),
      OnCollectAnimationPlayed(std::move(onCollect)),
      _storage(storage),
      _sdk(sdk),
      _config(config),
      _self(std::make_shared<MissionRowViewModel*>(this)) {
    _disposable = DevUtilities::Reactivity::Extensions::Subscribe<std::int32_t>(
        storage.TicketsAmount, [this](const std::int32_t&) { UpdateButtons(); });
    UpdateState();
}

MissionRowViewModel::~MissionRowViewModel() {
    Dispose();
}

void MissionRowViewModel::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void MissionRowViewModel::UpdateState() {
    const std::int32_t current = _config.GetCurrentValue();
    const std::int32_t target = _config.GetTargetValue();
    // Reaching the target is enough: 5 of 5 is complete, and so is 6 of 5.
    IsCompleted = current >= target;
    ProgressValue.SetValue(_config.GetProgress());
    ProgressText.SetValue(GUIExtensions::ToUIFormat(current) + "/" + GUIExtensions::ToUIFormat(target));
    UpdateButtons();
}

// Yields at most one active button. Unfinished with 2 tickets gives complete, unfinished with 0
// gives skip, finished gives collect, and collected gives none.
void MissionRowViewModel::UpdateButtons() {
    const std::int32_t tickets = _storage.TicketsAmount.Value();
    IsCompleteButtonActive.SetValue(!IsCompleted && tickets > 0);
    IsSkipButtonActive.SetValue(!IsCompleted && tickets <= 0);
    IsCollectButtonActive.SetValue(IsCompleted && !_config.IsCollected());
}

void MissionRowViewModel::OnCompleteWithTicket() {
    const std::int32_t tickets = _storage.TicketsAmount.Value();
    if (tickets <= 0 || _config.IsCompleted()) {
        return;
    }
    // The balance changes before the mission does, so a button refresh at this point still sees it
    // as unfinished. UpdateState below settles the buttons.
    _storage.TicketsAmount.SetValue(tickets - 1);
    _config.Complete();
    UpdateState();
}

void MissionRowViewModel::OnCollect() {
    // A second tap while the collect animation plays must not pay again.
    if (!_config.IsCompleted() || _config.IsCollected()) {
        return;
    }
    // Marked as collected before the coins are added, so the guard above already holds during the
    // payment. The event comes last, once the state is final.
    _config.Collect();
    DevUtilities::ScriptableVariables::AddToBalance(_storage.CoinsAmount, RewardAmount);
    UpdateState();
    OnCollected();
}

void MissionRowViewModel::OnSkip() {
    if (_config.IsCompleted()) {
        return;
    }
    if (!_onSkipSuccess) {
        // Checks again because the mission may have been completed or become inactive while the
        // advert ran. The weak pointer guards only the row's refresh.
        _onSkipSuccess = [config = &_config, self = std::weak_ptr<MissionRowViewModel*>(_self)] {
            if (!config->IsActive() || config->IsCompleted()) {
                return;
            }
            config->Complete();
            if (const auto row = self.lock()) {
                (*row)->UpdateState();
            }
        };
    }
    Controls::AdvertNotReadyToast::SayIfNotReady(_sdk);
    _sdk.ShowRv(SKIP_PLACEMENT, _onSkipSuccess);
}

}  // namespace Swishfall::UI::ViewModels
