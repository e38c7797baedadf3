#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "meta/levels/LevelConfig.h"
#include "meta/offers/OfferConfig.h"

namespace Swishfall::Services {

// The read-only tuning record. Values come from data; the game never changes them.
class GameConfig {
public:
    struct Values {
        float SlowMotionScale = 1.0F;              // factor of normal speed while aiming
        float ShotImpulseBaseVelocity = 0.0F;      // m/s
        float ShotImpulseAdditiveVelocity = 0.0F;  // m/s at full tension
        float ConfusionDuration = 0.0F;            // s
        std::int32_t BonusLevelDurationSeconds = 0;
        std::int32_t MissionsRefreshPeriodInSeconds = 0;
        std::int32_t TournamentRefreshPeriodInSeconds = 0;
        float MaxAngleForHoopZooming = 0.0F;  // degrees
        float PlayerInputSensitivity = 1.0F;  // factor
        float HoopDetectionDelay = 0.0F;      // s
        std::vector<Core::Offers::OfferConfig> OfferConfigs;
        std::vector<std::string> EnemyNames;
        std::vector<Core::Basketball::LevelConfig> Levels;
    };

    explicit GameConfig(Values values) : _values(std::move(values)) {}

    float SlowMotionScale() const { return _values.SlowMotionScale; }
    float ShotImpulseBaseVelocity() const { return _values.ShotImpulseBaseVelocity; }
    float ShotImpulseAdditiveVelocity() const { return _values.ShotImpulseAdditiveVelocity; }
    float ConfusionDuration() const { return _values.ConfusionDuration; }
    std::int32_t BonusLevelDurationSeconds() const { return _values.BonusLevelDurationSeconds; }
    std::int32_t MissionsRefreshPeriodInSeconds() const { return _values.MissionsRefreshPeriodInSeconds; }
    std::int32_t TournamentRefreshPeriodInSeconds() const { return _values.TournamentRefreshPeriodInSeconds; }
    float MaxAngleForHoopZooming() const { return _values.MaxAngleForHoopZooming; }
    float PlayerInputSensitivity() const { return _values.PlayerInputSensitivity; }
    float HoopDetectionDelay() const { return _values.HoopDetectionDelay; }
    const std::vector<Core::Offers::OfferConfig>& OfferConfigs() const { return _values.OfferConfigs; }
    const std::vector<std::string>& EnemyNamesList() const { return _values.EnemyNames; }
    const std::vector<Core::Basketball::LevelConfig>& Levels() const { return _values.Levels; }

    // The first entry of that type in list order, or nullptr; the loaded data has one for every type.
    const Core::Offers::OfferConfig* FindOfferConfig(Core::Offers::OfferType type) const;

private:
    Values _values;
};

}  // namespace Swishfall::Services
