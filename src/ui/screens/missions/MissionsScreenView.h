/*
 * Holds the widget pointers of the missions screen and the view that binds them to its view model.
 * The pointers are gathered in one struct, which the view's constructor copies and a const
 * accessor gives back.
 */
#pragma once

#include <array>

#include "devutilities/views/ViewBase.h"
#include "ui/screens/missions/MissionsScreenViewModel.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

class CoinsTicketsPanelView;
class MissionRowView;

struct MissionsScreenParts {
    // Fixes the number of row slots at three. The view model makes one row per active mission
    // without consulting this constant, so the two counts are set independently.
    static constexpr int ROW_COUNT = 3;

    Platform::UI::Button* CloseButton = nullptr;
    CoinsTicketsPanelView* CoinsTicketsPanel = nullptr;
    Platform::GameObject* RestartPopup = nullptr;
    Platform::UI::Button* RestartButton = nullptr;
    Platform::UI::Text* RestartPopupTimerText = nullptr;
    std::array<MissionRowView*, ROW_COUNT> Rows{};
};

class MissionsScreenView final : public DevUtilities::MVVM::ViewBase<ViewModels::MissionsScreenViewModel> {
public:
    explicit MissionsScreenView(const MissionsScreenParts& parts) : _parts(parts) {}

    static MissionsScreenView& Build(Platform::Transform& parent);

    const MissionsScreenParts& Parts() const { return _parts; }
    void Dispose() override;

protected:
    void DoBindings() override;

private:
    MissionsScreenParts _parts;
};

}  // namespace Swishfall::UI::Views
