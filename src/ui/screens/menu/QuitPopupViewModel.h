#pragma once

#include <functional>
#include <utility>

#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"

namespace Swishfall::UI::ViewModels {

// Asks whether to leave the game: yes quits, no closes the question.
class QuitPopupViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    QuitPopupViewModel(std::function<void()> onQuit, std::function<void()> onStay)
        : Quit(std::move(onQuit)), Stay(std::move(onStay)) {}

    DevUtilities::MVVM::RelayCommand<> Quit;
    DevUtilities::MVVM::RelayCommand<> Stay;
};

}  // namespace Swishfall::UI::ViewModels
