#pragma once

#include <functional>
#include <string>
#include <vector>

#include "devutilities/views/ViewBase.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Sprite.h"
#include "ui/screens/skins/SkinsShopTabPanelViewModel.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class RectTransform;
class ScrollRect;
}  // namespace Platform::UI

namespace Swishfall::UI::Controls {
class TabControlButton;
}

namespace Swishfall::UI::Views {

class SkinShopSlotView;

// How a tab and its page look: its button's name, picture and place on the tab bar, and the slot template
// its grid is made of.
struct TabPanelLook {
    using SlotBuilder = std::function<SkinShopSlotView&(Platform::Transform& parent)>;

    std::string Name;
    Platform::UI::SpritePtr Icon;
    std::string Caption;
    // The tab button's centre on the tab bar, from the bar's centre.
    Platform::Vector2 TabPosition;
    Platform::Vector2 TabSize{300.0F, 130.0F};
    int Columns = 3;
    SlotBuilder Slot;
};

struct TabPanelParts {
    Controls::TabControlButton* Button = nullptr;
    Platform::GameObject* Container = nullptr;
    TabPanelLook::SlotBuilder SlotPrefab;
    Platform::UI::RectTransform* SlotsContainer = nullptr;
    Platform::UI::ScrollRect* ScrollRect = nullptr;
    int Columns = 3;
};

// One tab: its button on the tab bar and a scrolling grid of slots, one per slot view model in order, shown
// while the tab is the current one; a tab that comes into view starts at the top of its grid.
class SkinsShopTabPanelView final
    : public DevUtilities::MVVM::ViewBase<ViewModels::SkinsShopTabPanelViewModel> {
public:
    static constexpr float GAP = 36.0F;

    explicit SkinsShopTabPanelView(TabPanelParts parts) : _parts(std::move(parts)) {}

    // The button goes on `tabBar`, the page fills `pages`.
    static SkinsShopTabPanelView& Build(Platform::Transform& tabBar, Platform::Transform& pages,
                                        const TabPanelLook& look);

    const TabPanelParts& Parts() const { return _parts; }
    // The slot views it made, in order.
    std::vector<SkinShopSlotView*> Slots() const;

    void Dispose() override;

protected:
    void DoBindings() override;

private:
    TabPanelParts _parts;
    // By handle: at teardown the slots, children of the page, go before it.
    std::vector<Platform::ComponentHandle<SkinShopSlotView>> _slots;
    // The tab bar may go before the page at teardown.
    Platform::ComponentHandle<Controls::TabControlButton> _subscribedButton;
    int _clickListener = 0;
};

}  // namespace Swishfall::UI::Views
