#pragma once

#include "devutilities/views/IViewModel.h"

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::UI::ViewModels {

// One stage of the tournament ladder, as the record stood when the popup was made.
class TournamentScreenRowViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    // Stage `index` counts from 0, the first game.
    TournamentScreenRowViewModel(const Services::Storage& storage, int index);

    // The stage the player plays next: the stored game index, while the tournament is not over.
    bool IsCurrent = false;
    // A stage won (or skipped) in this tournament.
    bool IsCompleted = false;
};

}  // namespace Swishfall::UI::ViewModels
