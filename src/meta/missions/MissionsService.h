#pragma once

#include <vector>

#include "meta/config/GameConfig.h"
#include "meta/missions/MissionsList.h"
#include "meta/record/Storage.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Random.h"

namespace Swishfall::Helpers {

// Deals the three active missions and keeps their refresh deadline.
class MissionsService {
public:
    static constexpr int ACTIVE_MISSIONS_AT_THE_SAME_TIME = 3;

    MissionsService(Meta::Missions::MissionsList& missionsList, Services::Storage& storage,
                    const Services::GameConfig& gameConfig, const Platform::IWallClock& clock,
                    Platform::RandomGenerator& random);

    // The active missions in catalogue order.
    std::vector<Meta::Missions::MissionConfig*> GetActiveMissions() const;
    bool HasCompletedButNotCollectedMissions() const;
    // Now is at or after the stored deadline; a deadline never written counts as passed.
    bool IsMissionsTimerCompleted() const;
    void RestartRefreshTimer();
    // Whole seconds from now to the deadline, truncated toward zero; 0 once it has passed. A deadline more
    // than one period ahead (the clock was set back since it was written) is first moved to one period from
    // now, so a wrong clock cannot hold the missions for longer than that.
    int SecondsUntilRefresh();
    // Restarts the counters, releases every mission and activates three distinct ones with fresh targets
    // (all of them when the catalogue holds fewer).
    void SetNewMissions();

private:
    Meta::Missions::MissionsList& _missionsList;
    Services::Storage& _storage;
    const Services::GameConfig& _gameConfig;
    const Platform::IWallClock& _clock;
    Platform::RandomGenerator& _random;
};

}  // namespace Swishfall::Helpers
