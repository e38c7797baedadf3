#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "devutilities/Event.h"
#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "platform/engine/DateTime.h"
#include "ui/screens/tournament/TournamentScreenRowViewModel.h"

namespace Swishfall::Core {
class Timer;
}

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::UI::ViewModels {

class CoinsTicketsPanelViewModel;

// The tournament's home: the ladder of five stages, the countdown to the next tournament window, the
// balances, and pay the entry, continue a paid tournament or return to the regular game. Each command stops
// the countdown before it runs its handler.
class TournamentPopupViewModel final : public DevUtilities::MVVM::IViewModel,
                                       public DevUtilities::IDisposable {
public:
    static constexpr int STAGE_COUNT = 5;

    // The timer is shared, so the countdown outlives neither the popup nor the state that started it.
    TournamentPopupViewModel(std::shared_ptr<Core::Timer> timer, const Services::Storage& storage,
                             std::shared_ptr<CoinsTicketsPanelViewModel> coinsTicketsPanelViewModel,
                             std::function<void()> continueHandler, std::function<void()> returnHandler,
                             std::function<void()> buy);
    ~TournamentPopupViewModel() override;
    TournamentPopupViewModel(const TournamentPopupViewModel&) = delete;
    TournamentPopupViewModel& operator=(const TournamentPopupViewModel&) = delete;

    // "hh:mm:ss", each part at least two digits; the hours are those within the day, whole days are not
    // shown. A negative time reads as 00:00:00.
    static std::string TimeToText(Platform::TimeSpan time);

    DevUtilities::MVVM::RelayCommand<> Continue;
    DevUtilities::MVVM::RelayCommand<> Return;
    DevUtilities::MVVM::RelayCommand<> Buy;
    std::shared_ptr<CoinsTicketsPanelViewModel> CoinsTicketsViewModel;
    std::array<std::shared_ptr<TournamentScreenRowViewModel>, STAGE_COUNT> Rows;
    bool IsPurchased = false;
    bool IsCompleted = false;
    DevUtilities::Reactivity::ReactiveProperty<std::string> TimerText{std::string()};

    // Starts the countdown again from `seconds`, for a command whose handler left the popup open (an entry
    // the balance cannot pay), so the popup never shows a stopped clock.
    void ResumeCountdown(int seconds);

    void Dispose() override;

private:
    std::function<void()> StopsCountdown(std::function<void()> handler);
    void StopTimer();
    void OnClockTick();

    std::shared_ptr<Core::Timer> _timer;
    DevUtilities::ScopedSubscription _tick;
};

}  // namespace Swishfall::UI::ViewModels
