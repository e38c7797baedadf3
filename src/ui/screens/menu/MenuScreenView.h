/*
 * Ties the menu's controls to its view model: the view copies a struct of control pointers when it
 * is constructed and overrides DoBindings, the hook where the two are joined.
 */
#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/menu/MenuScreenViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
}

namespace Swishfall::UI::Controls {
class MainMenuNavButton;
class MenuScreenStartDispatcher;
}  // namespace Swishfall::UI::Controls

namespace Swishfall::UI::Views {

class CoinsTicketsPanelView;

// The pointers start null and the view keeps its own copy, so a field filled in after construction
// does not reach it. They refer to the controls without owning them.
struct MenuScreenParts {
    Platform::UI::Button* StoreButton = nullptr;
    Platform::UI::Button* TicketsForRvButton = nullptr;
    Controls::MainMenuNavButton* MissionsButton = nullptr;
    Controls::MainMenuNavButton* TournamentButton = nullptr;
    Controls::MainMenuNavButton* SkinsShopButton = nullptr;
    CoinsTicketsPanelView* CoinsTicketsPanel = nullptr;
    Controls::MenuScreenStartDispatcher* StartDispatcher = nullptr;
};

class MenuScreenView final : public DevUtilities::MVVM::ViewBase<ViewModels::MenuScreenViewModel> {
public:
    explicit MenuScreenView(const MenuScreenParts& parts) : _parts(parts) {}

    static MenuScreenView& Build(Platform::Transform& parent);

    const MenuScreenParts& Parts() const { return _parts; }

protected:
    void DoBindings() override;

private:
    MenuScreenParts _parts;
    bool _controlsSubscribed = false;
};

}  // namespace Swishfall::UI::Views
