#pragma once

#include <functional>
#include <string>

#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::UI::ViewModels {

// Asks for the player's name. The typed text is kept here; the stored name changes only on Save.
class NamePopupViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    // The record must outlive the view model.
    NamePopupViewModel(Services::Storage& storage, std::function<void()> onClose);

    DevUtilities::MVVM::RelayCommand<> Save;
    // Starts as the stored name, or empty while that is the default one.
    std::string Name;

private:
    Services::Storage& _storage;
    std::function<void()> _onClose;
};

}  // namespace Swishfall::UI::ViewModels
