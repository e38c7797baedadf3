#pragma once

#include <functional>
#include <string>

#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "meta/IconSpec.h"

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::Core::Offers {
class OfferConfig;
}

namespace Swishfall::UI::ViewModels {

// The booster picked up mid-duel: take it for a ticket (or, with none, a rewarded advert) or skip it.
class OfferPopupViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    static constexpr const char* PLACEMENT = "game_offer";

    // The result handler hears true for taken, false for skipped; nothing for an advert closed early.
    OfferPopupViewModel(Services::Storage& storage, Services::SDK& sdk,
                        const Core::Offers::OfferConfig& offerConfig,
                        std::function<void(bool)> resultHandler);

    DevUtilities::MVVM::RelayCommand<> Skip;
    DevUtilities::MVVM::RelayCommand<> Take;
    std::string Title;
    std::string Description;
    Meta::IconSpec Icon;
    bool IsTicketUsage;

private:
    void OnTake();

    Services::Storage& _storage;
    Services::SDK& _sdk;
    std::function<void(bool)> _resultHandler;
    std::function<void()> _onAdvertReward;
};

}  // namespace Swishfall::UI::ViewModels
