#include "ui/screens/ingame/SettingsPanelViewModel.h"

#include "meta/record/Storage.h"

namespace Swishfall::UI::ViewModels {

SettingsPanelViewModel::SettingsPanelViewModel(Services::Storage& storage)
    : ToggleVibro([&storage] { storage.VibroEnabled.SetValue(!storage.VibroEnabled.Value()); }),
      ToggleAudio([&storage] { storage.AudioEnabled.SetValue(!storage.AudioEnabled.Value()); }),
      Audio(storage.AudioEnabled),
      Vibro(storage.VibroEnabled) {}

}  // namespace Swishfall::UI::ViewModels
