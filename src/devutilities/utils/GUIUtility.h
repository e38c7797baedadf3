#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/ui/UIEventSystem.h"

namespace DevUtilities::Utils {

class GUIUtility {
public:
    // The first UI element under `position` (screen pixels, origin bottom-left), topmost first, that has a
    // component of type T: true with `component` set to it. False with `component` null when no element
    // under the point has one, or when there is no UI event system.
    template <class T>
    static bool TryGetUIComponentOnScreenPosition(Platform::Vector2 position, T*& component) {
        component = nullptr;
        const Platform::UI::UIEventSystem* events = Platform::UI::UIEventSystem::TryCurrent();
        if (events == nullptr) {
            return false;
        }
        for (Platform::GameObject* hit : events->RaycastAll(position)) {
            if (T* found = hit->GetComponent<T>()) {
                component = found;
                return true;
            }
        }
        return false;
    }
};

}  // namespace DevUtilities::Utils
