#pragma once

#include <functional>

#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"

namespace Swishfall::UI {

// The yes/no popup: its close button answers false, its agree button true.
class PopupViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    explicit PopupViewModel(std::function<void(bool)> handleResponse) : _close(std::move(handleResponse)) {}

    DevUtilities::MVVM::ICommand<bool>& Close() { return _close; }

private:
    DevUtilities::MVVM::RelayCommand<bool> _close;
};

}  // namespace Swishfall::UI
