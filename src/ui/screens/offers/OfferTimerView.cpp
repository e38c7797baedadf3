/*
 * Builds a booster's countdown pill and keeps its text and visibility in step with the view model.
 * Both properties are bound with an immediate first run, so the pill takes the current values at
 * binding and does not wait for a change.
 */
#include "ui/screens/offers/OfferTimerView.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

OfferTimerView& OfferTimerView::Build(Platform::Transform& parent, const char* name, float y,
                                      Platform::UI::SpritePtr icon) {
    // The colour channels are bytes divided by 255, so 0x35, which is 53, becomes about 0.21.
    Platform::UI::Image& pill =
        UIBuilder::CreateImage(parent, name, Layout::At({0.0F, 1.0F}, {170, y}, {260, 90}),
                               Platform::Color(0x1D / 255.0F, 0x35 / 255.0F, 0x57 / 255.0F, 0.9F), 45.0F);
    // Dark and edged in white, so the timer reads over sky and walls alike.
    pill.OutlineColor = Platform::Color(1.0F, 1.0F, 1.0F, 0.85F);
    Platform::Transform& t = pill.Owner().GetTransform();
    UIBuilder::CreateIcon(t, "Icon", Layout::At({0.0F, 0.5F}, {50, 0}, {64, 64}), std::move(icon));
    // The starting text is only a placeholder; binding replaces it at once with the view model's
    // value.
    Platform::UI::Text& text = UIBuilder::CreateText(t, "Time", Layout::At({0.0F, 0.5F}, {112, 0}, {136, 80}),
                                                     "0:00", UIStyle::BODY_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(text);
    return pill.Owner().AddComponent<OfferTimerView>(text);
}

void OfferTimerView::DoBindings() {
    BindPropertyAndExecute<std::string>(ViewModel->Text,
                                        [this](const std::string& value) { _text->SetText(value); });
    // The view sits on the pill's own object, so switching that off hides the icon and the time
    // along with the background.
    BindPropertyAndExecute<bool>(ViewModel->IsActive,
                                 [this](const bool& active) { Owner().SetActive(active); });
}

}  // namespace Swishfall::UI::Views
