#pragma once

#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::UI::ViewModels {

// The sound and vibration switches of the in-game screen. They are the stored settings themselves, so the
// audio output and the haptics follow a toggle at once and it survives a restart.
class SettingsPanelViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    // The storage must outlive the view model.
    explicit SettingsPanelViewModel(Services::Storage& storage);
    SettingsPanelViewModel(const SettingsPanelViewModel&) = delete;
    SettingsPanelViewModel& operator=(const SettingsPanelViewModel&) = delete;

    DevUtilities::MVVM::RelayCommand<> ToggleVibro;
    DevUtilities::MVVM::RelayCommand<> ToggleAudio;
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<bool>& Audio;
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<bool>& Vibro;
};

}  // namespace Swishfall::UI::ViewModels
