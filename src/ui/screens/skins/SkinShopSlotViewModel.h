#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/IReactiveProperty.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "meta/IconSpec.h"

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::Meta::Skins {
class SkinConfig;
}

namespace Swishfall::UI::ViewModels {

// One skin of a shop grid, of any kind: its icon (grey while not owned), the one buy button its currency and
// the ticket balance call for, and whether it is the selected skin of its kind. A purchase stores ownership
// and selects the skin at once. Made with std::make_shared: an advert's reward may arrive after the shop
// has gone, and then still unlocks and selects in the record without reaching this object.
class SkinShopSlotViewModel final : public DevUtilities::MVVM::IViewModel,
                                    public DevUtilities::IDisposable,
                                    public std::enable_shared_from_this<SkinShopSlotViewModel> {
public:
    using SkinSetter = std::function<void(const Meta::Skins::SkinConfig&)>;

    static constexpr const char* RV_PLACEMENT = "skin_for_rv";

    // `skinId` is the stored selected id of the skin's kind; `skinSetter` shows a skin that became the
    // selected one (on the showcase, on a portrait). With `shownSkinId`, the id of what the display shows,
    // shared by the slots of one kind, tapping a skin not owned shows it without selecting it, and tapping
    // the selected skin shows it again after such a preview. The record, the SDK, the skin and `skinId`
    // must outlive the view model.
    SkinShopSlotViewModel(
        Services::Storage& storage, Services::SDK& sdk, const Meta::Skins::SkinConfig& config,
        DevUtilities::Reactivity::IReactiveProperty<std::string>& skinId, SkinSetter skinSetter,
        std::shared_ptr<DevUtilities::Reactivity::IReactiveProperty<std::string>> shownSkinId = nullptr);
    ~SkinShopSlotViewModel() override;
    SkinShopSlotViewModel(const SkinShopSlotViewModel&) = delete;
    SkinShopSlotViewModel& operator=(const SkinShopSlotViewModel&) = delete;

    DevUtilities::Reactivity::ReactiveProperty<bool> IsActive{false};
    DevUtilities::Reactivity::ReactiveProperty<Meta::IconSpec> Icon{Meta::IconSpec{}};
    DevUtilities::Reactivity::ReactiveProperty<bool> IsRvButtonActive{false};
    DevUtilities::Reactivity::ReactiveProperty<bool> IsTicketButtonActive{false};
    DevUtilities::Reactivity::ReactiveProperty<bool> IsCoinsButtonActive{false};
    DevUtilities::Reactivity::ReactiveProperty<bool> IsCoinsButtonInteractable{false};
    DevUtilities::Reactivity::ReactiveProperty<bool> IsCurrent{false};
    // Shown on the display without being the selected skin (tried on); false without a shown id.
    DevUtilities::Reactivity::ReactiveProperty<bool> IsPreviewed{false};
    DevUtilities::MVVM::RelayCommand<> BuyForRv;
    DevUtilities::MVVM::RelayCommand<> BuyForCoins;
    DevUtilities::MVVM::RelayCommand<> BuyForTicket;
    DevUtilities::MVVM::RelayCommand<> Select;
    std::int32_t CoinsCost;

    const Meta::Skins::SkinConfig& Config() const { return *_config; }

    void Dispose() override;

private:
    void UpdateButtonsRule();
    void UpdatePurchaseState();
    void Unlocked();
    void ShowAdvert();
    void Show();
    void UpdatePreviewed();

    Services::Storage& _storage;
    Services::SDK& _sdk;
    const Meta::Skins::SkinConfig* _config;
    DevUtilities::Reactivity::IReactiveProperty<std::string>& _skinId;
    SkinSetter _skinSetter;
    std::shared_ptr<DevUtilities::Reactivity::IReactiveProperty<std::string>> _shownSkinId;
    std::vector<std::unique_ptr<DevUtilities::IDisposable>> _disposable;
    std::function<void()> _onRvSuccess;
    bool _disposed = false;
};

}  // namespace Swishfall::UI::ViewModels
