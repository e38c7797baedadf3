/*
 * Picks which missions are active and tracks when the next deal is due. The active set is not held
 * here: it is read back from the flags each mission keeps in the store, while the deadline is a
 * variable of Storage. SetNewMissions leaves the deadline alone, so a caller that deals must also
 * call RestartRefreshTimer.
 */
#include "meta/missions/MissionsService.h"

#include <algorithm>

namespace Swishfall::Helpers {

MissionsService::MissionsService(Meta::Missions::MissionsList& missionsList, Services::Storage& storage,
                                 const Services::GameConfig& gameConfig, const Platform::IWallClock& clock,
                                 Platform::RandomGenerator& random)
    : _missionsList(missionsList),
      _storage(storage),
      _gameConfig(gameConfig),
      _clock(clock),
      _random(random) {}

std::vector<Meta::Missions::MissionConfig*> MissionsService::GetActiveMissions() const {
    std::vector<Meta::Missions::MissionConfig*> active;
    for (Meta::Missions::MissionConfig& mission : _missionsList.AllMissions()) {
        if (mission.IsActive()) {
            // The pointers lead into the catalogue's own vector, so changes made through them
            // reach the real missions.
            active.push_back(&mission);
        }
    }
    return active;
}

bool MissionsService::HasCompletedButNotCollectedMissions() const {
    const auto active = GetActiveMissions();
    return std::any_of(active.begin(), active.end(), [](const Meta::Missions::MissionConfig* mission) {
        return mission->IsCompleted() && !mission->IsCollected();
    });
}

bool MissionsService::IsMissionsTimerCompleted() const {
    return _clock.Now() >= _storage.MissionsRefreshDateTime.Value();
}

void MissionsService::RestartRefreshTimer() {
    _storage.MissionsRefreshDateTime.SetValue(
        _clock.Now().AddSeconds(_gameConfig.MissionsRefreshPeriodInSeconds()));
}

int MissionsService::SecondsUntilRefresh() {
    const Platform::DateTime now = _clock.Now();
    const std::int32_t period = std::max(0, _gameConfig.MissionsRefreshPeriodInSeconds());
    // With a period of 3600, a deadline 5000 seconds ahead is rewritten to 3600 from now, while
    // one 59.9 seconds ahead is kept and reads as 59.
    if (_storage.MissionsRefreshDateTime.Value() > now.AddSeconds(period)) {
        RestartRefreshTimer();
    }
    const double left = (_storage.MissionsRefreshDateTime.Value() - now).TotalSeconds();
    // RestartRefreshTimer reads the clock again, so the new deadline can lie slightly more than
    // one period after the earlier reading; the cap hides that.
    return left <= 0.0 ? 0 : static_cast<int>(std::min(left, static_cast<double>(period)));
}

void MissionsService::SetNewMissions() {
    _storage.MissionsStats.ResetAll();
    auto& missions = _missionsList.AllMissions();
    for (Meta::Missions::MissionConfig& mission : missions) {
        // SetActive does not touch the collected flag, so it has to be cleared here for a mission
        // that is drawn again.
        mission.Release();
    }
    std::vector<Meta::Missions::MissionConfig*> pool;
    for (Meta::Missions::MissionConfig& mission : missions) {
        pool.push_back(&mission);
    }
    for (int i = 0; i < ACTIVE_MISSIONS_AT_THE_SAME_TIME && !pool.empty(); ++i) {
        // The pick indexes the pool unchecked, which relies on Range leaving out its upper bound.
        const auto pick = static_cast<std::size_t>(_random.Range(0, static_cast<int>(pool.size())));
        Meta::Missions::MissionConfig* mission = pool[pick];
        // Removing the pick keeps the missions of one deal distinct.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        mission->SetNewTargetValue();
        mission->SetActive();
    }
}

}  // namespace Swishfall::Helpers
