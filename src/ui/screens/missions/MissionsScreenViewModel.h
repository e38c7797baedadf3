#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "platform/engine/DateTime.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"
#include "ui/screens/missions/MissionRowViewModel.h"

namespace Swishfall::Core {
class Timer;
}

namespace Swishfall::Helpers {
class MissionsService;
}

namespace Swishfall::Meta::Missions {
class MissionConfig;
}

namespace Swishfall::UI::ViewModels {

// The active missions, one row each, and once every reward is collected the restart popup: a countdown to
// the next deal, which renews the missions when it runs out, or at once for a rewarded advert.
class MissionsScreenViewModel final : public DevUtilities::MVVM::IViewModel,
                                      public DevUtilities::IDisposable {
public:
    static constexpr const char* RESTART_PLACEMENT = "missions_restart_button";

    // The record, the SDK and the missions service must outlive the view model; the timer is its own and
    // not started.
    MissionsScreenViewModel(Services::Storage& storage, Services::SDK& sdk,
                            Helpers::MissionsService& missionsService, std::unique_ptr<Core::Timer> timer,
                            std::function<void()> onClose);
    ~MissionsScreenViewModel() override;
    MissionsScreenViewModel(const MissionsScreenViewModel&) = delete;
    MissionsScreenViewModel& operator=(const MissionsScreenViewModel&) = delete;

    // "{0}h {1}m {2}s" without leading zeros; whole hours past a day stay in the hours.
    static std::string FormatLeftTime(Platform::TimeSpan left);

    DevUtilities::MVVM::RelayCommand<> Close;
    DevUtilities::MVVM::RelayCommand<> Restart;
    std::shared_ptr<CoinsTicketsPanelViewModel> CoinsTicketsViewModel;
    // In the order the missions service gives the active missions.
    std::vector<std::shared_ptr<MissionRowViewModel>> Missions;
    DevUtilities::Reactivity::ReactiveProperty<bool> ShowRestartPopup{false};
    DevUtilities::Reactivity::ReactiveProperty<std::string> RestartPopupTimerText{std::string()};

    void Dispose() override;

private:
    void UpdateRestartPopupVisibilityAndTimer();
    void OnTimerTick();
    void OnTimerComplete();
    void OnRestart();

    std::vector<Meta::Missions::MissionConfig*> _activeMissions;
    std::unique_ptr<Core::Timer> _timer;
    Services::SDK& _sdk;
    Helpers::MissionsService& _missionsService;
    std::function<void()> _onClose;
    std::function<void()> _onRestartSuccess;
    DevUtilities::ScopedSubscription _tick;
    DevUtilities::ScopedSubscription _complete;
    bool _closed = false;
    // What the restart advert's reward reaches, which may come after the screen is gone.
    std::shared_ptr<MissionsScreenViewModel*> _self;
};

}  // namespace Swishfall::UI::ViewModels
