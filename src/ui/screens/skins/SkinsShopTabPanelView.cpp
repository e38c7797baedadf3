/*
 * Builds one tab, a button on the bar and a scrolling page, and on binding fills the page with a
 * grid of slots. Build gathers the pieces in TabPanelParts, which DoBindings then works from. A
 * click runs the view model's Open, and the result comes back through IsActive, which shows or
 * hides the page and marks the button. Dispose releases the click listener and destroys the slots
 * that binding made.
 */
#include "ui/screens/skins/SkinsShopTabPanelView.h"

#include <cmath>

#include "meta/skins/SkinConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/controls/TabControlButton.h"
#include "ui/screens/skins/SkinShopSlotView.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

const Platform::Color TAB_IDLE = Platform::Color::FromBytes(0x45, 0x7B, 0x9D);
const Platform::Color TAB_CURRENT = Platform::Color::FromBytes(0xF1, 0xF7, 0xFD);

}  // namespace

SkinsShopTabPanelView& SkinsShopTabPanelView::Build(Platform::Transform& tabBar, Platform::Transform& pages,
                                                    const TabPanelLook& look) {
    Platform::UI::Button& tab = UIBuilder::CreateButton(
        tabBar, look.Name + "Tab", Layout::Centre(look.TabSize, look.TabPosition), TAB_IDLE, "");
    Platform::Transform& tt = tab.Owner().GetTransform();
    Platform::UI::Image& current =
        UIBuilder::CreateImage(tt, "ActiveBG", Layout::Fill(), TAB_CURRENT, UIStyle::BUTTON_RADIUS);
    current.Shaded = true;
    // The highlight fills the whole tab, so it must leave pointer hits to the button.
    current.RaycastTarget = false;
    // A compact picture leaves the caption room for a longer language's word on a narrow tab.
    UIBuilder::CreateIcon(tt, "Icon", Layout::At({0.0F, 0.5F}, {18.0F, 0.0F}, {74.0F, 74.0F}), look.Icon);
    Platform::UI::Text& caption =
        UIBuilder::CreateText(tt, "Caption", Layout::Fill(100.0F, 10.0F, 10.0F, 10.0F), look.Caption,
                              UIStyle::CAPTION_SIZE, UIStyle::DARK_TEXT);
    caption.Bold = true;
    caption.BestFit = true;
    caption.Wrap = false;
    caption.MinFontSize = UIStyle::MIN_TEXT_SIZE;
    caption.RaycastTarget = false;

    Platform::GameObject& root = UIBuilder::CreateWidget(pages, look.Name + "Panel", Layout::Fill());
    Platform::GameObject& container =
        UIBuilder::CreateWidget(root.GetTransform(), "Container", Layout::Fill());
    // The viewport takes drags between the slots too, and clips the grid to the page.
    Platform::UI::Image& viewport =
        UIBuilder::CreateImage(container.GetTransform(), "Scroll", Layout::Fill(0.0F, 20.0F, 0.0F, 20.0F),
                               Platform::Color(1.0F, 1.0F, 1.0F, 0.0F));
    viewport.Owner().AddComponent<Platform::UI::RectMask>();
    auto& scroll = viewport.Owner().AddComponent<Platform::UI::ScrollRect>();
    Platform::GameObject& content = UIBuilder::CreateWidget(viewport.GetTransform(), "Slots", Layout::Fill());
    auto* contentRect = content.GetComponent<Platform::UI::RectTransform>();
    // Anchored to the viewport's top edge across its full width, with the pivot at the top: when
    // DoBindings sets the height, the content grows downwards and the first row stays in place.
    contentRect->AnchorMin = {0.0F, 1.0F};
    contentRect->AnchorMax = {1.0F, 1.0F};
    contentRect->Pivot = {0.5F, 1.0F};
    contentRect->AnchoredPosition = {};
    contentRect->SizeDelta = {0.0F, 0.0F};
    scroll.Content = contentRect;

    TabPanelParts parts;
    parts.Button = &tab.Owner().AddComponent<Controls::TabControlButton>(tab, &current.Owner());
    // The view component sits on the root, and only this container inside it is switched on and
    // off, so hiding a page leaves the view's own object active.
    parts.Container = &container;
    // Must hold a callable if the tab has any slots, because DoBindings calls it once for each;
    // calling an empty std::function throws.
    parts.SlotPrefab = look.Slot;
    parts.SlotsContainer = contentRect;
    parts.ScrollRect = &scroll;
    // DoBindings divides by the column count, so zero or a negative count becomes 1.
    parts.Columns = look.Columns > 0 ? look.Columns : 1;
    return root.AddComponent<SkinsShopTabPanelView>(std::move(parts));
}

