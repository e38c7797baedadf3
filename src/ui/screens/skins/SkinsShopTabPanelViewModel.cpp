/*
 * Keeps one tab's active flag in step with the index its control's panels share. Open writes this
 * tab's index, and each panel's subscription compares the new value with its own, so opening one
 * tab turns the previous one off.
 */
#include "ui/screens/skins/SkinsShopTabPanelViewModel.h"

#include <utility>

#include "devutilities/reactivity/Extensions.h"

namespace Swishfall::UI::ViewModels {

// The subscription is made last because its callback runs at once and reads _index.
SkinsShopTabPanelViewModel::SkinsShopTabPanelViewModel(
    int index, DevUtilities::Reactivity::IReactiveProperty<int>& currentTabIndex,
    std::vector<std::shared_ptr<SkinShopSlotViewModel>> slots)
    : Open([&currentTabIndex, index] { currentTabIndex.SetValue(index); }),
      Slots(std::move(slots)),
      _index(index),
      _disposable(DevUtilities::Reactivity::Extensions::SubscribeAndExecute<int>(
          currentTabIndex, [this](const int& value) { IsActive.SetValue(value == _index); })) {}

SkinsShopTabPanelViewModel::~SkinsShopTabPanelViewModel() {
    Dispose();
}

void SkinsShopTabPanelViewModel::Dispose() {
    if (_disposable != nullptr) {
        // Cleared first, so the destructor's call after an explicit Dispose skips it.
        std::exchange(_disposable, nullptr)->Dispose();
    }
    for (auto& slot : Slots) {
        slot->Dispose();
    }
}

}  // namespace Swishfall::UI::ViewModels
