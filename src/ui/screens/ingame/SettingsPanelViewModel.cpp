/*
 * Wires the panel straight to the storage: a toggle writes the opposite of the stored value, and
 * the same stored property, exposed by reference, carries the change back to the view.
 */
#include "ui/screens/ingame/SettingsPanelViewModel.h"

#include "meta/record/Storage.h"
#include "meta/text/StringTable.h"

namespace Swishfall::UI::ViewModels {

SettingsPanelViewModel::SettingsPanelViewModel(Services::Storage& storage)
    : ToggleVibro([&storage] { storage.VibroEnabled.SetValue(!storage.VibroEnabled.Value()); }),
      ToggleAudio([&storage] { storage.AudioEnabled.SetValue(!storage.AudioEnabled.Value()); }),
      ToggleLanguage([&storage] {
          // Whatever is not the English code counts as Chinese, so an unknown code turns into
          // English on the first press.
          const bool english =
              storage.Language.Value() == Meta::Text::LanguageCode(Meta::Text::Language::English);
          storage.Language.SetValue(Meta::Text::LanguageCode(english ? Meta::Text::Language::Chinese
                                                                     : Meta::Text::Language::English));
      }),
      Audio(storage.AudioEnabled),
      Vibro(storage.VibroEnabled),
      Language(storage.Language) {}

}  // namespace Swishfall::UI::ViewModels
