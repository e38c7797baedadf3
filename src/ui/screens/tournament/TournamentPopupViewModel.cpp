/*
 * Drives the tournament popup's countdown text and wraps its three commands so that each stops the
 * clock before its handler runs. Timer ticks reach TimerText through a scoped subscription, which
 * StopTimer drops and ResumeCountdown makes anew. The purchase flags are read from storage once,
 * at construction.
 */
#include "ui/screens/tournament/TournamentPopupViewModel.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/match/Timer.h"
#include "meta/record/Storage.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"

namespace Swishfall::UI::ViewModels {

TournamentPopupViewModel::TournamentPopupViewModel(
    std::shared_ptr<Core::Timer> timer, const Services::Storage& storage,
    std::shared_ptr<CoinsTicketsPanelViewModel> coinsTicketsPanelViewModel,
    std::function<void()> continueHandler, std::function<void()> returnHandler, std::function<void()> buy)
    : Continue(StopsCountdown(std::move(continueHandler))),
      Return(StopsCountdown(std::move(returnHandler))),
      Buy(StopsCountdown(std::move(buy))),
      CoinsTicketsViewModel(std::move(coinsTicketsPanelViewModel)),
      IsPurchased(storage.TournamentPurchased.Value()),
      IsCompleted(storage.TournamentCompleted.Value()),
      _timer(std::move(timer)) {
    for (int i = 0; i < STAGE_COUNT; ++i) {
        Rows[static_cast<std::size_t>(i)] = std::make_shared<TournamentScreenRowViewModel>(storage, i);
    }
    if (_timer) {
        _tick = _timer->OnClockTick.SubscribeScoped([this] { OnClockTick(); });
        // Fills in the text now instead of leaving it empty until the first tick.
        OnClockTick();
    }
}

TournamentPopupViewModel::~TournamentPopupViewModel() {
    StopTimer();
}

// Parts of a second are dropped. For example, 93784 seconds is 1 day, 2 hours, 3 minutes and 4
// seconds, and reads 02:03:04.
std::string TournamentPopupViewModel::TimeToText(Platform::TimeSpan time) {
    const std::int64_t total = time.Ticks > 0 ? time.Ticks / Platform::TimeSpan::TICKS_PER_SECOND : 0;
    const auto hours = static_cast<int>((total / 3600) % 24);
    const auto minutes = static_cast<int>((total / 60) % 60);
    const auto seconds = static_cast<int>(total % 60);
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", hours, minutes, seconds);
    return text.data();
}

std::function<void()> TournamentPopupViewModel::StopsCountdown(std::function<void()> handler) {
    // The timer is stopped first because this view model may no longer exist once the handler
    // returns.
    return [this, handler = std::move(handler)] {
        StopTimer();
        if (handler) {
            // A copy: the handler may destroy the popup that owns this view model.
            auto run = handler;
            // Nothing captured may be used after this call.
            run();
        }
    };
}

void TournamentPopupViewModel::ResumeCountdown(int seconds) {
    if (!_timer) {
        return;
    }
    // StopTimer dropped the old subscription, so restarting the timer alone would leave the text
    // frozen.
    _tick = _timer->OnClockTick.SubscribeScoped([this] { OnClockTick(); });
    _timer->Start(seconds);
}

// Can be called repeatedly: commands, Dispose and the destructor all come here. The timer is
// shared, so stopping it stops it for its other holders too.
void TournamentPopupViewModel::StopTimer() {
    _tick.Reset();
    if (_timer) {
        _timer->Stop();
    }
}

// Reached only when a timer exists, since both subscriptions are made behind that check.
void TournamentPopupViewModel::OnClockTick() {
    TimerText.SetValue(TimeToText(_timer->LeftTime()));
}

// The panel's view model goes with the panel's own view.
void TournamentPopupViewModel::Dispose() {
    StopTimer();
}

}  // namespace Swishfall::UI::ViewModels
