/*
 * Picks the playground for a tournament game by index and switches it on.
 */
#include "core/match/tournament/TournamentPlaygrounds.h"

#include "core/match/game/LevelContext.h"
#include "platform/engine/GameObject.h"

namespace Swishfall::Core::Tournament {

Platform::GameObject* TournamentPlaygrounds::ActivatePlayground(int gameIndex) {
    // With no entries there is no valid index to look up below.
    if (_playgrounds.empty()) {
        return nullptr;
    }
    const int index = Game::TournamentPlaygroundIndex(gameIndex, Count());
    Platform::GameObject* playground = _playgrounds[static_cast<std::size_t>(index)].Get();
    // The handle yields null once its object is gone.
    if (playground != nullptr) {
        playground->SetActive(true);
    }
    return playground;
}

}  // namespace Swishfall::Core::Tournament
