#pragma once

#include <limits>

#include "meta/config/GameConfig.h"
#include "meta/record/Storage.h"
#include "meta/skins/IUnitSkinsSetter.h"
#include "meta/skins/SkinsConfig.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Random.h"

namespace Swishfall::Helpers {

// The rules that combine the player record with the tuning and the skins catalogue.
class StorageHelper {
public:
    StorageHelper(Services::Storage& storage, const Services::GameConfig& gameConfig,
                  const Meta::Skins::SkinsConfig& skinsConfig, const Platform::IWallClock& clock,
                  Platform::RandomGenerator& random);

    // The largest level number: a record whose index and cycle would count past it shows this one.
    static constexpr int MAX_LEVEL_NUMBER = std::numeric_limits<int>::max();

    // 1-based: the level index plus the level count times the cycle index, plus 1, at most
    // MAX_LEVEL_NUMBER. A negative stored index or cycle counts as 0.
    int GetLevelNumber() const;
    // 1-based: the cycle index plus 1, at most the top of the int range; a negative stored cycle counts as 0.
    int GetCycleNumber() const;
    // Next level; past the last one, back to the first in a new cycle. The level number grows by exactly 1
    // until it reaches MAX_LEVEL_NUMBER. A negative stored index advances from the first level (the one it
    // plays); the cycle stops at the top of the int range and never wraps round.
    void IncreaseLevelIndex();
    // The level to play. A stored index outside the list (the list shrank in an update) plays the last
    // level, which the next advance treats as the end of the cycle.
    const Core::Basketball::LevelConfig& GetCurrentLevel() const;

    // When the tournament period has ended: a new period from now, its flags cleared and its round back to
    // the first, so a new tournament does not resume at the final of an old one.
    void UpdateTournamentRefreshDateIfNeed();

    // The first catalogue entry with the stored id; an id the catalogue does not know (it changed in an
    // update) resolves to the first skin of that kind owned from the start. The stored id is left as it is.
    const Meta::Skins::UnitSkinConfig& GetUnitSkin() const;
    const Meta::Skins::BallSkinConfig& GetBallSkin() const;
    const Meta::Skins::HatSkinConfig& GetHatSkin() const;
    const Meta::Skins::SkinConfig& GetAvatarSkin() const;
    const Meta::Skins::SkinConfig& GetFrameSkin() const;

    void SetPlayerSkins(Meta::Skins::IUnitSkinsSetter& setter) const;
    // Unit, ball and hat, drawn in that order from the whole catalogue lists, owned or not.
    void SetBotSkins(Meta::Skins::IUnitSkinsSetter& setter);

private:
    Services::Storage& _storage;
    const Services::GameConfig& _gameConfig;
    const Meta::Skins::SkinsConfig& _skinsConfig;
    const Platform::IWallClock& _clock;
    Platform::RandomGenerator& _random;
};

}  // namespace Swishfall::Helpers
