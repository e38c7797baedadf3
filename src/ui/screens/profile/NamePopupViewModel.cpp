#include "ui/screens/profile/NamePopupViewModel.h"

#include "meta/record/Storage.h"
#include "ui/screens/profile/NameRule.h"

namespace Swishfall::UI::ViewModels {

NamePopupViewModel::NamePopupViewModel(Services::Storage& storage, std::function<void()> onClose)
    : Save([this] {
          NameRule::Apply(_storage, Name);
          if (_onClose) {
              _onClose();
          }
      }),
      // The default name is what an empty field saves; the field starts empty, showing its hint, rather
      // than making the player delete it first.
      Name(storage.Username.Value() == NameRule::DEFAULT_NAME ? std::string() : storage.Username.Value()),
      _storage(storage),
      _onClose(std::move(onClose)) {}

}  // namespace Swishfall::UI::ViewModels
