/*
 * Declares the view of one booster's countdown pill, which ties a single text widget to the timer
 * view model.
 */
#pragma once

#include "devutilities/views/ViewBase.h"
#include "platform/ui/Sprite.h"
#include "ui/screens/offers/OfferTimerViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Text;
}

namespace Swishfall::UI::Views {

// Hidden until its booster is enabled.
class OfferTimerView final : public DevUtilities::MVVM::ViewBase<ViewModels::OfferTimerViewModel> {
public:
    explicit OfferTimerView(Platform::UI::Text& text) : _text(&text) {}

    // Only the vertical position is a parameter; the horizontal one is fixed in the builder, so
    // pills given different y values line up in one column.
    static OfferTimerView& Build(Platform::Transform& parent, const char* name, float y,
                                 Platform::UI::SpritePtr icon);

    Platform::UI::Text& Text() const { return *_text; }

protected:
    void DoBindings() override;

private:
    Platform::UI::Text* _text;
};

}  // namespace Swishfall::UI::Views
