#pragma once

#include <functional>
#include <memory>

#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::Helpers {
class MissionsService;
class StorageHelper;
}  // namespace Swishfall::Helpers

namespace Swishfall::Meta::Skins {
class SkinsConfig;
}

namespace Swishfall::UI::ViewModels {

// The menu over the idle level. Which navigation buttons are unlocked and alerted is fixed when it is made;
// the menu is rebuilt on every visit.
class MenuScreenViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    static constexpr int TICKETS_COUNT_FOR_AD = 2;

    // Everything must outlive the view model.
    MenuScreenViewModel(const Helpers::StorageHelper& storageHelper,
                        const Helpers::MissionsService& missionsService,
                        const Meta::Skins::SkinsConfig& skinsConfig, Services::Storage& storage,
                        Services::SDK& sdk, std::function<void()> onStartGame,
                        std::function<void()> onOpenMissions, std::function<void()> onOpenTournament,
                        std::function<void()> onOpenShop, std::function<void()> onOpenSkins);

    DevUtilities::MVVM::RelayCommand<> StartGame;
    DevUtilities::MVVM::RelayCommand<> OpenMissions;
    DevUtilities::MVVM::RelayCommand<> OpenTournament;
    DevUtilities::MVVM::RelayCommand<> OpenShop;
    DevUtilities::MVVM::RelayCommand<> OpenSkins;
    DevUtilities::MVVM::RelayCommand<> GetTicketsForRv;
    std::shared_ptr<CoinsTicketsPanelViewModel> CoinsTicketsPanel;
    bool SkinsShopButtonActive;
    bool MissionsButtonActive;
    bool TournamentButtonActive;
    bool ShopButtonActive = true;
    bool MissionsAlerted;
    bool TournamentAlerted;
    bool SkinsShopAlerted;

private:
    void ShowTicketsAdvert();

    Services::Storage& _storage;
    Services::SDK& _sdk;
    std::function<void()> _onTicketsReward;
};

}  // namespace Swishfall::UI::ViewModels
