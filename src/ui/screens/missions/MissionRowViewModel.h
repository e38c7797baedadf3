#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devutilities/Event.h"
#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"

namespace Swishfall::Meta::Missions {
class MissionConfig;
}

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::UI::ViewModels {

// One active mission on the missions screen: its text, progress and the one button its state calls for —
// complete for a ticket, skip for an advert when there is no ticket, or collect the reward once complete.
class MissionRowViewModel final : public DevUtilities::MVVM::IViewModel, public DevUtilities::IDisposable {
public:
    static constexpr const char* SKIP_PLACEMENT = "skip_mission";

    // The mission, the SDK and the record must outlive the view model. `onCollect` runs once the row's
    // collect animation has played.
    MissionRowViewModel(Meta::Missions::MissionConfig& config, Services::SDK& sdk, Services::Storage& storage,
                        std::function<void()> onCollect);
    ~MissionRowViewModel() override;
    MissionRowViewModel(const MissionRowViewModel&) = delete;
    MissionRowViewModel& operator=(const MissionRowViewModel&) = delete;

    // After the reward is paid.
    DevUtilities::Event<> OnCollected;

    std::string Description;
    std::int32_t RewardAmount;
    DevUtilities::Reactivity::ReactiveProperty<float> ProgressValue{0.0F};
    DevUtilities::Reactivity::ReactiveProperty<std::string> ProgressText{std::string()};
    bool IsCompleted = false;
    // Not yet collected when the screen opened.
    bool IsVisible;
    DevUtilities::Reactivity::ReactiveProperty<bool> IsCompleteButtonActive{false};
    DevUtilities::Reactivity::ReactiveProperty<bool> IsSkipButtonActive{false};
    DevUtilities::Reactivity::ReactiveProperty<bool> IsCollectButtonActive{false};
    DevUtilities::MVVM::RelayCommand<> CompleteWithTicket;
    DevUtilities::MVVM::RelayCommand<> Collect;
    DevUtilities::MVVM::RelayCommand<> Skip;
    DevUtilities::MVVM::RelayCommand<> OnCollectAnimationPlayed;

    void Dispose() override;

private:
    void UpdateState();
    void UpdateButtons();
    void OnCompleteWithTicket();
    void OnCollect();
    void OnSkip();

    Services::Storage& _storage;
    Services::SDK& _sdk;
    Meta::Missions::MissionConfig& _config;
    std::unique_ptr<DevUtilities::IDisposable> _disposable;
    std::function<void()> _onSkipSuccess;
    // The advert may end after the screen is gone: its reward still completes the mission, and reaches the
    // row only while this is alive.
    std::shared_ptr<MissionRowViewModel*> _self;
};

}  // namespace Swishfall::UI::ViewModels
