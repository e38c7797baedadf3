#pragma once

#include <filesystem>

#include "core/match/scene/MatchSceneData.h"

namespace Swishfall::Core::Scenes {

// The bonus level's scene (assets/scenes/bonus_level.json): a playground whose hoop is the 3-point one, the
// 10-point hoop, the x2 zone, the fixed camera and the size of the ball pool. The unit and its ball are the
// duel's.
struct BonusLevelSceneData {
    static constexpr const char* FILE = "scenes/bonus_level.json";

    PlaygroundData Playground;
    HoopData X10Hoop;
    Platform::Vector2 X2Position;
    Platform::Vector2 X2Size{1.0F, 1.0F};
    float X2Angle = 0.0F;
    Platform::Color X2Color;
    int CachedBallsCount = 6;
    Platform::Vector2 CameraPosition;
    float CameraSize = 9.0F;

    // Throws Platform::DataError naming the file and the field.
    static BonusLevelSceneData Read(const Platform::DataNode& node);
};

// Throws Platform::DataError naming the file and the field of the first problem.
BonusLevelSceneData LoadBonusLevelSceneData(const std::filesystem::path& assetsDirectory);

}  // namespace Swishfall::Core::Scenes
