/*
 * Puts together the state behind the skins shop: a panel of slots for each kind of skin, the
 * balances, and the two ticket deals. Each slot works directly on the stored selected id of its
 * kind, so this class takes no part in buying or selecting. It makes the child view models and
 * disposes them along with its own ticket subscription.
 */
#include "ui/screens/skins/SkinsShopScreenViewModel.h"

#include <utility>
#include <vector>

#include "devutilities/reactivity/Extensions.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/variables/Balance.h"
#include "meta/record/Storage.h"
#include "meta/skins/SkinsConfig.h"
#include "toolkit/SDK.h"
#include "ui/controls/AdvertNotReadyToast.h"

namespace Swishfall::UI::ViewModels {

namespace {

// A slot knows its skin only as a SkinConfig; being a template, this keeps the exact type so that
// the setter gets a ball, unit or hat. The slots hold references to the elements of `skins`, so
// that vector must outlive them and must not move its contents. Each call makes its own shown id,
// so trying on a hat leaves the other tabs alone.
template <typename Skin>
std::shared_ptr<SkinsShopTabPanelViewModel> Tab(
    int index, Services::Storage& storage, Services::SDK& sdk, const std::vector<Skin>& skins,
    DevUtilities::Reactivity::IReactiveProperty<std::string>& skinId,
    const std::function<void(const Skin&)>& setter,
    DevUtilities::Reactivity::IReactiveProperty<int>& currentTabIndex) {
    std::vector<std::shared_ptr<SkinShopSlotViewModel>> slots;
    slots.reserve(skins.size());
    // The showcase starts in the stored skin; a tap on a skin not owned tries it on.
    auto shown = std::make_shared<DevUtilities::Reactivity::ReactiveProperty<std::string>>(skinId.Value());
    for (const Skin& skin : skins) {
        // The slot hands back the skin it was made for, which is of this tab's kind.
        slots.push_back(std::make_shared<SkinShopSlotViewModel>(
            storage, sdk, skin, skinId,
            [setter, &skin](const Meta::Skins::SkinConfig&) {
                // The setter may be empty; the skin is then selected and stored all the same, with
                // nothing told to show it.
                if (setter) {
                    setter(skin);
                }
            },
            shown));
    }
    return std::make_shared<SkinsShopTabPanelViewModel>(index, currentTabIndex, std::move(slots));
}

}  // namespace

SkinsShopScreenViewModel::SkinsShopScreenViewModel(
    Services::Storage& storage, Services::SDK& sdk, std::function<void()> returnCommand,
    const Meta::Skins::SkinsConfig& skinsConfig,
    const std::function<void(const Meta::Skins::UnitSkinConfig&)>& setUnitSkin,
    const std::function<void(const Meta::Skins::BallSkinConfig&)>& setBallSkin,
    const std::function<void(const Meta::Skins::HatSkinConfig&)>& setHatSkin,
    DevUtilities::Reactivity::IReactiveProperty<int>& currentTabIndex)
    : CoinsTicketsPanel(std::make_shared<ViewModels::CoinsTicketsPanelViewModel>(storage)),
      Return(std::move(returnCommand)),
      GetTicketsForRv([this] {
          // Made on the first press and reused for each later advert.
          if (!_onTicketsReward) {
              // The record, not this view model: the advert may end after the shop has gone.
              _onTicketsReward = [&storage = _storage] {
                  DevUtilities::ScriptableVariables::AddToBalance(storage.TicketsAmount, TICKETS_FOR_RV);
              };
          }
          Controls::AdvertNotReadyToast::SayIfNotReady(_sdk);
          _sdk.ShowRv(TICKETS_PLACEMENT, _onTicketsReward);
      }),
      ReduceTicketsToCoins([this] {
          // The same threshold as CanReduceTicketsToCoins, tested again here so that the command
          // holds even if it is run without the button.
          if (_storage.TicketsAmount.Value() < TICKETS_TO_EXCHANGE) {
              return;
          }
          // Both or neither: a failed write must not leave the tickets taken without the coins.
          const Platform::StoreTransaction transaction = _storage.Transaction();
          // The transaction object lives to the end of the command, so both changes fall within
          // it.
          DevUtilities::ScriptableVariables::AddToBalance(_storage.CoinsAmount, COINS_FOR_TICKETS);
          DevUtilities::ScriptableVariables::AddToBalance(_storage.TicketsAmount, -TICKETS_TO_EXCHANGE);
      }),
      _storage(storage),
      _sdk(sdk) {
    // The order is balls, units, hats, as in the view's list of tab looks. All three panels share
    // the one current tab index.
    TabControlViewModel = std::make_shared<SkinsShopTabControlViewModel>(std::vector{
        Tab(BALLS_TAB, storage, sdk, skinsConfig.BallSkins(), storage.BallSkinId, setBallSkin,
            currentTabIndex),
        Tab(UNITS_TAB, storage, sdk, skinsConfig.UnitSkins(), storage.UnitSkinId, setUnitSkin,
            currentTabIndex),
        Tab(HATS_TAB, storage, sdk, skinsConfig.HatSkins(), storage.HatSkinId, setHatSkin, currentTabIndex)});
    // The callback uses `this`, so the token is kept and disposed with this object. It runs once
    // now and again whenever the tickets change, including after the exchange above.
    _ticketsSubscription = DevUtilities::Reactivity::Extensions::SubscribeAndExecute<std::int32_t>(
        storage.TicketsAmount, [this](const std::int32_t& tickets) {
            CanReduceTicketsToCoins.SetValue(tickets >= TICKETS_TO_EXCHANGE);
        });
}

SkinsShopScreenViewModel::~SkinsShopScreenViewModel() {
    Dispose();
}

void SkinsShopScreenViewModel::Dispose() {
    if (_ticketsSubscription != nullptr) {
        // The member is cleared before the token is disposed, so a second call, such as the
        // destructor's, skips it.
        std::exchange(_ticketsSubscription, nullptr)->Dispose();
    }
    // The two children are disposed on each call, so their own Dispose has to accept being called
    // again.
    CoinsTicketsPanel->Dispose();
    TabControlViewModel->Dispose();
}

}  // namespace Swishfall::UI::ViewModels
