#pragma once

#include <array>

#include "devutilities/views/IViewModel.h"

namespace Swishfall::UI::ViewModels {

struct WinScreenProgressStageViewModel final : DevUtilities::MVVM::IViewModel {
    WinScreenProgressStageViewModel() = default;
    WinScreenProgressStageViewModel(int number, bool isNext, bool isCompleted)
        : IsNext(isNext), IsCompleted(isCompleted), Number(number) {}

    bool IsNext = false;
    bool IsCompleted = false;
    int Number = 0;
};

// The five-stage strip towards the next bonus stage. Each window starts on the previous window's last stage,
// and the last stage of a window (numbers 5, 9, 13, ...) is the bonus stage.
class WinScreenProgressViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    static constexpr int STAGE_COUNT = 5;

    explicit WinScreenProgressViewModel(int nextLevelNumber);

    std::array<WinScreenProgressStageViewModel, STAGE_COUNT> Stages;
};

}  // namespace Swishfall::UI::ViewModels
