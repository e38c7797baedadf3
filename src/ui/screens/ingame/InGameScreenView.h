#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/ingame/InGameScreenViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

class OfferTimerView;
class PlayerPanelView;
class SettingsPanelView;

struct InGameScreenParts {
    Platform::UI::Text* ScoreText = nullptr;
    Platform::UI::Text* LevelText = nullptr;
    PlayerPanelView* EnemyPanel = nullptr;
    PlayerPanelView* PlayerPanel = nullptr;
    SettingsPanelView* SettingsPanel = nullptr;
    Platform::UI::Button* PlayerProfileButton = nullptr;
    OfferTimerView* ArmorOfferView = nullptr;
    OfferTimerView* GhostOfferView = nullptr;
    OfferTimerView* TrajectoryOfferView = nullptr;
};

class InGameScreenView final : public DevUtilities::MVVM::ViewBase<ViewModels::InGameScreenViewModel> {
public:
    explicit InGameScreenView(const InGameScreenParts& parts) : _parts(parts) {}

    static InGameScreenView& Build(Platform::Transform& parent);

    const InGameScreenParts& Parts() const { return _parts; }

    // The child views too, at once: their timers hold on to the level's offers, which may go before the
    // screen's object is destroyed at the end of the frame.
    void Dispose() override;

protected:
    void DoBindings() override;

private:
    InGameScreenParts _parts;
};

}  // namespace Swishfall::UI::Views
