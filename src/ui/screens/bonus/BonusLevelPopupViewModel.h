#pragma once

#include <cstdint>
#include <functional>

#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::UI::ViewModels {

// The offer of the bonus level after every fourth won level: play it for a ticket (or, with none, a
// rewarded advert) or close the offer.
class BonusLevelPopupViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    static constexpr const char* PLACEMENT = "bonus_lvl_popup";

    // `result` hears true for play, false for close; nothing for an advert that grants no reward. The record
    // and the SDK must outlive the view model.
    BonusLevelPopupViewModel(Services::Storage& storage, Services::SDK& sdk,
                             std::function<void(bool)> result);

    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& TicketsAmount();
    DevUtilities::MVVM::RelayCommand<> Close;
    DevUtilities::MVVM::RelayCommand<> Play;
    // Chooses the play button's icon; fixed when the popup opens, while the rule reads the live count.
    const bool IsTicketUsage;

private:
    void OnPlay();

    Services::Storage& _storage;
    Services::SDK& _sdk;
    std::function<void(bool)> _result;
    std::function<void()> _onAdvertReward;
};

}  // namespace Swishfall::UI::ViewModels
