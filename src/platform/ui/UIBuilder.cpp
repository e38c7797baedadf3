/*
 * Assembles widget objects in layers: CreateWidget makes a child object with a filled-in
 * RectTransform, the image, icon and text makers add one graphic to it, and CreateButton combines
 * an image with a label. The references returned for graphics and buttons are to components on the
 * new objects, which hang under the parent passed in.
 */
#include "platform/ui/UIBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::UI {

GameObject& UIBuilder::CreateCanvas(const std::string& name, int sortingOrder, Scene* scene) {
    GameObject& root = scene != nullptr ? scene->CreateGameObject(name) : GameObject::Create(name);
    root.AddComponent<Canvas>().SortingOrder = sortingOrder;
    root.AddComponent<RectTransform>().Stretch();
    return root;
}

GameObject& UIBuilder::CreateWidget(Transform& parent, const std::string& name, const Layout& layout) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.AnchorMin = layout.AnchorMin;
    rect.AnchorMax = layout.AnchorMax;
    rect.Pivot = layout.Pivot;
    rect.AnchoredPosition = layout.Position;
    rect.SizeDelta = layout.Size;
    return object;
}

Image& UIBuilder::CreateImage(Transform& parent, const std::string& name, const Layout& layout, Color color,
                              float cornerRadius) {
    auto& image = CreateWidget(parent, name, layout).AddComponent<Image>();
    image.SetColor(color);
    image.CornerRadius = cornerRadius;
    return image;
}

Image& UIBuilder::CreateIcon(Transform& parent, const std::string& name, const Layout& layout,
                             SpritePtr sprite, Color tint) {
    auto& image = CreateWidget(parent, name, layout).AddComponent<Image>();
    image.Sprite = std::move(sprite);
    image.PreserveAspect = true;
    image.SetColor(tint);
    // With the target off, a raycast passes over the icon to whatever lies under it.
    image.RaycastTarget = false;
    return image;
}

Text& UIBuilder::CreateText(Transform& parent, const std::string& name, const Layout& layout,
                            const std::string& text, float fontSize, Color color, TextAnchor alignment) {
    auto& label = CreateWidget(parent, name, layout).AddComponent<Text>();
    label.SetText(text);
    label.FontSize = fontSize;
    label.SetColor(color);
    label.Alignment = alignment;
    return label;
}

// Sets outline and shadow only, so the fill colour stays the caller's choice.
void UIBuilder::OutlineForColour(Text& text) {
    text.OutlineColor = Color(0.08F, 0.14F, 0.25F, 0.85F);
    text.OutlineWidth = 3.0F;
    text.ShadowColor = Color(0.05F, 0.08F, 0.15F, 0.45F);
    text.ShadowOffset = {0.0F, -5.0F};
}

Button& UIBuilder::CreateButton(Transform& parent, const std::string& name, const Layout& layout, Color color,
                                const std::string& caption, float fontSize) {
    // Image and Button share one object, and the label becomes its child.
    Image& background = CreateImage(parent, name, layout, color, UIStyle::BUTTON_RADIUS);
    background.Shaded = true;
    background.ShadowColor = Color(0.0F, 0.0F, 0.0F, 0.25F);
    background.ShadowOffset = {0.0F, -8.0F};
    background.ShadowSoftness = 10.0F;
    auto& button = background.Owner().AddComponent<Button>();
    // An empty caption leaves out the label, so such a button has no "Label" child to look up.
    if (!caption.empty()) {
        // The insets take 48 off the width and 16 off the height: a 400 by 100 button leaves its
        // label 352 by 84.
        Text& label = CreateText(background.GetTransform(), "Label", Layout::Fill(24.0F, 8.0F, 24.0F, 8.0F),
                                 caption, fontSize, Color::White());
        label.Bold = true;
        // Unwrapped text does not break at the label's width, so BestFit has to shrink a long
        // caption instead. A fontSize below MIN_TEXT_SIZE is not raised, as the fitting only goes
        // downwards.
        label.Wrap = false;
        label.BestFit = true;
        label.MinFontSize = UIStyle::MIN_TEXT_SIZE;
        OutlineForColour(label);
    }
    return button;
}

}  // namespace Platform::UI
