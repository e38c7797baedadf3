#pragma once

#include <string>

#include "devutilities/views/ViewBase.h"
#include "meta/gui/PopupViewModel.h"
#include "platform/render/Color.h"
#include "platform/ui/Sprite.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Button;
}

namespace Swishfall::UI::Views {

// A feature unlocked: its picture, a line about it, a button to go there (yes) and a close button (no).
class UnlockedPopupView : public DevUtilities::MVVM::ViewBase<PopupViewModel> {
public:
    UnlockedPopupView(Platform::UI::Button& closeButton, Platform::UI::Button& agreeButton)
        : _closeButton(&closeButton), _agreeButton(&agreeButton) {}

    Platform::UI::Button& CloseButton() const { return *_closeButton; }
    Platform::UI::Button& AgreeButton() const { return *_agreeButton; }

protected:
    struct Look {
        const char* Name;
        std::string Title;
        std::string Text;
        std::string AgreeCaption;
        Platform::UI::SpritePtr Picture;
        Platform::Color Colour;
    };

    // The popup's widgets under `parent`; returns its root and its two buttons.
    static Platform::GameObject& BuildWidgets(Platform::Transform& parent, const Look& look,
                                              Platform::UI::Button*& close, Platform::UI::Button*& agree);

    void DoBindings() override;

private:
    Platform::UI::Button* _closeButton;
    Platform::UI::Button* _agreeButton;
};

// Once, at the level that opens missions.
class MissionsUnlockedPopupView final : public UnlockedPopupView {
public:
    using UnlockedPopupView::UnlockedPopupView;
    static MissionsUnlockedPopupView& Build(Platform::Transform& parent);
};

// Once, at the level that opens the tournament.
class TournamentUnlockedPopupView final : public UnlockedPopupView {
public:
    using UnlockedPopupView::UnlockedPopupView;
    static TournamentUnlockedPopupView& Build(Platform::Transform& parent);
};

}  // namespace Swishfall::UI::Views
