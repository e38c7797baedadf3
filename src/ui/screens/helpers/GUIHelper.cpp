/*
 * Creates popups through the GUI factory and gives each a view model whose callback closes it. The
 * closing callback needs the view, so every method creates the view first and initializes it
 * second. The name and profile screens use CloseOnce directly, while the two unlock popups share
 * ShowYesNo, which builds on it.
 */
#include "ui/screens/helpers/GUIHelper.h"

#include <memory>
#include <utility>

#include "meta/gui/GUIFactory.h"
#include "meta/gui/PopupViewModel.h"
#include "platform/engine/Handle.h"
#include "ui/screens/popups/UnlockedPopupView.h"
#include "ui/screens/profile/NamePopupView.h"
#include "ui/screens/profile/PlayerInfoScreenView.h"

namespace Swishfall::Helpers {

namespace {

// Destroys the view the first time it runs, then runs `then`; later runs do nothing, so a double tap
// cannot run the caller's action twice.
template <typename View>
std::function<void()> CloseOnce(View& view, std::function<void()> then) {
    // The closure holds a handle because the view may be destroyed before it runs. The flag is
    // shared because copying a std::function copies its captures, and all copies must see the same
    // "done".
    return [handle = Platform::ComponentHandle<View>(view), then = std::move(then),
            done = std::make_shared<bool>(false)] {
        if (*done) {
            return;
        }
        *done = true;
        // A view that is already gone is skipped, but the caller's action still runs.
        if (View* open = handle.Get()) {
            open->DestroyInstance();
        }
        if (then) {
            then();
        }
    };
}

// Closing gets no follow-up action of its own, since what comes next depends on the answer. An
// empty `onAgree` is allowed: yes then merely closes the popup.
template <typename View>
View& ShowYesNo(Services::GUIFactory& factory, std::function<void()> onAgree) {
    View& view = factory.CreateView<View>();
    // One answer only: "no" and then "yes" in the same frame must not both count.
    view.Initialize(
        std::make_shared<UI::PopupViewModel>([close = CloseOnce(view, {}), onAgree = std::move(onAgree),
                                              answered = std::make_shared<bool>(false)](bool agree) {
            if (*answered) {
                return;
            }
            *answered = true;
            // Closed before `onAgree` runs, so a screen opened by that action does not meet this
            // popup's close afterwards.
            close();
            if (agree && onAgree) {
                onAgree();
            }
        }));
    return view;
}

}  // namespace

GUIHelper::GUIHelper(Services::GUIFactory& factory, const Meta::Skins::SkinsConfig& skinsConfig,
                     Services::Storage& storage, Services::SDK& sdk)
    : _factory(factory), _skinsConfig(skinsConfig), _storage(storage), _sdk(sdk) {}

UI::Views::NamePopupView& GUIHelper::ShowNamePopup(std::function<void()> onClose) {
    auto& view = _factory.CreateView<UI::Views::NamePopupView>();
    view.Initialize(
        std::make_shared<UI::ViewModels::NamePopupViewModel>(_storage, CloseOnce(view, std::move(onClose))));
    return view;
}

UI::Views::PlayerInfoScreenView& GUIHelper::ShowPlayerInfoScreen(std::function<void()> onClose) {
    auto& view = _factory.CreateView<UI::Views::PlayerInfoScreenView>();
    view.Initialize(std::make_shared<UI::ViewModels::PlayerInfoScreenViewModel>(
        _storage, _sdk, _skinsConfig, CloseOnce(view, std::move(onClose))));
    return view;
}

UI::Views::MissionsUnlockedPopupView& GUIHelper::ShowMissionsUnlockedPopup(std::function<void()> onAgree) {
    return ShowYesNo<UI::Views::MissionsUnlockedPopupView>(_factory, std::move(onAgree));
}

UI::Views::TournamentUnlockedPopupView& GUIHelper::ShowTournamentUnlockPopup(std::function<void()> onAgree) {
    return ShowYesNo<UI::Views::TournamentUnlockedPopupView>(_factory, std::move(onAgree));
}

}  // namespace Swishfall::Helpers
