/*
 * Lays a tab bar and a page area under one full-size root, makes a panel view for each look and
 * pairs those views by position with the view model's panels. The panel views are kept as handles,
 * so lookup, binding and disposal all cope with a panel whose object has already gone.
 */
#include "ui/screens/skins/SkinsShopTabControlView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;

SkinsShopTabControlView::SkinsShopTabControlView(const std::vector<SkinsShopTabPanelView*>& panels) {
    for (SkinsShopTabPanelView* panel : panels) {
        _panels.emplace_back(*panel);
    }
}

SkinsShopTabControlView& SkinsShopTabControlView::Build(Platform::Transform& parent, const Layout& tabBar,
                                                        const Layout& pages,
                                                        const std::vector<TabPanelLook>& looks) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "TabControl", Layout::Fill());
    Platform::GameObject& bar = UIBuilder::CreateWidget(root.GetTransform(), "Tabs", tabBar);
    Platform::GameObject& area = UIBuilder::CreateWidget(root.GetTransform(), "Pages", pages);
    std::vector<SkinsShopTabPanelView*> panels;
    panels.reserve(looks.size());
    for (const TabPanelLook& look : looks) {
        panels.push_back(&SkinsShopTabPanelView::Build(bar.GetTransform(), area.GetTransform(), look));
    }
    return root.AddComponent<SkinsShopTabControlView>(panels);
}

// Null has two causes here: an index past the last tab, or a panel that was destroyed.
SkinsShopTabPanelView* SkinsShopTabControlView::Panel(std::size_t index) const {
    return index < _panels.size() ? _panels[index].Get() : nullptr;
}

// The count mismatch is only logged; binding then stops at the shorter list. With three views and
// two view models, the third view is never initialised.
void SkinsShopTabControlView::DoBindings() {
    if (ViewModel->Panels.size() != _panels.size()) {
        Platform::Log::Error("A tab control of " + std::to_string(_panels.size()) + " tabs was given " +
                             std::to_string(ViewModel->Panels.size()) +
                             " panels; the extra ones are not shown");
    }
    for (std::size_t i = 0; i < _panels.size() && i < ViewModel->Panels.size(); ++i) {
        if (SkinsShopTabPanelView* panel = _panels[i].Get()) {
            // The panel view models live in the control's; the panel views only borrow them.
            panel->Initialize(ViewModel->Panels[i]);
        }
    }
}

// The panels are disposed before the base, each one dropping its own click listener and slots.
void SkinsShopTabControlView::Dispose() {
    for (const auto& handle : _panels) {
        if (SkinsShopTabPanelView* panel = handle.Get()) {
            panel->Dispose();
        }
    }
    ViewBase::Dispose();
}

}  // namespace Swishfall::UI::Views
