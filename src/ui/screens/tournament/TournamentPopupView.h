#pragma once

#include <array>

#include "devutilities/views/ViewBase.h"
#include "ui/screens/tournament/TournamentPopupViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

class CoinsTicketsPanelView;
class TournamentScreenRowView;

struct TournamentPopupParts {
    Platform::UI::Button* ContinueButton = nullptr;
    Platform::UI::Button* BuyButton = nullptr;
    Platform::UI::Button* ReturnButton = nullptr;
    CoinsTicketsPanelView* CoinsTickets = nullptr;
    // In stage order, the first game first.
    std::array<TournamentScreenRowView*, ViewModels::TournamentPopupViewModel::STAGE_COUNT> Rows{};
    Platform::UI::Text* TimerText = nullptr;
};

// The tournament's home popup over the idle playground: the ladder, climbing from the first game at the
// bottom to the final at the top, the countdown, the balances and the entry, continue and return buttons.
// The rows and the panel are views of their own, disposed with their objects.
class TournamentPopupView final : public DevUtilities::MVVM::ViewBase<ViewModels::TournamentPopupViewModel> {
public:
    explicit TournamentPopupView(const TournamentPopupParts& parts) : _parts(parts) {}

    static TournamentPopupView& Build(Platform::Transform& parent);

    const TournamentPopupParts& Parts() const { return _parts; }

protected:
    void DoBindings() override;

private:
    TournamentPopupParts _parts;
};

}  // namespace Swishfall::UI::Views
