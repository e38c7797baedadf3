#include "ui/screens/PopupCard.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

PopupCard PopupCard::Build(Platform::Transform& parent, const std::string& name, const std::string& title,
                           Platform::Vector2 size) {
    PopupCard popup;
    popup.Root = &UIBuilder::CreateWidget(parent, name, Layout::Fill());
    Platform::Transform& t = popup.Root->GetTransform();
    // The backdrop takes presses, so nothing under the popup reacts while it is open.
    UIBuilder::CreateImage(t, "Dim", Layout::Fill(), UIStyle::DIM);
    popup.Card = &UIBuilder::CreateImage(t, "Card", Layout::Centre(size), Platform::Color::White(), 40.0F)
                      .Owner()
                      .GetTransform();
    popup.Title =
        &UIBuilder::CreateText(*popup.Card, "Title", Layout::At({0.5F, 1.0F}, {0, -90}, {size.x - 80, 110}),
                               title, UIStyle::TITLE_SIZE);
    return popup;
}

Platform::UI::Button& PopupCard::AddButton(const std::string& name, Platform::Vector2 position,
                                           Platform::Vector2 size, const std::string& caption,
                                           bool primary) const {
    return UIBuilder::CreateButton(*Card, name, Layout::Centre(size, position),
                                   primary ? UIStyle::PRIMARY : UIStyle::SECONDARY, caption);
}

}  // namespace Swishfall::UI::Views