void SkinsShopTabPanelView::DoBindings() {
    ViewModels::SkinsShopTabPanelViewModel& vm = *ViewModel;
    // Also runs at once, so a freshly bound page matches the current tab without waiting for a
    // change. Every later change of the flag puts the scroll back at the top, on hiding as well as
    // on showing.
    BindPropertyAndExecute<bool>(vm.IsActive, [this](const bool& active) {
        _parts.Container->SetActive(active);
        _parts.Button->SetActive(active);
        _parts.ScrollRect->SetVerticalNormalizedPosition(1.0F);
    });
    ViewModels::SkinsShopTabPanelViewModel* target = &vm;
    _subscribedButton = *_parts.Button;
    // The listener holds the view by handle and the view model as a raw pointer. It follows that
    // pointer only after checking that the view is alive and still owns that same view model, so a
    // late click on a destroyed or rebound view does nothing.
    _clickListener = _parts.Button->SubscribeClicked(
        [view = Platform::ComponentHandle<SkinsShopTabPanelView>(*this), target] {
            const SkinsShopTabPanelView* self = view.Get();
            if (self != nullptr && self->ViewModel.get() == target) {
                target->Open.Execute();
            }
        });

    const int columns = _parts.Columns;
    const float cellWidth = SkinShopSlotView::SIZE.x + GAP;
    const float cellHeight = SkinShopSlotView::SIZE.y + GAP;
    for (std::size_t i = 0; i < vm.Slots.size(); ++i) {
        SkinShopSlotView& slot = _parts.SlotPrefab(_parts.SlotsContainer->Owner().GetTransform());
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        auto* rect = slot.Owner().GetComponent<Platform::UI::RectTransform>();
        // Columns are centred on the content's middle: with three, the factors are -1, 0 and 1
        // cell widths; with two, -0.5 and 0.5. In three columns, slot 4 falls in column 1, row 1,
        // so x is 0 and y is 18 plus one cell height below the top.
        rect->Place({0.5F, 1.0F},
                    {(static_cast<float>(column) - 0.5F * static_cast<float>(columns - 1)) * cellWidth,
                     -(GAP * 0.5F + static_cast<float>(row) * cellHeight)},
                    SkinShopSlotView::SIZE);
        // Named after its skin, so a script or a reader of the tree finds it.
        slot.Owner().SetName(vm.Slots[i]->Config().Id());
        slot.Initialize(vm.Slots[i]);
        _slots.emplace_back(slot);
    }
    // Rounds up so a part-filled last row counts: 7 slots in 3 columns give (7 + 2) / 3 = 3 rows.
    // With no slots there are 0 rows and the content is just GAP high.
    const std::size_t rowCount =
        (vm.Slots.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    const auto rows = static_cast<float>(rowCount);
    _parts.SlotsContainer->SizeDelta = {0.0F, rows * cellHeight + GAP};
    // Repeated here because the reset made while binding IsActive ran before the content had its
    // real height.
    _parts.ScrollRect->SetVerticalNormalizedPosition(1.0F);
}

// Slots that have gone are skipped, so after a loss a position in this list no longer matches the
// index in the view model's Slots.
std::vector<SkinShopSlotView*> SkinsShopTabPanelView::Slots() const {
    std::vector<SkinShopSlotView*> slots;
    for (const auto& handle : _slots) {
        if (SkinShopSlotView* slot = handle.Get()) {
            slots.push_back(slot);
        }
    }
    return slots;
}

void SkinsShopTabPanelView::Dispose() {
    // A listener id of 0 stands for no subscription.
    if (Controls::TabControlButton* button = _subscribedButton.Get();
        button != nullptr && _clickListener != 0) {
        button->UnsubscribeClicked(_clickListener);
    }
    _clickListener = 0;
    _subscribedButton.Reset();
    // The list is emptied before the loop, so a second Dispose finds no slots to handle again.
    for (const auto& handle : std::exchange(_slots, {})) {
        if (SkinShopSlotView* slot = handle.Get()) {
            slot->Dispose();
            // A slot may already be on its way out along with the page; only the others are
            // destroyed here.
            if (!slot->Owner().IsDestroyPending()) {
                Platform::GameObject::Destroy(slot->Owner());
            }
        }
    }
    ViewBase::Dispose();
}

}  // namespace Swishfall::UI::Views
