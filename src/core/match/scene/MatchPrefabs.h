#pragma once

#include <filesystem>
#include <functional>

#include "core/match/scene/MatchSceneData.h"

namespace Platform {
class GameObject;
class PhysicsWorld;
class PrefabRegistry;
class Scene;
class Transform;
class VirtualCamera;
}  // namespace Platform

namespace Swishfall::Core::Basketball {
class Ball;
class Unit;
class UnitSkinsSetter;
struct PlayerParts;
struct UnitParts;
}  // namespace Swishfall::Core::Basketball

namespace Swishfall::Core::Scenes {

enum class UnitSide { Player, Bot };

struct MatchPrefabNames {
    static constexpr const char* PLAYER_BALL = "match/ball_player";
    static constexpr const char* BOT_BALL = "match/ball_bot";
    // A playground is "playground/<name>" (LevelConfig::PlaygroundPrefab()).
};

// Adds the unit component to the unit's object. The player's side gets the player's parts too (nullptr for
// the bot's side); the default makes a Player or a Bot. Other scenes pass their own unit kind.
using UnitFactory =
    std::function<Basketball::Unit&(Platform::GameObject& unitObject, const Basketball::UnitParts& unitParts,
                                    const Basketball::PlayerParts* playerParts)>;

struct BuiltUnit {
    Platform::GameObject* Object = nullptr;
    Basketball::Unit* Unit = nullptr;
    Basketball::Ball* Ball = nullptr;
    Basketball::UnitSkinsSetter* Skins = nullptr;
};

// The duel scene's physics settings: gravity, bounce threshold and the layer matrix.
void ApplyPhysicsSettings(Platform::PhysicsWorld& world, const DuelSceneData& data);

// A ball of `side`, as the prefab of that side builds it.
Platform::GameObject& BuildBall(Platform::Scene& scene, Platform::Transform* parent, const BallData& data,
                                UnitSide side);

// A unit of `side` standing at its data position, with its ball (a root object of its own, made by the
// ball prefab of that side, so RegisterMatchPrefabs must have run on the current engine's registry).
BuiltUnit BuildUnit(Platform::Scene& scene, const DuelSceneData& data, UnitSide side,
                    const UnitFactory& makeUnit = {});

// A playground: floor, walls, ceiling, obstacles, the hoop with its net and zoom camera, the booster pickup,
// the decor and its bounds, which bring back units and balls that leave it. Its solid parts are on the
// playground layer, its fences on the fence layer.
Platform::GameObject& BuildPlayground(Platform::Scene& scene, Platform::Transform* parent,
                                      const PlaygroundData& data);

// One hoop as a playground builds it (ring, board, pole down to `floorY`, net, goal volume, confetti and
// zoom camera), under `parent`.
Platform::GameObject& BuildPlaygroundHoop(Platform::GameObject& parent, const HoopData& data, float floorY);

// Registers the two balls and "playground/<name>" for every playground of the data; the builders keep a
// copy of the data. Throws std::logic_error for a name registered before.
void RegisterMatchPrefabs(Platform::PrefabRegistry& registry, const MatchSceneData& data);
// Loads the data from the assets directory first (Platform::DataError for bad data) and returns it.
MatchSceneData RegisterMatchPrefabs(Platform::PrefabRegistry& registry,
                                    const std::filesystem::path& assetsDirectory);

struct DuelScene {
    BuiltUnit Player;
    BuiltUnit Bot;
    Platform::VirtualCamera* FollowCamera = nullptr;
};

// The duel scene without its playground: physics settings, the player's and the bot's units with their
// balls, and the follow camera (the scene's only virtual camera, so a lookup by type finds it; the hoop's
// zoom camera comes with the playground later).
DuelScene BuildDuelScene(Platform::Scene& scene, const DuelSceneData& data);

}  // namespace Swishfall::Core::Scenes
