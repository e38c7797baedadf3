#include "ui/screens/endgame/WinScreenProgressViewModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Swishfall::UI::ViewModels {

WinScreenProgressViewModel::WinScreenProgressViewModel(int nextLevelNumber) {
    // In 64 bits, and the strip kept below the top of the int range: a level number near it must not
    // make a stage number wrap round.
    const std::int64_t n = nextLevelNumber;
    const std::int64_t r = n % 4;
    std::int64_t first = 0;
    if (r == 1) {
        first = n - 4;
    } else if (r == 0) {
        first = n - 3;
    } else {
        first = n - r + 1;
    }
    first = std::clamp<std::int64_t>(first, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max() - (STAGE_COUNT - 1));
    for (int i = 0; i < STAGE_COUNT; ++i) {
        const int number = static_cast<int>(first + i);
        Stages[static_cast<std::size_t>(i)] =
            WinScreenProgressStageViewModel(number, number == n, number < n);
    }
}

}  // namespace Swishfall::UI::ViewModels
