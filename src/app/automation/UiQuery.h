#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/UIGeometry.h"

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Swishfall::App {

// Finds and reads UI elements the way a test names them: by a path of object names ("MenuScreen/StartArea"),
// whose first name may be any object in a canvas's tree (the canvas itself included) and the rest its
// descendants in order. When several match, one that is active in the hierarchy wins.
class UiQuery {
public:
    static Platform::GameObject* Find(Platform::Engine& engine, std::string_view path);
    // Active in the hierarchy, under an enabled canvas, and not faded out by a CanvasGroup.
    static bool IsVisible(const Platform::GameObject& object);
    // The object's text: its own Text, else the first active Text under it, else an input field's text.
    static std::optional<std::string> TextOf(const Platform::GameObject& object);
    // The element's screen bounds in reference-canvas units (origin bottom-left), on the current screen.
    static std::optional<Platform::UI::UIRect> CanvasRect(Platform::Engine& engine,
                                                          const Platform::GameObject& object);
    // Names from the canvas's root down to the object.
    static std::string PathOf(const Platform::GameObject& object);
};

}  // namespace Swishfall::App
