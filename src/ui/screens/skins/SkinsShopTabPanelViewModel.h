#pragma once

#include <memory>
#include <vector>

#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/IReactiveProperty.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "ui/screens/skins/SkinShopSlotViewModel.h"

namespace Swishfall::UI::ViewModels {

// One tab of a tab control: active while the shared tab index is its own; Open makes it so. Its slots go
// with it.
class SkinsShopTabPanelViewModel final : public DevUtilities::MVVM::IViewModel,
                                         public DevUtilities::IDisposable {
public:
    // `currentTabIndex` is shared by the panels of one control and must outlive them.
    SkinsShopTabPanelViewModel(int index, DevUtilities::Reactivity::IReactiveProperty<int>& currentTabIndex,
                               std::vector<std::shared_ptr<SkinShopSlotViewModel>> slots);
    ~SkinsShopTabPanelViewModel() override;
    SkinsShopTabPanelViewModel(const SkinsShopTabPanelViewModel&) = delete;
    SkinsShopTabPanelViewModel& operator=(const SkinsShopTabPanelViewModel&) = delete;

    DevUtilities::Reactivity::ReactiveProperty<bool> IsActive{false};
    DevUtilities::MVVM::RelayCommand<> Open;
    std::vector<std::shared_ptr<SkinShopSlotViewModel>> Slots;

    int Index() const { return _index; }

    // Also disposes the slots.
    void Dispose() override;

private:
    int _index;
    std::unique_ptr<DevUtilities::IDisposable> _disposable;
};

// The tabs of one tab control, in tab order.
class SkinsShopTabControlViewModel final : public DevUtilities::MVVM::IViewModel,
                                           public DevUtilities::IDisposable {
public:
    explicit SkinsShopTabControlViewModel(std::vector<std::shared_ptr<SkinsShopTabPanelViewModel>> panels)
        : Panels(std::move(panels)) {}

    std::vector<std::shared_ptr<SkinsShopTabPanelViewModel>> Panels;

    void Dispose() override {
        for (auto& panel : Panels) {
            panel->Dispose();
        }
    }
};

}  // namespace Swishfall::UI::ViewModels
