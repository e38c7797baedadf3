#pragma once

#include <string>

#include "platform/engine/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Sprite.h"

namespace Platform {
class GameObject;
class Scene;
class Transform;
}  // namespace Platform

namespace Platform::UI {

class Button;
class Image;
class Text;

// Where a widget goes, in the terms of RectTransform.
struct Layout {
    Vector2 AnchorMin{0.5F, 0.5F};
    Vector2 AnchorMax{0.5F, 0.5F};
    Vector2 Pivot{0.5F, 0.5F};
    Vector2 Position{};
    Vector2 Size{100.0F, 100.0F};

    // A fixed size at one point of the parent (anchor and pivot there), moved by `position`.
    static Layout At(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    static Layout Centre(Vector2 size, Vector2 position = {}) { return At({0.5F, 0.5F}, position, size); }
    // Over the whole parent, less the insets.
    static Layout Fill(float left = 0.0F, float bottom = 0.0F, float right = 0.0F, float top = 0.0F) {
        return {{0.0F, 0.0F},
                {1.0F, 1.0F},
                {0.5F, 0.5F},
                {(left - right) * 0.5F, (bottom - top) * 0.5F},
                {-(left + right), -(bottom + top)}};
    }
};

// The house style of the game's screens.
struct UIStyle {
    static constexpr Color PRIMARY{0x52 / 255.0F, 0xB7 / 255.0F, 0x88 / 255.0F, 1.0F};
    static constexpr Color SECONDARY{0xAD / 255.0F, 0xB5 / 255.0F, 0xBD / 255.0F, 1.0F};
    static constexpr Color DARK_TEXT{0x1D / 255.0F, 0x35 / 255.0F, 0x57 / 255.0F, 1.0F};
    static constexpr Color COINS{0xFF / 255.0F, 0xD1 / 255.0F, 0x66 / 255.0F, 1.0F};
    static constexpr Color TICKETS{0x9B / 255.0F, 0x5D / 255.0F, 0xE5 / 255.0F, 1.0F};
    static constexpr Color DIM{0.04F, 0.06F, 0.12F, 0.6F};
    static constexpr float BUTTON_RADIUS = 24.0F;
    static constexpr float TITLE_SIZE = 80.0F;
    static constexpr float CAPTION_SIZE = 56.0F;
    static constexpr float BODY_SIZE = 40.0F;
    static constexpr float MIN_TEXT_SIZE = 32.0F;
};

// Builds widget trees in code: what the view templates are made of.
class UIBuilder {
public:
    // A root object with a Canvas, in the active scene (or `scene`).
    static GameObject& CreateCanvas(const std::string& name, int sortingOrder, Scene* scene = nullptr);
    static GameObject& CreateWidget(Transform& parent, const std::string& name, const Layout& layout);
    static Image& CreateImage(Transform& parent, const std::string& name, const Layout& layout, Color color,
                              float cornerRadius = 0.0F);
    static Image& CreateIcon(Transform& parent, const std::string& name, const Layout& layout,
                             SpritePtr sprite, Color tint = Color::White());
    static Text& CreateText(Transform& parent, const std::string& name, const Layout& layout,
                            const std::string& text, float fontSize = UIStyle::BODY_SIZE,
                            Color color = UIStyle::DARK_TEXT,
                            TextAnchor alignment = TextAnchor::MiddleCenter);
    // A rounded, shaded button with a label child named "Label" (white with a dark outline on colour).
    static Button& CreateButton(Transform& parent, const std::string& name, const Layout& layout, Color color,
                                const std::string& caption, float fontSize = UIStyle::CAPTION_SIZE);
    // Gives white text on a colour its dark outline and shadow.
    static void OutlineForColour(Text& text);
};

}  // namespace Platform::UI
