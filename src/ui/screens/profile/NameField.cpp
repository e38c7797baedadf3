/*
 * Builds a name input as two nested rounded images, a coloured outer one that shows as the border
 * and a pale box on top, with the input component on the box and its text and placeholder as the
 * box's children.
 */
#include "ui/screens/profile/NameField.h"

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/screens/profile/NameRule.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

Platform::UI::InputField& NameField::Build(Platform::Transform& parent, const Layout& layout) {
    Platform::UI::Image& border =
        UIBuilder::CreateImage(parent, "NameField", layout, UIStyle::SECONDARY, 28.0F);
    // The inset of 5 on each side is what leaves the outer image visible as a border.
    Platform::UI::Image& box =
        UIBuilder::CreateImage(border.Owner().GetTransform(), "Box", Layout::Fill(5, 5, 5, 5),
                               Platform::Color::FromBytes(0xF8, 0xFA, 0xFC), 24.0F);
    auto& field = box.Owner().AddComponent<Platform::UI::InputField>();
    field.TextComponent = &UIBuilder::CreateText(box.GetTransform(), "Text", Layout::Fill(30, 0, 30, 0), "",
                                                 UIStyle::CAPTION_SIZE);
    // A long name shrinks on its single line, down to the minimum size, instead of wrapping.
    field.TextComponent->Wrap = false;
    field.TextComponent->BestFit = true;
    field.TextComponent->MinFontSize = UIStyle::MIN_TEXT_SIZE;
    field.Placeholder =
        &UIBuilder::CreateText(box.GetTransform(), "Placeholder", Layout::Fill(30, 0, 30, 0),
                               Meta::Text::Tr("输入名字"), UIStyle::CAPTION_SIZE, UIStyle::SECONDARY);
    // The same limit that NameRule cuts to, so typing stops where storing would.
    field.CharacterLimit = NameRule::CHARACTER_LIMIT;
    return field;
}

}  // namespace Swishfall::UI::Views
