/*
 * Turns the player's record into the state of the menu. The constructor wraps the navigation
 * callbacks in commands and reads the level, missions and balances once, so later changes to them
 * do not reach the button and alert flags. The ticket command is the one with logic here: it leads
 * to ShowTicketsAdvert, which hands the SDK a reward that writes straight to the record.
 */
#include "ui/screens/menu/MenuScreenViewModel.h"

#include "core/match/Constants.h"
#include "devutilities/variables/Balance.h"
#include "meta/missions/MissionsService.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "meta/skins/SkinsConfig.h"
#include "toolkit/SDK.h"
#include "ui/controls/AdvertNotReadyToast.h"

namespace Swishfall::UI::ViewModels {

MenuScreenViewModel::MenuScreenViewModel(const Helpers::StorageHelper& storageHelper,
                                         const Helpers::MissionsService& missionsService,
                                         const Meta::Skins::SkinsConfig& skinsConfig,
                                         Services::Storage& storage, Services::SDK& sdk,
                                         std::function<void()> onStartGame,
                                         std::function<void()> onOpenMissions,
                                         std::function<void()> onOpenTournament,
                                         std::function<void()> onOpenShop, std::function<void()> onOpenSkins)
    : StartGame(std::move(onStartGame)),
      OpenMissions(std::move(onOpenMissions)),
      OpenTournament(std::move(onOpenTournament)),
      OpenShop(std::move(onOpenShop)),
      OpenSkins(std::move(onOpenSkins)),
      GetTicketsForRv([this] { ShowTicketsAdvert(); }),
      CoinsTicketsPanel(std::make_shared<CoinsTicketsPanelViewModel>(storage)),
      _storage(storage),
      _sdk(sdk) {
    const int level = storageHelper.GetLevelNumber();
    // The thresholds are inclusive: a button becomes active on the very level its constant names.
    SkinsShopButtonActive = level >= Constants::LVL_NUMBER_TO_SHOW_SKINS_SHOP;
    MissionsButtonActive = level >= Constants::LVL_NUMBER_TO_SHOW_MISSIONS;
    TournamentButtonActive = level >= Constants::LVL_NUMBER_TO_SHOW_TOURNAMENT;
    MissionsAlerted = missionsService.HasCompletedButNotCollectedMissions();
    // Needs both conditions, so a completed tournament no longer alerts.
    TournamentAlerted = storage.TournamentPurchased.Value() && !storage.TournamentCompleted.Value();
    SkinsShopAlerted = skinsConfig.HasAffordableSkin(storage.CoinsAmount.Value());
}

void MenuScreenViewModel::ShowTicketsAdvert() {
    // Built on the first request and reused by later ones. Each run adds two tickets, so a balance
    // of 3 becomes 5.
    if (!_onTicketsReward) {
        // The record, not this view model: the advert may end after the menu has gone.
        _onTicketsReward = [&storage = _storage] {
            DevUtilities::ScriptableVariables::AddToBalance(storage.TicketsAmount, TICKETS_COUNT_FOR_AD);
        };
    }
    Controls::AdvertNotReadyToast::SayIfNotReady(_sdk);
    _sdk.ShowRv("menu_tickets_for_rv_button", _onTicketsReward);
}

}  // namespace Swishfall::UI::ViewModels
