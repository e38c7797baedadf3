/*
 * Owns the missions by value in one vector and lends that vector out by reference.
 */
#pragma once

#include <utility>
#include <vector>

#include "meta/missions/MissionConfig.h"

namespace Swishfall::Meta::Missions {

// The mission catalogue, in its data order.
class MissionsList {
public:
    explicit MissionsList(std::vector<MissionConfig> missions) : _missions(std::move(missions)) {}

    const std::vector<MissionConfig>& AllMissions() const { return _missions; }
    // MissionsService hands out pointers to these elements, so adding or removing missions can
    // leave those pointers dangling.
    std::vector<MissionConfig>& AllMissions() { return _missions; }

private:
    std::vector<MissionConfig> _missions;
};

}  // namespace Swishfall::Meta::Missions
