/*
 * Turns the stored player record into answers the game can use: the level to play and its number,
 * the state of the tournament period, and the skins each side wears. Stored numbers are clamped
 * and unknown skin ids fall back to defaults when they are read, so an odd or outdated record
 * still gives a usable result without being rewritten. IncreaseLevelIndex and
 * UpdateTournamentRefreshDateIfNeed are the methods that write. No result is kept between calls,
 * so each call works from the record's current values.
 */
#include "meta/record/StorageHelper.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Swishfall::Helpers {

namespace {

// Needs a list with at least one entry, which the SkinsConfig constructor ensures. It relies on
// Range leaving out its upper bound: with 3 skins the index must be 0, 1 or 2.
template <typename T>
const T& Draw(const std::vector<T>& skins, Platform::RandomGenerator& random) {
    return skins[static_cast<std::size_t>(random.Range(0, static_cast<int>(skins.size())))];
}

}  // namespace

StorageHelper::StorageHelper(Services::Storage& storage, const Services::GameConfig& gameConfig,
                             const Meta::Skins::SkinsConfig& skinsConfig, const Platform::IWallClock& clock,
                             Platform::RandomGenerator& random)
    : _storage(storage), _gameConfig(gameConfig), _skinsConfig(skinsConfig), _clock(clock), _random(random) {
    // With no levels, GetCurrentLevel would clamp to an upper bound of -1, below its lower bound
    // of 0, which std::clamp leaves undefined.
    if (_gameConfig.Levels().empty()) {
        throw std::invalid_argument("the level list is empty");
    }
}

int StorageHelper::GetLevelNumber() const {
    // In 64 bits: a stored index or cycle near the top of the int range must not wrap the number round.
    const std::int64_t count = static_cast<std::int64_t>(_gameConfig.Levels().size());
    const std::int64_t index = std::max(_storage.LevelIndex.Value(), 0);
    const std::int64_t cycle = std::max(_storage.CyrcleIndex.Value(), 0);
    // With 10 levels, index 3 and cycle 2 give 3 + 10 * 2 + 1 = 24. The cap comes before the cast,
    // so the narrowing to int loses nothing.
    return static_cast<int>(std::min<std::int64_t>(index + count * cycle + 1, MAX_LEVEL_NUMBER));
}

int StorageHelper::GetCycleNumber() const {
    const int cycle = std::max(_storage.CyrcleIndex.Value(), 0);
    return cycle == std::numeric_limits<int>::max() ? cycle : cycle + 1;
}

void StorageHelper::IncreaseLevelIndex() {
    const int count = static_cast<int>(_gameConfig.Levels().size());
    const int index = std::max(_storage.LevelIndex.Value(), 0);
    // With 10 levels, index 9 in cycle 2 (number 30) becomes index 0 in cycle 3 (number 31). The
    // >= also catches an index left beyond a list that shrank.
    if (index >= count - 1) {
        const int cycle = std::max(_storage.CyrcleIndex.Value(), 0);
        _storage.LevelIndex.SetValue(0);
        _storage.CyrcleIndex.SetValue(cycle == std::numeric_limits<int>::max() ? cycle : cycle + 1);
    } else {
        _storage.LevelIndex.SetValue(index + 1);
    }
}

const Core::Basketball::LevelConfig& StorageHelper::GetCurrentLevel() const {
    const auto& levels = _gameConfig.Levels();
    const int last = static_cast<int>(levels.size()) - 1;
    const int index = std::clamp(_storage.LevelIndex.Value(), 0, last);
    return levels[static_cast<std::size_t>(index)];
}

void StorageHelper::UpdateTournamentRefreshDateIfNeed() {
    const Platform::DateTime now = _clock.Now();
    // A time equal to the stored date already counts as ended. Missed periods are not made up:
    // with a period of 100 seconds and a date 250 seconds past, there is one reset and the next
    // end is 100 seconds from now.
    if (now < _storage.TournamentRefreshDate.Value()) {
        return;
    }
    _storage.TournamentRefreshDate.SetValue(now.AddSeconds(_gameConfig.TournamentRefreshPeriodInSeconds()));
    _storage.TournamentCompleted.SetValue(false);
    _storage.TournamentPurchased.SetValue(false);
    _storage.TournamentGameIndex.SetValue(0);
}

const Meta::Skins::UnitSkinConfig& StorageHelper::GetUnitSkin() const {
    const auto* skin = _skinsConfig.FindUnitSkin(_storage.UnitSkinId.Value());
    return skin != nullptr ? *skin : _skinsConfig.FirstDefaultUnitSkin();
}

const Meta::Skins::BallSkinConfig& StorageHelper::GetBallSkin() const {
    const auto* skin = _skinsConfig.FindBallSkin(_storage.BallSkinId.Value());
    return skin != nullptr ? *skin : _skinsConfig.FirstDefaultBallSkin();
}

const Meta::Skins::HatSkinConfig& StorageHelper::GetHatSkin() const {
    const auto* skin = _skinsConfig.FindHatSkin(_storage.HatSkinId.Value());
    return skin != nullptr ? *skin : _skinsConfig.FirstDefaultHatSkin();
}

const Meta::Skins::SkinConfig& StorageHelper::GetAvatarSkin() const {
    const auto* skin = _skinsConfig.FindAvatar(_storage.AvatarSkinId.Value());
    return skin != nullptr ? *skin : _skinsConfig.FirstDefaultAvatar();
}

const Meta::Skins::SkinConfig& StorageHelper::GetFrameSkin() const {
    const auto* skin = _skinsConfig.FindFrame(_storage.FrameSkinId.Value());
    return skin != nullptr ? *skin : _skinsConfig.FirstDefaultFrame();
}

void StorageHelper::SetPlayerSkins(Meta::Skins::IUnitSkinsSetter& setter) const {
    // The last argument tells the setter that this is the player's model; SetBotSkins passes
    // false.
    setter.SetSkins(GetUnitSkin(), GetBallSkin(), GetHatSkin(), true);
}

void StorageHelper::SetBotSkins(Meta::Skins::IUnitSkinsSetter& setter) {
    // Separate statements: the draw order is part of what a fixed seed reproduces.
    const auto& unit = Draw(_skinsConfig.UnitSkins(), _random);
    const auto& ball = Draw(_skinsConfig.BallSkins(), _random);
    const auto& hat = Draw(_skinsConfig.HatSkins(), _random);
    setter.SetSkins(unit, ball, hat, false);
}

}  // namespace Swishfall::Helpers
