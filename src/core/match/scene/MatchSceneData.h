#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/match/scene/TutorialSceneData.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Services {
class GameConfig;
}

namespace Swishfall::Core::Scenes {

// The scene data of the match: the duel scene's units, balls, camera and layer matrix
// (assets/scenes/duel.json) and the playgrounds (assets/playgrounds/<name>.json). Lengths are metres,
// angles degrees, positions (x, y) in the z = 0 plane with the floor's top at y = 0 by convention.

struct SurfaceData {
    float Bounciness = 0.5F;
    float Friction = 0.5F;
};

struct BallData {
    float Radius = 0.22F;
    // 1, so that the preview (which starts its copy at the force as a velocity) matches the real throw
    // (which applies the force as an impulse).
    float Mass = 1.0F;
    float Drag = 0.0F;
    float AngularDrag = 0.05F;
    SurfaceData Surface;
    Platform::Color Color;
    Platform::Color SeamColor;
    Platform::Color GhostColor;
    float GhostAlpha = 0.45F;
};

struct UnitData {
    // The root body's origin (its centre of mass) sits RootAboveBottom above the bottom of the body's
    // capsule: a low centre of mass makes the ragdoll right itself like a roly-poly toy, and a teleport to a
    // ball lying on the floor puts the unit down on its feet rather than into the floor.
    float BodyRadius = 0.36F;
    float BodyHeight = 1.3F;
    float RootAboveBottom = 0.1F;
    // How far below the body the balancer's ground probe reaches, so that a unit standing on the ground is
    // found however exactly it rests.
    float ProbeReach = 0.1F;
    float Mass = 3.0F;
    float AngularDrag = 1.0F;
    SurfaceData Surface;
    // The collision shape is one capsule of the body's radius from the feet to the top of the head.
    float HeadRadius = 0.3F;
    // Above the root.
    float HeadHeight = 1.45F;
    float EyeSpacing = 0.13F;
    // Above the head's centre.
    float EyeHeight = 0.05F;
    float EyeSize = 0.16F;
    float EyeAngle = 0.0F;
    Platform::Vector2 Shoulder{0.3F, 0.95F};
    float ArmLength = 0.55F;
    float ArmRadius = 0.08F;
    float ArmMass = 0.3F;
    Platform::Vector3 ArmBaseRotation;
    Platform::Vector3 ArmAdditiveRotation;
    float BallRotationAngle = 35.0F;
    float ArmTwistLow = -60.0F;
    float ArmTwistHigh = 60.0F;
    // The pivot the held-ball marker circles, relative to the root.
    Platform::Vector2 BallHolder{0.0F, 0.95F};
    float MarkerRadius = 0.62F;
    float PointerMinSize = 0.6F;
    float PointerMaxSize = 1.8F;
    float PointerWidth = 0.32F;
    float PointerGap = 0.45F;
    int TrajectoryPoints = 60;
    float TrajectoryInterval = 0.02F;
    float TrajectoryWidth = 0.07F;
    float TrajectoryEndAlpha = 0.1F;
    float ShieldRadius = 1.05F;
};

struct SideData {
    // Of the root, which stands RootAboveBottom above the floor when the unit is on its feet.
    Platform::Vector2 Position;
    Platform::Color Color;
    Platform::Color Outline;
};

struct CameraData {
    int Priority = 5;
    float OrthographicSize = 9.0F;
    Platform::Vector2 Offset;
    // How far, per axis, the view moves towards what it follows (1: all the way).
    Platform::Vector2 FollowWeight{1.0F, 1.0F};
};

struct LayerPair {
    int A = 0;
    int B = 0;
};

struct DuelSceneData {
    Platform::Vector3 Gravity{0.0F, -9.81F, 0.0F};
    float BounceThreshold = 0.5F;
    // Every other pair of layers collides, apart from the isolated layers, which meet nothing at all.
    std::vector<LayerPair> IgnoredCollisions;
    std::vector<int> IsolatedLayers;
    BallData Ball;
    UnitData Unit;
    SideData Player;
    SideData Bot;
    CameraData Camera;
    // The playground of each tournament game, in game order, by playground name; the scene holds them
    // switched off until a game switches its own on.
    std::vector<std::string> TournamentPlaygrounds;

