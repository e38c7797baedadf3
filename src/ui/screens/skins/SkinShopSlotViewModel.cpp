/*
 * Sells and selects one skin. The commands write to the stored balances and the stored selected
 * id, and the subscriptions turn changes there back into the properties a view shows. Ownership is
 * not subscribed to, so each purchase route must mark the skin as bought and then call Unlocked,
 * which refreshes the properties and selects the skin.
 */
#include "ui/screens/skins/SkinShopSlotViewModel.h"

#include <utility>

#include "devutilities/reactivity/Extensions.h"
#include "devutilities/variables/Balance.h"
#include "meta/record/Storage.h"
#include "meta/skins/SkinConfig.h"
#include "toolkit/SDK.h"
#include "ui/controls/AdvertNotReadyToast.h"

namespace Swishfall::UI::ViewModels {

using DevUtilities::Reactivity::Extensions::SubscribeAndExecute;
using Meta::Skins::Currency;

// The commands capture `this` before the later members are set, which is fine as they run only on
// a press. The subscriptions run at once, so they stay in the body, where `_config` and CoinsCost
// are ready.
SkinShopSlotViewModel::SkinShopSlotViewModel(
    Services::Storage& storage, Services::SDK& sdk, const Meta::Skins::SkinConfig& config,
    DevUtilities::Reactivity::IReactiveProperty<std::string>& skinId, SkinSetter skinSetter,
    std::shared_ptr<DevUtilities::Reactivity::IReactiveProperty<std::string>> shownSkinId)
    : BuyForRv([this] { ShowAdvert(); }),
      BuyForCoins([this] {
          // Having exactly the cost is enough: at a cost of 200, 200 coins buy and 199 do not. The
          // second test keeps an owned skin from being paid for twice.
          if (_storage.CoinsAmount.Value() < CoinsCost || _config->IsPurchased()) {
              return;
          }
          {
              // The price and the skin together, or neither.
              const Platform::StoreTransaction transaction = _storage.Transaction();
              DevUtilities::ScriptableVariables::AddToBalance(_storage.CoinsAmount, -std::int64_t{CoinsCost});
              _config->SetPurchaseStateTrue();
          }
          // Outside the block, so the transaction object is gone before the refresh and the
          // selection run.
          Unlocked();
      }),
      BuyForTicket([this] {
          if (_storage.TicketsAmount.Value() <= 0 || _config->IsPurchased()) {
              return;
          }
          {
              const Platform::StoreTransaction transaction = _storage.Transaction();
              DevUtilities::ScriptableVariables::AddToBalance(_storage.TicketsAmount, -1);
              _config->SetPurchaseStateTrue();
          }
          Unlocked();
      }),
      Select([this] {
          // Without a shared shown id this is false, and a tap on a skin not owned does nothing.
          // With A selected and B tried on, tapping A shows A again, while tapping B once more
          // changes nothing.
          const bool shownElse = _shownSkinId != nullptr && _shownSkinId->Value() != _config->Id();
          if (!_config->IsPurchased() || _skinId.Value() == _config->Id()) {
              // A preview: shown, not selected; or the selected skin shown again after one.
              if (shownElse) {
                  Show();
              }
              return;
          }
          // Select first, show second. The other way round, a skin would count as previewed for a
          // moment, being shown but not yet selected.
          _skinId.SetValue(_config->Id());
          Show();
      }),
      CoinsCost(config.CoinsCost()),
      _storage(storage),
      _sdk(sdk),
      _config(&config),
      _skinId(skinId),
      _skinSetter(std::move(skinSetter)),
      _shownSkinId(std::move(shownSkinId)) {
    _disposable.push_back(SubscribeAndExecute<std::int32_t>(
        _storage.CoinsAmount,
        [this](const std::int32_t& coins) { IsCoinsButtonInteractable.SetValue(coins >= CoinsCost); }));
    _disposable.push_back(SubscribeAndExecute<std::int32_t>(
        _storage.TicketsAmount, [this](const std::int32_t&) { UpdateButtonsRule(); }));
    _disposable.push_back(SubscribeAndExecute<std::string>(_skinId, [this](const std::string& id) {
        IsCurrent.SetValue(id == _config->Id());
        UpdatePreviewed();
    }));
    if (_shownSkinId != nullptr) {
        _disposable.push_back(SubscribeAndExecute<std::string>(
            *_shownSkinId, [this](const std::string&) { UpdatePreviewed(); }));
    }
    // Ownership has no subscription, so its first values are set by hand.
    UpdatePurchaseState();
}

SkinShopSlotViewModel::~SkinShopSlotViewModel() {
    Dispose();
}

// The destructor calls this too, so a second call must do no harm: the tokens are moved out first
// and it finds an empty list. The flag tells a late advert reward to leave this slot alone.
void SkinShopSlotViewModel::Dispose() {
    _disposed = true;
    std::vector<std::unique_ptr<DevUtilities::IDisposable>> tokens = std::move(_disposable);
    _disposable.clear();
    for (auto& token : tokens) {
        token->Dispose();
    }
}

// For an advert skin not yet owned, 0 tickets gives the advert button, and 1 or more gives the
// ticket button instead.
void SkinShopSlotViewModel::UpdateButtonsRule() {
    const bool forAdvert = _config->Currency() == Currency::Rv && !_config->IsPurchased();
    const std::int32_t tickets = _storage.TicketsAmount.Value();
    IsRvButtonActive.SetValue(forAdvert && tickets <= 0);
    IsTicketButtonActive.SetValue(forAdvert && tickets > 0);
}

void SkinShopSlotViewModel::UpdatePurchaseState() {
    const bool owned = _config->IsPurchased();
    UpdateButtonsRule();
    IsCoinsButtonActive.SetValue(!owned && _config->Currency() == Currency::Coins);
    Icon.SetValue(owned ? _config->Icon() : _config->GrayIcon());
    // Last on purpose: the view celebrates on this change, and by then the icon and buttons are up
    // to date.
    IsActive.SetValue(owned);
}

void SkinShopSlotViewModel::UpdatePreviewed() {
    IsPreviewed.SetValue(_shownSkinId != nullptr && _shownSkinId->Value() == _config->Id() &&
                         _skinId.Value() != _config->Id());
}

void SkinShopSlotViewModel::Show() {
    if (_shownSkinId != nullptr) {
        // The slots of one kind share this id, so the one previewed before drops its frame by
        // itself.
        _shownSkinId->SetValue(_config->Id());
    }
    if (_skinSetter) {
        _skinSetter(*_config);
    }
}

void SkinShopSlotViewModel::Unlocked() {
    UpdatePurchaseState();
    // Needs the purchase to be stored already; otherwise Select would treat the tap as a try-on.
    Select.Execute();
}

void SkinShopSlotViewModel::ShowAdvert() {
    if (_config->IsPurchased()) {
        return;
    }
    // Made on the first press rather than in the constructor, where weak_from_this would still be
    // empty.
    if (!_onRvSuccess) {
        // The record and the catalogue outlive every screen, this slot not: a reward that arrives after the
        // shop has gone unlocks and selects in the record only.
        _onRvSuccess = [self = weak_from_this(), config = _config, &skinId = _skinId] {
            config->SetPurchaseStateTrue();
            const std::shared_ptr<SkinShopSlotViewModel> slot = self.lock();
            // A slot can be disposed while something still holds it, so being alive is not enough.
            if (slot != nullptr && !slot->_disposed) {
                slot->Unlocked();
            } else {
                skinId.SetValue(config->Id());
            }
        };
    }
    Controls::AdvertNotReadyToast::SayIfNotReady(_sdk);
    _sdk.ShowRv(RV_PLACEMENT, _onRvSuccess);
}

}  // namespace Swishfall::UI::ViewModels
