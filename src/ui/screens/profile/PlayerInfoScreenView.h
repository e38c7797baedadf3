/*
 * Declares the profile screen's view and the set of widget pointers passed from its static builder
 * to its constructor.
 */
#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/profile/PlayerInfoScreenViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
class Image;
class InputField;
}  // namespace Platform::UI

namespace Swishfall::UI::Controls {
class ActiveInactiveButton;
}

namespace Swishfall::UI::Views {

class CoinsTicketsPanelView;
class SkinsShopTabControlView;

// Filled in by Build and then copied into the view. The null defaults are only a starting state:
// binding dereferences these pointers without checking them, so all must be set before the view is
// bound.
struct PlayerInfoScreenParts {
    Platform::UI::Button* CloseButton = nullptr;
    Platform::UI::Image* AvatarPreviewImage = nullptr;
    Platform::UI::Image* FramePreviewImage = nullptr;
    Platform::UI::InputField* NameInputField = nullptr;
    CoinsTicketsPanelView* CoinsTicketsView = nullptr;
    SkinsShopTabControlView* TabControlView = nullptr;
    Controls::ActiveInactiveButton* AudioButton = nullptr;
    Controls::ActiveInactiveButton* VibroButton = nullptr;
};

class PlayerInfoScreenView final
    : public DevUtilities::MVVM::ViewBase<ViewModels::PlayerInfoScreenViewModel> {
public:
    explicit PlayerInfoScreenView(const PlayerInfoScreenParts& parts) : _parts(parts) {}

    static PlayerInfoScreenView& Build(Platform::Transform& parent);

    const PlayerInfoScreenParts& Parts() const { return _parts; }
    void Dispose() override;

protected:
    void DoBindings() override;

private:
    PlayerInfoScreenParts _parts;
    // The listener on the name field outlives a single binding; this flag keeps a later binding
    // from adding another, which would handle each change twice.
    bool _fieldSubscribed = false;
};

}  // namespace Swishfall::UI::Views
