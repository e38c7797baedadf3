#pragma once

#include <functional>

namespace Swishfall::Services {
class GUIFactory;
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::Meta::Skins {
class SkinsConfig;
}

namespace Swishfall::UI::Views {
class MissionsUnlockedPopupView;
class NamePopupView;
class PlayerInfoScreenView;
class TournamentUnlockedPopupView;
}  // namespace Swishfall::UI::Views

namespace Swishfall::Helpers {

// Opens the popups that several states share. It lives with the screens it opens, so the record and the
// factory below never reach up to them. Each popup closes itself (once) and then runs the caller's action;
// the view is returned so the caller can tell whether it is still open.
class GUIHelper {
public:
    // Everything must outlive the helper.
    GUIHelper(Services::GUIFactory& factory, const Meta::Skins::SkinsConfig& skinsConfig,
              Services::Storage& storage, Services::SDK& sdk);

    // Saving stores the name by the name rule, closes the popup, then runs `onClose`.
    UI::Views::NamePopupView& ShowNamePopup(std::function<void()> onClose);
    // The profile; closing it stores the edited name, closes the screen, then runs `onClose`.
    UI::Views::PlayerInfoScreenView& ShowPlayerInfoScreen(std::function<void()> onClose);
    // Either answer closes the popup; yes then runs `onAgree`.
    UI::Views::MissionsUnlockedPopupView& ShowMissionsUnlockedPopup(std::function<void()> onAgree);
    UI::Views::TournamentUnlockedPopupView& ShowTournamentUnlockPopup(std::function<void()> onAgree);

private:
    Services::GUIFactory& _factory;
    const Meta::Skins::SkinsConfig& _skinsConfig;
    Services::Storage& _storage;
    Services::SDK& _sdk;
};

}  // namespace Swishfall::Helpers
