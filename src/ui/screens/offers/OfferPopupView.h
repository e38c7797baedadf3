/*
 * Declares the view of the booster offer popup and the bundle of widget pointers it works on. The
 * binding step dereferences each pointer without a null check, so the whole bundle must be filled
 * before the view is bound.
 */
#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/offers/OfferPopupViewModel.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Button;
class Image;
class Text;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

struct OfferPopupParts {
    Platform::UI::Button* SkipButton = nullptr;
    Platform::UI::Button* TakeButton = nullptr;
    Platform::UI::Text* TitleText = nullptr;
    Platform::UI::Text* DescriptionText = nullptr;
    Platform::UI::Image* Image = nullptr;
    Platform::GameObject* RvIcon = nullptr;
    Platform::GameObject* TicketIcon = nullptr;
};

class OfferPopupView final : public DevUtilities::MVVM::ViewBase<ViewModels::OfferPopupViewModel> {
public:
    // The parts are copied, so the caller's struct may be a local, as it is in Build.
    explicit OfferPopupView(const OfferPopupParts& parts) : _parts(parts) {}

    static OfferPopupView& Build(Platform::Transform& parent);

    const OfferPopupParts& Parts() const { return _parts; }

protected:
    void DoBindings() override;

private:
    OfferPopupParts _parts;
};

}  // namespace Swishfall::UI::Views
