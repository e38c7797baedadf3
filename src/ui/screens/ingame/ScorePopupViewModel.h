#pragma once

#include <functional>
#include <string>

#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"

namespace Swishfall::Core::Game {
struct LevelContext;
}

namespace Swishfall::UI::ViewModels {

// The mid-duel score card: both counts and both names as they were when it opened.
class ScorePopupViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    ScorePopupViewModel(const Core::Game::LevelContext& levelContext, std::function<void()> onClose);

    int PlayerBalls;
    int EnemyBalls;
    std::string PlayerName;
    std::string EnemyName;
    DevUtilities::MVVM::RelayCommand<> Close;
};

}  // namespace Swishfall::UI::ViewModels