    // Throws Platform::DataError naming the file and the field.
    static DuelSceneData Read(const Platform::DataNode& node);
};

struct PartData {
    enum class Shape { Box, Circle };
    Shape What = Shape::Box;
    Platform::Vector2 Position;
    Platform::Vector2 Size{1.0F, 1.0F};
    float Radius = 0.5F;
    float Angle = 0.0F;
    int Layer = 14;
    SurfaceData Surface;
    // None: an invisible collider.
    std::optional<Platform::Color> Color;
    float CornerRadius = 0.0F;
    float Alpha = 1.0F;
};

struct DecorData {
    Platform::ShapeKind Kind = Platform::ShapeKind::Box;
    Platform::Vector2 Position;
    Platform::Vector2 Size{1.0F, 1.0F};
    float Angle = 0.0F;
    float CornerRadius = 0.0F;
    std::vector<Platform::Vector2> Points;
    Platform::Color Color;
    std::optional<Platform::Color> Outline;
    int SortingOrder = -50;
    float Alpha = 1.0F;
};

struct HoopData {
    // The ring's centre.
    Platform::Vector2 Position;
    // +1: the board stands right of the ring, -1: left.
    int BoardSide = 1;
    float RingRadius = 0.45F;
    float RimRadius = 0.05F;
    Platform::Vector2 BoardSize{0.1F, 1.25F};
    float BoardGap = 0.12F;
    float NetLength = 0.75F;
    float NetBottomWidth = 0.55F;
    // Strings round the ring.
    int NetColumns = 10;
    int NetRows = 5;
    float ZoomSize = 4.5F;
    Platform::Vector2 ZoomOffset{0.0F, -1.0F};
    SurfaceData Surface;
    Platform::Color RingColor;
    Platform::Color BoardColor;
    Platform::Color PoleColor;

    // Throws Platform::DataError naming the file and the field.
    static HoopData Read(const Platform::DataNode& node);
};

struct PlaygroundData {
    std::string Name;
    float Left = -5.0F;
    float Right = 5.0F;
    float Floor = 0.0F;
    float Ceiling = 16.0F;
    float WallThickness = 1.0F;
    float CourtDepth = 4.0F;
    // What the camera may show: by default the court with its walls, floor and ceiling.
    Platform::Vector2 ViewMin{-6.0F, -4.0F};
    Platform::Vector2 ViewMax{6.0F, 17.0F};
    SurfaceData FloorSurface;
    SurfaceData WallSurface;
    Platform::Color FloorColor;
    Platform::Color WallColor;
    std::optional<Platform::Color> CeilingColor;
    std::vector<PartData> Obstacles;
    HoopData Hoop;
    Platform::Vector2 BoosterPosition;
    float BoosterRadius = 0.45F;
    std::vector<DecorData> Decor;

    static PlaygroundData Read(const Platform::DataNode& node, std::string name);
};

struct MatchSceneData {
    static constexpr const char* DUEL_FILE = "scenes/duel.json";
    static constexpr const char* PLAYGROUNDS_DIRECTORY = "playgrounds";

    DuelSceneData Duel;
    // One per file, in file-name order, named after the file.
    std::vector<PlaygroundData> Playgrounds;
    TutorialSceneData Tutorial;

    const PlaygroundData* FindPlayground(std::string_view name) const;
};

// Reads every match data file under the assets directory. Throws Platform::DataError naming the file and
// the field of the first problem, also when there is no playground at all.
MatchSceneData LoadMatchSceneData(const std::filesystem::path& assetsDirectory);

// Every level, and every tournament game of the duel scene, names a playground that exists. Throws
// Platform::DataError naming levels.json and the level, or the duel scene's file and the game.
void CheckLevelPlaygrounds(const Services::GameConfig& gameConfig, const MatchSceneData& data);

}  // namespace Swishfall::Core::Scenes
