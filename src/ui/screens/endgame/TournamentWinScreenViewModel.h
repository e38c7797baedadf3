#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "ui/screens/endgame/CoinsPrize.h"

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::UI::ViewModels {

// After the tournament's final is won: claim the prize, or double it by watching a rewarded advert.
class TournamentWinScreenViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    static constexpr const char* PLACEMENT = "tournament_win_screen_double_button";

    TournamentWinScreenViewModel(Services::Storage& storage, Services::SDK& sdk, std::int32_t reward,
                                 std::function<void()> onClose);

    DevUtilities::MVVM::RelayCommand<> Claim;
    DevUtilities::MVVM::RelayCommand<> Double;
    std::int32_t Reward() const { return _reward; }
    // What the advert pays: twice the prize, held to what the coin count can store.
    std::int32_t DoubledReward() const;

private:
    Services::SDK& _sdk;
    std::int32_t _reward;
    // The prize is paid once, whichever way comes first; an advert that ends after a claim adds nothing.
    std::shared_ptr<CoinsPrize> _prize;
    // Made once: every press of the double button hands the same callback to the advert.
    std::function<void()> _onDoubled;
};

}  // namespace Swishfall::UI::ViewModels
