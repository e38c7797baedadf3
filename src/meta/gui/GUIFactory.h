#pragma once

#include <functional>
#include <map>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "devutilities/views/ViewBase.h"
#include "meta/gui/ViewTemplate.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {
class Button;
}

namespace Swishfall::Services {

// Puts screens and popups on the display by their view type: builds the registered template under the UI
// canvas (or a given parent) and gives every button of the new view the standard click. The caller owns
// the view and closes it with DestroyInstance.
class GUIFactory {
public:
    // What every button of a created view gets; the composition root passes the click-sound binder.
    using ButtonSetup = std::function<void(Platform::UI::Button&)>;

    // Two templates of one type are a set-up error (std::logic_error).
    GUIFactory(std::vector<ViewTemplate> views, Platform::UI::RectTransform& canvas, ButtonSetup buttonSetup);

    template <typename T>
    T& CreateView() {
        return CreateView<T>(*_canvasRectTransform);
    }

    // A type without a template is a set-up error (std::logic_error).
    template <typename T>
    T& CreateView(Platform::UI::RectTransform& parent) {
        return dynamic_cast<T&>(Create(typeid(T), parent));
    }

    // The button setup for every button on the object and its active descendants, in hierarchy order;
    // buttons under inactive objects are skipped.
    void SetupButtonsInGameObject(Platform::GameObject& object);

    bool HasTemplate(const std::type_info& type) const { return _views.contains(std::type_index(type)); }

private:
    DevUtilities::MVVM::ViewBase<>& Create(const std::type_info& type, Platform::UI::RectTransform& parent);

    std::map<std::type_index, ViewTemplate> _views;
    Platform::UI::RectTransform* _canvasRectTransform;
    ButtonSetup _buttonSetup;
};

}  // namespace Swishfall::Services
