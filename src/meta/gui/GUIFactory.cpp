/*
 * Keeps one template per view type and builds views from them on request. The constructor fills
 * the map; Create looks the type up, builds under the given parent and then runs the button setup
 * over the result.
 */
#include "meta/gui/GUIFactory.h"

#include <stdexcept>
#include <string>

#include "devutilities/fsm/TypeName.h"
#include "platform/ui/Button.h"

namespace Swishfall::Services {

GUIFactory::GUIFactory(std::vector<ViewTemplate> views, Platform::UI::RectTransform& canvas,
                       ButtonSetup buttonSetup)
    : _canvasRectTransform(&canvas), _buttonSetup(std::move(buttonSetup)) {
    for (ViewTemplate& view : views) {
        const std::type_info& type = view.TypeInfo();
        // The message below uses `type`, because `view` may already be moved from when emplace
        // refuses a duplicate.
        if (!_views.emplace(std::type_index(type), std::move(view)).second) {
            throw std::logic_error("GUIFactory: two templates for the view " +
                                   DevUtilities::FSM::ShortTypeName(type));
        }
    }
}

DevUtilities::MVVM::ViewBase<>& GUIFactory::Create(const std::type_info& type,
                                                   Platform::UI::RectTransform& parent) {
    auto it = _views.find(std::type_index(type));
    if (it == _views.end()) {
        throw std::logic_error("GUIFactory: no template for the view " +
                               DevUtilities::FSM::ShortTypeName(type));
    }
    DevUtilities::MVVM::ViewBase<>& view = it->second.Build(parent.GetTransform());
    // Covers the buttons active at this moment; those added or activated later need another
    // SetupButtonsInGameObject call.
    SetupButtonsInGameObject(view.Owner());
    return view;
}

void GUIFactory::SetupButtonsInGameObject(Platform::GameObject& object) {
    if (!_buttonSetup) {
        return;
    }
    for (Platform::UI::Button* button : object.GetComponentsInChildren<Platform::UI::Button>(false)) {
        _buttonSetup(*button);
    }
}

}  // namespace Swishfall::Services
