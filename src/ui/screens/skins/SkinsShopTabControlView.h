#pragma once

#include <vector>

#include "devutilities/views/ViewBase.h"
#include "platform/engine/Handle.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/skins/SkinsShopTabPanelView.h"
#include "ui/screens/skins/SkinsShopTabPanelViewModel.h"

namespace Swishfall::UI::Views {

// A row of tabs over one page area; panel view i shows the view model's panel i.
class SkinsShopTabControlView final
    : public DevUtilities::MVVM::ViewBase<ViewModels::SkinsShopTabControlViewModel> {
public:
    explicit SkinsShopTabControlView(const std::vector<SkinsShopTabPanelView*>& panels);

    // The tab bar and the page area where `tabBar` and `pages` put them in `parent`; one tab per look, in
    // tab order.
    static SkinsShopTabControlView& Build(Platform::Transform& parent, const Platform::UI::Layout& tabBar,
                                          const Platform::UI::Layout& pages,
                                          const std::vector<TabPanelLook>& looks);

    // The panel views in tab order; one that has gone reads null.
    SkinsShopTabPanelView* Panel(std::size_t index) const;
    std::size_t PanelCount() const { return _panels.size(); }

    void Dispose() override;

protected:
    void DoBindings() override;

private:
    std::vector<Platform::ComponentHandle<SkinsShopTabPanelView>> _panels;
};

}  // namespace Swishfall::UI::Views
