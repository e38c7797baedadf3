#pragma once

#include <functional>
#include <memory>

#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/IReactiveProperty.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"
#include "ui/screens/skins/SkinsShopTabPanelViewModel.h"

namespace Swishfall::Meta::Skins {
class BallSkinConfig;
class HatSkinConfig;
class SkinsConfig;
class UnitSkinConfig;
}  // namespace Swishfall::Meta::Skins

namespace Swishfall::UI::ViewModels {

// The skins shop: tabs of ball, unit and hat skins in catalogue order, tickets for an advert, tickets
// exchanged for coins, the balances, and the way back.
class SkinsShopScreenViewModel final : public DevUtilities::MVVM::IViewModel,
                                       public DevUtilities::IDisposable {
public:
    static constexpr int BALLS_TAB = 0;
    static constexpr int UNITS_TAB = 1;
    static constexpr int HATS_TAB = 2;
    static constexpr int TICKETS_FOR_RV = 2;
    static constexpr int TICKETS_TO_EXCHANGE = 2;
    static constexpr int COINS_FOR_TICKETS = 200;
    static constexpr const char* TICKETS_PLACEMENT = "skins_shop_tickets";

    // The setters show a skin that became the selected one. The record, the SDK, the catalogue and
    // `currentTabIndex` must outlive the view model.
    SkinsShopScreenViewModel(Services::Storage& storage, Services::SDK& sdk,
                             std::function<void()> returnCommand, const Meta::Skins::SkinsConfig& skinsConfig,
                             const std::function<void(const Meta::Skins::UnitSkinConfig&)>& setUnitSkin,
                             const std::function<void(const Meta::Skins::BallSkinConfig&)>& setBallSkin,
                             const std::function<void(const Meta::Skins::HatSkinConfig&)>& setHatSkin,
                             DevUtilities::Reactivity::IReactiveProperty<int>& currentTabIndex);
    ~SkinsShopScreenViewModel() override;
    SkinsShopScreenViewModel(const SkinsShopScreenViewModel&) = delete;
    SkinsShopScreenViewModel& operator=(const SkinsShopScreenViewModel&) = delete;

    std::shared_ptr<ViewModels::CoinsTicketsPanelViewModel> CoinsTicketsPanel;
    DevUtilities::MVVM::RelayCommand<> Return;
    DevUtilities::MVVM::RelayCommand<> GetTicketsForRv;
    DevUtilities::MVVM::RelayCommand<> ReduceTicketsToCoins;
    std::shared_ptr<SkinsShopTabControlViewModel> TabControlViewModel;
    // The balance holds the tickets an exchange takes.
    DevUtilities::Reactivity::ReactiveProperty<bool> CanReduceTicketsToCoins{false};

    void Dispose() override;

private:
    Services::Storage& _storage;
    Services::SDK& _sdk;
    std::function<void()> _onTicketsReward;
    std::unique_ptr<DevUtilities::IDisposable> _ticketsSubscription;
};

}  // namespace Swishfall::UI::ViewModels
