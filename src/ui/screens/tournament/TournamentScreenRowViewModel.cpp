/*
 * Sorts a ladder row into won, next or still to come, once at construction: with stored game index
 * 2, rows 0 and 1 are won.
 */
#include "ui/screens/tournament/TournamentScreenRowViewModel.h"

#include "meta/record/Storage.h"

namespace Swishfall::UI::ViewModels {

TournamentScreenRowViewModel::TournamentScreenRowViewModel(const Services::Storage& storage, int index) {
    const int gameIndex = storage.TournamentGameIndex.Value();
    IsCurrent = !storage.TournamentCompleted.Value() && index == gameIndex;
    IsCompleted = index < gameIndex;
}

}  // namespace Swishfall::UI::ViewModels
