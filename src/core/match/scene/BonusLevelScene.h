#pragma once

#include "core/match/scene/BonusLevelSceneData.h"
#include "core/match/scene/MatchPrefabs.h"

namespace Swishfall::Core::BonusLevel {
class BonusLevelPlayer;
class BonusLevelSceneContext;
}  // namespace Swishfall::Core::BonusLevel

namespace Swishfall::Core::Scenes {

struct BonusLevelScene {
    BonusLevel::BonusLevelPlayer* Player = nullptr;
    BonusLevel::BonusLevelSceneContext* Context = nullptr;
    Platform::VirtualCamera* Camera = nullptr;
};

// The shooting gallery: the duel's physics and player unit (a bonus-level player, its ball and held ball
// at the pool's size), the playground with its 3-point hoop, the higher and smaller 10-point hoop, the
// glowing x2 band and a fixed camera over the whole court. RegisterMatchPrefabs must have run on the
// current engine's registry.
BonusLevelScene BuildBonusLevelScene(Platform::Scene& scene, const DuelSceneData& duel,
                                     const BonusLevelSceneData& data);

}  // namespace Swishfall::Core::Scenes
