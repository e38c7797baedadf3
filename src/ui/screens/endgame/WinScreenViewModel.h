#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "ui/screens/endgame/CoinsPrize.h"
#include "ui/screens/endgame/WinScreenProgressViewModel.h"

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::UI::ViewModels {

// After a won level: the plain reward, or the reward times the roulette's multiplier for a rewarded advert.
class WinScreenViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    static constexpr const char* PLACEMENT = "win_screen_roulette";

    // The record and the SDK must outlive the view model; onClose runs once the coins are paid.
    WinScreenViewModel(Services::SDK& sdk, Services::Storage& storage, int nextLevelNumber, int reward,
                       std::function<void()> onClose);

    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& CoinsAmount() const;
    std::shared_ptr<WinScreenProgressViewModel> ProgressViewModel;
    int Reward;
    DevUtilities::MVVM::RelayCommand<> Skip;
    DevUtilities::MVVM::RelayCommand<int> GetBonusReward;

private:
    Services::SDK& _sdk;
    Services::Storage& _storage;
    // Paid once: a second press, or an advert reward after the plain one, adds nothing.
    std::shared_ptr<CoinsPrize> _prize;
};

}  // namespace Swishfall::UI::ViewModels
