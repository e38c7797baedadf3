#include "ui/screens/endgame/WinScreenProgressViewModel.h"

namespace Swishfall::UI::ViewModels {

WinScreenProgressViewModel::WinScreenProgressViewModel(int nextLevelNumber) {
    const int n = nextLevelNumber;
    const int r = n % 4;
    int first = 0;
    if (r == 1) {
        first = n - 4;
    } else if (r == 0) {
        first = n - 3;
    } else {
        first = n - r + 1;
    }
    for (int i = 0; i < STAGE_COUNT; ++i) {
        const int number = first + i;
        Stages[static_cast<std::size_t>(i)] =
            WinScreenProgressStageViewModel(number, number == n, number < n);
    }
}

}  // namespace Swishfall::UI::ViewModels
