#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Swishfall::Core::Tournament {

// The duel scene's playgrounds of the tournament, one per game in game order, kept switched off until the
// game that plays on one switches it on in place.
class TournamentPlaygrounds final : public Platform::Component {
public:
    void Add(Platform::GameObject& playground) { _playgrounds.emplace_back(playground); }
    int Count() const { return static_cast<int>(_playgrounds.size()); }

    // Switches on the playground of game `gameIndex` (the last one for an index past the list, the first
    // for a negative one) and returns it; null when the scene holds none or it is gone.
    Platform::GameObject* ActivatePlayground(int gameIndex);

private:
    std::vector<Platform::GameObjectHandle> _playgrounds;
};

}  // namespace Swishfall::Core::Tournament
