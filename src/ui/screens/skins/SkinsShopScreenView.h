#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/skins/SkinsShopScreenViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
}

namespace Swishfall::UI::Views {

class CoinsTicketsPanelView;
class SkinsShopTabControlView;

struct SkinsShopScreenParts {
    CoinsTicketsPanelView* CoinsTicketsPanel = nullptr;
    Platform::UI::Button* ReturnButton = nullptr;
    Platform::UI::Button* TicketsForRvButton = nullptr;
    Platform::UI::Button* CoinsForTicketsButton = nullptr;
    SkinsShopTabControlView* TabControl = nullptr;
};

// The skins shop over its showcase: the way back and the balances along the top, the two ticket deals
// beside the showcase, the tabs and their grids below it.
class SkinsShopScreenView final : public DevUtilities::MVVM::ViewBase<ViewModels::SkinsShopScreenViewModel> {
public:
    explicit SkinsShopScreenView(const SkinsShopScreenParts& parts) : _parts(parts) {}

    static SkinsShopScreenView& Build(Platform::Transform& parent);

    const SkinsShopScreenParts& Parts() const { return _parts; }

protected:
    void DoBindings() override;

private:
    SkinsShopScreenParts _parts;
};

}  // namespace Swishfall::UI::Views
