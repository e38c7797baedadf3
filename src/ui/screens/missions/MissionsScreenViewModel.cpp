#include "ui/screens/missions/MissionsScreenViewModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/match/Timer.h"
#include "meta/missions/MissionConfig.h"
#include "meta/missions/MissionsService.h"
#include "toolkit/SDK.h"
#include "ui/controls/AdvertNotReadyToast.h"

namespace Swishfall::UI::ViewModels {

namespace {

// New missions and a new deadline; the screen, if it is still there, closes after.
void Renew(Helpers::MissionsService& missionsService) {
    missionsService.RestartRefreshTimer();
    missionsService.SetNewMissions();
}

}  // namespace

MissionsScreenViewModel::MissionsScreenViewModel(Services::Storage& storage, Services::SDK& sdk,
                                                 Helpers::MissionsService& missionsService,
                                                 std::unique_ptr<Core::Timer> timer,
                                                 std::function<void()> onClose)
    : Close([this] {
          _timer->Stop();
          // The countdown, the restart advert and the close button may all end the screen; it ends once.
          if (_closed) {
              return;
          }
          _closed = true;
          if (_onClose) {
              _onClose();
          }
      }),
      Restart([this] { OnRestart(); }),
      CoinsTicketsViewModel(std::make_shared<CoinsTicketsPanelViewModel>(storage)),
      _activeMissions(missionsService.GetActiveMissions()),
      _timer(std::move(timer)),
      _sdk(sdk),
      _missionsService(missionsService),
      _onClose(std::move(onClose)),
      _self(std::make_shared<MissionsScreenViewModel*>(this)) {
    _tick = _timer->OnClockTick.SubscribeScoped([this] { OnTimerTick(); });
    _complete = _timer->OnComplete.SubscribeScoped([this] { OnTimerComplete(); });
    for (Meta::Missions::MissionConfig* mission : _activeMissions) {
        Missions.push_back(std::make_shared<MissionRowViewModel>(
            *mission, sdk, storage, [this] { UpdateRestartPopupVisibilityAndTimer(); }));
    }
    UpdateRestartPopupVisibilityAndTimer();
}

MissionsScreenViewModel::~MissionsScreenViewModel() {
    Dispose();
}

std::string MissionsScreenViewModel::FormatLeftTime(Platform::TimeSpan left) {
    const auto total = static_cast<std::int64_t>(std::floor(std::max(0.0, left.TotalSeconds())));
    return std::to_string(total / 3600) + "h " + std::to_string(total % 3600 / 60) + "m " +
           std::to_string(total % 60) + "s";
}

void MissionsScreenViewModel::Dispose() {
    _tick.Reset();
    _complete.Reset();
    if (_timer) {
        _timer->Stop();
    }
    for (const auto& row : Missions) {
        row->Dispose();
    }
}

void MissionsScreenViewModel::UpdateRestartPopupVisibilityAndTimer() {
    if (_closed) {
        return;
    }
    const bool allCollected =
        std::all_of(_activeMissions.begin(), _activeMissions.end(),
                    [](const Meta::Missions::MissionConfig* mission) { return mission->IsCollected(); });
    ShowRestartPopup.SetValue(allCollected);
    if (allCollected) {
        _timer->Start(_missionsService.SecondsUntilRefresh());
    }
}

// The timer gives the once-a-second beat; what is left is read from the wall clock, so a clock that moves
// (or a game that runs faster than it) neither shows a wrong time nor renews before the deadline.
void MissionsScreenViewModel::OnTimerTick() {
    if (_closed) {
        return;
    }
    const int left = _missionsService.SecondsUntilRefresh();
    RestartPopupTimerText.SetValue(FormatLeftTime(Platform::TimeSpan::FromSeconds(left)));
    if (left <= 0) {
        Renew(_missionsService);
        Close.Execute();
    }
}

void MissionsScreenViewModel::OnTimerComplete() {
    if (_closed) {
        return;
    }
    if (const int left = _missionsService.SecondsUntilRefresh(); left > 0) {
        _timer->Start(left);
        return;
    }
    Renew(_missionsService);
    Close.Execute();
}

void MissionsScreenViewModel::OnRestart() {
    // Only from the restart popup: new missions must not take away rewards still to collect.
    if (_closed || !ShowRestartPopup.Value()) {
        return;
    }
    if (!_onRestartSuccess) {
        _onRestartSuccess = [service = &_missionsService,
                             self = std::weak_ptr<MissionsScreenViewModel*>(_self)] {
            Renew(*service);
            if (const auto screen = self.lock()) {
                (*screen)->Close.Execute();
            }
        };
    }
    Controls::AdvertNotReadyToast::SayIfNotReady(_sdk);
    _sdk.ShowRv(RESTART_PLACEMENT, _onRestartSuccess);
}

}  // namespace Swishfall::UI::ViewModels
