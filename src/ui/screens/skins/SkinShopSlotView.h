#pragma once

#include "devutilities/views/ViewBase.h"
#include "platform/engine/Vector.h"
#include "ui/screens/skins/SkinShopSlotViewModel.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Button;
class Image;
class Text;
class UIParticleBurst;
}  // namespace Platform::UI

namespace Swishfall::UI::Controls {
class ActiveInactiveButton;
class ActiveInactiveElement;
}  // namespace Swishfall::UI::Controls

namespace Swishfall::UI::Views {

struct SkinShopSlotParts {
    // The card: its owned look or its locked one.
    Controls::ActiveInactiveElement* Bg = nullptr;
    Platform::UI::Image* IconImage = nullptr;
    // Its sprite says whether the balance covers the price; it stays pressable either way.
    Controls::ActiveInactiveButton* PriceButton = nullptr;
    Platform::UI::Button* RvButton = nullptr;
    Platform::UI::Button* TicketButton = nullptr;
    Platform::UI::Text* CoinsButtonText = nullptr;
    // The whole card: tapping an owned skin selects it.
    Platform::UI::Button* SelectButton = nullptr;
    Platform::GameObject* SelectionFrame = nullptr;
    // Shown while the skin is tried on without being the selected one.
    Platform::GameObject* PreviewFrame = nullptr;
    // On a skin not owned.
    Platform::GameObject* LockIcon = nullptr;
    // "In use" or "owned" under an owned skin, where the buy buttons are for the others.
    Platform::UI::Text* StatusText = nullptr;
    // Stars from the card the moment the skin becomes owned.
    Platform::UI::UIParticleBurst* PurchaseBurst = nullptr;
};

// One skin on a shop grid, for any kind of skin. It does nothing of its own when its object goes: the panel
// that made it disposes it.
class SkinShopSlotView : public DevUtilities::MVVM::ViewBase<ViewModels::SkinShopSlotViewModel> {
public:
    static constexpr Platform::Vector2 SIZE{300.0F, 340.0F};

    explicit SkinShopSlotView(const SkinShopSlotParts& parts) : _parts(parts) {}

    // A slot of SIZE under `parent`, centred; its panel places it.
    static SkinShopSlotView& Build(Platform::Transform& parent);
    // The widgets of a slot on `root` (a widget of SIZE); what the derived slots build on.
    static SkinShopSlotParts BuildParts(Platform::GameObject& root);

    const SkinShopSlotParts& Parts() const { return _parts; }

protected:
    void DoBindings() override;

private:
    void ShowStatus();

    SkinShopSlotParts _parts;
    // Whether the skin was owned at the last update, so that becoming owned plays once.
    bool _wasOwned = false;
};

// The profile's slot (avatars and frames): the skin's picture always shows faintly, the full picture only
// when owned.
class ProfileShopSlotView final : public SkinShopSlotView {
public:
    ProfileShopSlotView(const SkinShopSlotParts& parts, Platform::UI::Image& transparentIconImage)
        : SkinShopSlotView(parts), _transparentIconImage(&transparentIconImage) {}

    static ProfileShopSlotView& Build(Platform::Transform& parent);

    Platform::UI::Image& TransparentIconImage() const { return *_transparentIconImage; }

protected:
    void DoBindings() override;

private:
    Platform::UI::Image* _transparentIconImage;
};

}  // namespace Swishfall::UI::Views
