#pragma once

#include <string>

#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::UI::ViewModels {

// The sound, vibration and language switches of the in-game screen. They are the stored settings
// themselves, so the audio output, the haptics and the texts follow a toggle at once and it survives a
// restart.
class SettingsPanelViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    // The storage must outlive the view model.
    explicit SettingsPanelViewModel(Services::Storage& storage);
    SettingsPanelViewModel(const SettingsPanelViewModel&) = delete;
    SettingsPanelViewModel& operator=(const SettingsPanelViewModel&) = delete;

    DevUtilities::MVVM::RelayCommand<> ToggleVibro;
    DevUtilities::MVVM::RelayCommand<> ToggleAudio;
    // Chinese to English and back.
    DevUtilities::MVVM::RelayCommand<> ToggleLanguage;
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<bool>& Audio;
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<bool>& Vibro;
    // The stored language code ("zh", "en").
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::string>& Language;
};

}  // namespace Swishfall::UI::ViewModels
