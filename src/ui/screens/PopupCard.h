#pragma once

#include <string>

#include "platform/engine/Vector.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

// The look every popup shares: a dimmed full-screen backdrop that takes the pointer, a centred rounded card
// and its title.
struct PopupCard {
    Platform::GameObject* Root = nullptr;
    Platform::Transform* Card = nullptr;
    Platform::UI::Text* Title = nullptr;

    static PopupCard Build(Platform::Transform& parent, const std::string& name, const std::string& title,
                           Platform::Vector2 size);

    // A card button with an icon on its left; primary (green) or secondary (grey).
    Platform::UI::Button& AddButton(const std::string& name, Platform::Vector2 position,
                                    Platform::Vector2 size, const std::string& caption, bool primary) const;
    // Keeps a button's caption right of the icon on its left, `inset` wide, so a long caption shrinks to
    // fit beside it instead of running under it.
    static void KeepCaptionClearOfIcon(Platform::UI::Button& button, float inset);
};

}  // namespace Swishfall::UI::Views
