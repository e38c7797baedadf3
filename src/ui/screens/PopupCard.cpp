#include "ui/screens/PopupCard.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITweens.h"

namespace Swishfall::UI::Views {

namespace {
constexpr float APPEAR_SECONDS = 0.25F;
constexpr float APPEAR_FROM_SCALE = 0.8F;
// The width kept free at each end of the title row, where popups put their close button.
constexpr float TITLE_CORNER = 200.0F;
}  // namespace

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

PopupCard PopupCard::Build(Platform::Transform& parent, const std::string& name, const std::string& title,
                           Platform::Vector2 size) {
    PopupCard popup;
    popup.Root = &UIBuilder::CreateWidget(parent, name, Layout::Fill());
    Platform::Transform& t = popup.Root->GetTransform();
    // The backdrop takes presses, so nothing under the popup reacts while it is open.
    Platform::UI::Image& dim = UIBuilder::CreateImage(t, "Dim", Layout::Fill(), UIStyle::DIM);
    Platform::UI::Image& card =
        UIBuilder::CreateImage(t, "Card", Layout::Centre(size), Platform::Color::White(), 40.0F);
    popup.Card = &card.Owner().GetTransform();
    // The card scales in with a slight overshoot over a fading-in dim; real time, as popups pause the game.
    const float dimAlpha = dim.GetColor().a;
    dim.SetColor(dim.GetColor().WithAlpha(0.0F));
    Platform::UI::UITweens::DOFade(dim, dimAlpha, APPEAR_SECONDS).SetUpdate(true);
    popup.Card->SetLocalScale({APPEAR_FROM_SCALE, APPEAR_FROM_SCALE, 1.0F});
    Platform::Tweening::Tweens::DOScale(*popup.Card, 1.0F, APPEAR_SECONDS)
        .SetEase(Platform::Tweening::Ease::OutBack)
        .SetUpdate(true)
        .SetLink(card.Owner());
    // Clear of a close button in either top corner; a long title shrinks on one line rather than wrap.
    popup.Title = &UIBuilder::CreateText(*popup.Card, "Title",
                                         Layout::At({0.5F, 1.0F}, {0, -90}, {size.x - 2 * TITLE_CORNER, 110}),
                                         title, UIStyle::TITLE_SIZE);
    popup.Title->Wrap = false;
    popup.Title->BestFit = true;
    popup.Title->MinFontSize = UIStyle::MIN_TEXT_SIZE;
    return popup;
}

void PopupCard::KeepCaptionClearOfIcon(Platform::UI::Button& button, float inset) {
    Platform::Transform* label = button.Owner().GetTransform().Find("Label");
    auto* rect = label != nullptr ? label->Owner().GetComponent<Platform::UI::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    rect->AnchoredPosition.x += inset * 0.5F;
    rect->SizeDelta.x -= inset;
}

Platform::UI::Button& PopupCard::AddButton(const std::string& name, Platform::Vector2 position,
                                           Platform::Vector2 size, const std::string& caption,
                                           bool primary) const {
    return UIBuilder::CreateButton(*Card, name, Layout::Centre(size, position),
                                   primary ? UIStyle::PRIMARY : UIStyle::SECONDARY, caption);
}

}  // namespace Swishfall::UI::Views
