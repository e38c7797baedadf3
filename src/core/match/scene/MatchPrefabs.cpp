/*
 * Builds the match's balls, units, hoops, boosters and courts in code from scene data, with their
 * colliders, looks and gameplay components. Registration stores builders under prefab names, and
 * the unit and duel builders later create balls and tournament courts by those names, so it must
 * run first on the current engine's registry. Components receive references to parts made just
 * before them, which fixes the order of steps inside a builder. Balls and units stay inactive
 * until they are wired, so that nothing wakes half built.
 */
#include "core/match/scene/MatchPrefabs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/BallSkinChanger.h"
#include "core/match/basketball/BoosterTrigger.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/HatSkinChanger.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/HoopNet.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/PlayerUnitBallRotator.h"
#include "core/match/basketball/PlayerUnitEyeRotator.h"
#include "core/match/basketball/PlayerUnitHandRotator.h"
#include "core/match/basketball/PlaygroundBounds.h"
#include "core/match/basketball/TrajectoryDrawer.h"
#include "core/match/basketball/UnitGaze.h"
#include "core/match/basketball/UnitSkinChanger.h"
#include "core/match/basketball/UnitSkinsSetter.h"
#include "core/match/game/DirectionPointer.h"
#include "core/match/scene/MatchLayers.h"
#include "core/match/scene/PlayEffectsOnEnable.h"
#include "core/match/scene/SceneParts.h"
#include "core/match/tournament/TournamentPlaygrounds.h"
#include "devutilities/components/CollisionDispatcher3D.h"
#include "devutilities/components/TriggerDispatcher3D.h"
#include "meta/levels/LevelConfig.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/CharacterJoint.h"
#include "platform/engine/Cloth.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Core::Scenes {

namespace {

using Parts::Child;
using Parts::GOLD;
using Parts::Shape;

using Platform::Color;
using Platform::GameObject;
using Platform::Quaternion;
using Platform::ShapeKind;
using Platform::ShapeRenderer;
using Platform::Transform;
using Platform::Vector2;
using Platform::Vector3;

// Sorting orders, back to front.
constexpr int ORDER_POLE = -5;
// The floor and walls are drawn 10 below this, at -10, so a hoop's pole at -5 shows in front of
// them but behind the obstacles at 0.
constexpr int ORDER_PLAYGROUND = 0;
// A unit's parts add up to 6 to this (eyes 2, hat 3, arm 4, held ball 5, shield 6), so a unit
// fills 10 to 16. Keep new parts below ORDER_BALL, or they will cover a ball in flight.
constexpr int ORDER_UNIT = 10;
constexpr int ORDER_BALL = 20;
constexpr int ORDER_NET = 21;
// The board is drawn at 21 and the bracket at 20. With the net at 21 and the ring at 22, a ball at
// 20 dropping through the hoop is seen behind both.
constexpr int ORDER_RING = 22;
constexpr int ORDER_TRAJECTORY = 25;
constexpr int ORDER_POINTER = 30;

// Deep enough along z that a ball in the z = 0 plane always meets the part.
constexpr float DEPTH = 2.0F;

// One friction value serves for both sliding and resting contact, so a surface cannot grip harder
// at rest than in motion.
Platform::PhysicMaterial Material(const SurfaceData& surface) {
    Platform::PhysicMaterial m;
    m.Bounciness = surface.Bounciness;
    m.DynamicFriction = surface.Friction;
    m.StaticFriction = surface.Friction;
    return m;
}

// A static box of the playground, drawn when it has a colour.
GameObject& SolidBox(GameObject& parent, const char* name, Vector2 centre, Vector2 size, float angle,
                     int layer, const SurfaceData& surface, const std::optional<Color>& color,
                     int order = ORDER_PLAYGROUND, float cornerRadius = 0.0F, float alpha = 1.0F) {
    GameObject& o = Child(parent, name, centre);
    o.GetTransform().SetLocalRotation(Quaternion::Euler(0.0F, 0.0F, angle));
    o.SetLayer(layer);
    // The collider is added whatever the colour, so a part without one is invisible but still
    // solid.
    auto& box = o.AddComponent<Platform::BoxCollider>(Vector3(size.x, size.y, DEPTH));
    box.SetMaterial(Material(surface));
    if (color) {
        // Rounding changes the drawing alone; the collider keeps its square corners.
        ShapeRenderer& r =
            Shape(o, cornerRadius > 0.0F ? ShapeKind::RoundedBox : ShapeKind::Box, size, *color, order);
        r.CornerRadius = cornerRadius;
        r.Alpha = alpha;
    }
    return o;
}

Platform::ParticleEffect& Effect(GameObject& o, Platform::ParticleKind kind, Color tint, float duration,
                                 int count, float radius) {
    auto& e = o.AddComponent<Platform::ParticleEffect>();
    e.Kind = kind;
    e.Tint = tint;
    e.Duration = duration;
    e.Count = count;
    e.Radius = radius;
    return e;
}

// The layers a hoop's goal volume listens to, as a bit mask. Each layer sets the bit of its own
// number: BOT_BALL is 7, so it adds 1 << 7 = 128.
std::uint32_t TriggerMask() {
    return MatchLayers::Bit(MatchLayers::PLAYER_BALL) | MatchLayers::Bit(MatchLayers::BOT_BALL) |
           MatchLayers::Bit(MatchLayers::GHOST_BALL) | MatchLayers::Bit(MatchLayers::DEFAULT);
}

// ---- ball ----

GameObject& BuildBallObject(Platform::Scene& scene, Transform* parent, const BallData& data, UnitSide side) {
    const bool player = side == UnitSide::Player;
    GameObject& ball = parent != nullptr ? GameObject::Create(player ? "PlayerBall" : "BotBall", parent)
                                         : scene.CreateGameObject(player ? "PlayerBall" : "BotBall");
    // Kept inactive while parts are added, so the ball's components wake at the SetActive(true)
    // below, when both looks, the body and the collider are in place.
    ball.SetActive(false);
    auto& body = ball.AddComponent<Platform::Rigidbody>();
    body.SetMass(data.Mass);
    body.SetDrag(data.Drag);
    body.SetAngularDrag(data.AngularDrag);
    auto& collider = ball.AddComponent<Platform::SphereCollider>(data.Radius);
    collider.SetMaterial(Material(data.Surface));

    GameObject& look = Child(ball, "Look");
    ShapeRenderer& lookShape =
        Shape(look, ShapeKind::Circle, {2.0F * data.Radius, 2.0F * data.Radius}, data.Color, ORDER_BALL);
    lookShape.Outline = data.SeamColor;
    lookShape.Decoration = Platform::ShapeDecoration::BallSeams;
    lookShape.CastsShadow = true;

    GameObject& ghost = Child(ball, "Ghost");
    ShapeRenderer& ghostShape = Shape(ghost, ShapeKind::Circle, {2.0F * data.Radius, 2.0F * data.Radius},
                                      data.GhostColor, ORDER_BALL);
    ghostShape.Alpha = data.GhostAlpha;
    ghostShape.Decoration = Platform::ShapeDecoration::BallSeams;
    // A see-through basketball, never a plain disc like a ball of another skin.
    ghostShape.Outline = data.SeamColor;
    // Both looks have the same size, place and sorting order, so one of them has to start hidden.
    ghost.SetActive(false);

    ball.AddComponent<Basketball::Ball>(ghost, look, body, collider);
    // Runs after the children exist; a child added later would keep its own layer.
    ball.SetLayerRecursively(player ? MatchLayers::PLAYER_BALL : MatchLayers::BOT_BALL);
    ball.SetPrefabName(player ? MatchPrefabNames::PLAYER_BALL : MatchPrefabNames::BOT_BALL);
    ball.SetActive(true);
    return ball;
}

// ---- unit ----

struct Eye {
    Basketball::PlayerUnitEyeRotator* Rotator;
    ShapeRenderer* Look;
};

// Nests three objects with separate jobs: the holder fixes the eye's place on the head, the model
// is what the rotator turns, and the look carries the fixed quarter turn. Merging the last two
// would let the rotator overwrite that quarter turn.
Eye BuildEye(GameObject& head, const char* name, Vector2 at, const UnitData& u) {
    GameObject& holder = Child(head, name, at);
    GameObject& model = Child(holder, "Model");
    // The eye's look turned a quarter: drawing puts the pupil along an object's x axis, the rotator turns the
    // model's y axis onto the aim.
    GameObject& pupil = Child(model, "Look");
    pupil.GetTransform().SetLocalRotation(Quaternion::Euler(0.0F, 0.0F, 90.0F));
    ShapeRenderer& look =
        Shape(pupil, ShapeKind::Circle, {u.EyeSize, u.EyeSize}, Color::White(), ORDER_UNIT + 2);
    look.Decoration = Platform::ShapeDecoration::Eye;
    look.OutlineWidth = 0.025F;
    auto& rotator = holder.AddComponent<Basketball::PlayerUnitEyeRotator>(
        head.GetTransform(), holder.GetTransform(), model.GetTransform(), u.EyeAngle);
    return {&rotator, &look};
}

// The held-ball marker's look and ghost look.
std::pair<GameObject*, GameObject*> BuildMarkerLooks(GameObject& marker, const BallData& ball) {
    // Drawn at 15, in front of the arm at 14 and behind a real ball at 20.
    GameObject& look = Child(marker, "Look");
    ShapeRenderer& shape =
        Shape(look, ShapeKind::Circle, {2.0F * ball.Radius, 2.0F * ball.Radius}, ball.Color, ORDER_UNIT + 5);
    shape.Outline = ball.SeamColor;
    shape.Decoration = Platform::ShapeDecoration::BallSeams;
    GameObject& ghost = Child(marker, "Ghost");
    ShapeRenderer& ghostShape = Shape(ghost, ShapeKind::Circle, {2.0F * ball.Radius, 2.0F * ball.Radius},
                                      ball.GhostColor, ORDER_UNIT + 5);
    ghostShape.Alpha = ball.GhostAlpha;
    ghostShape.Decoration = Platform::ShapeDecoration::BallSeams;
    // A see-through basketball, never a plain disc like a ball of another skin.
    ghostShape.Outline = ball.SeamColor;
    ghost.SetActive(false);
    return {&look, &ghost};
}

// The factory used when the caller gives none. Whether playerParts is null decides the type:
// BuildUnit passes null for a bot, so a player must always come with its parts.
Basketball::Unit& DefaultUnit(GameObject& object, const Basketball::UnitParts& unitParts,
                              const Basketball::PlayerParts* playerParts) {
    if (playerParts != nullptr) {
        return object.AddComponent<Basketball::Player>(unitParts, *playerParts);
    }
    return object.AddComponent<Basketball::Bot>(unitParts);
}

// ---- hoop ----

GameObject& BuildHoop(GameObject& parent, const HoopData& h, float floorY) {
    // Children are placed relative to the middle of the ring, which lies at h.Position. floorY is
    // in the parent's coordinates, like h.Position, and serves to find the foot of the pole.
    GameObject& hoop = Child(parent, "Hoop", h.Position);
    hoop.SetLayer(MatchLayers::PLAYGROUND);
    // Used as a sign: 1 puts the board, bracket and pole to the right of the ring, -1 to the left.
    // It also multiplies their distances, so another magnitude would stretch the hoop.
    const float side = static_cast<float>(h.BoardSide);
    const float radius = h.RingRadius;

    GameObject& center = Child(hoop, "Center");

    // In the play plane the solid ring is just two small spheres, one at each edge. A ring radius
    // of 0.5 and a rim radius of 0.05 leave an opening of 2 * (0.5 - 0.05) = 0.9 for the ball.
    for (const float x : {-radius, radius}) {
        GameObject& rim = Child(hoop, x < 0.0F ? "RimLeft" : "RimRight", {x, 0.0F});
        rim.SetLayer(MatchLayers::PLAYGROUND);
        rim.AddComponent<Platform::SphereCollider>(h.RimRadius).SetMaterial(Material(h.Surface));
    }
    // Drawn without a collider. It reaches over both rim spheres, so radii of 0.5 and 0.05 give a
    // width of 1.1.
    GameObject& ring = Child(hoop, "Ring");
    ShapeRenderer& ringShape =
        Shape(ring, ShapeKind::RoundedBox, {2.0F * (radius + h.RimRadius), 2.4F * h.RimRadius}, h.RingColor,
              ORDER_RING);
    ringShape.CornerRadius = h.RimRadius;

    // The board's near face stands BoardGap beyond the ring radius. With a radius of 0.5, a gap of
    // 0.2 and a board 0.1 thick, the centre is 0.5 + 0.2 + 0.05 = 0.75 from the ring's middle.
    const float boardX = side * (radius + h.BoardGap + 0.5F * h.BoardSize.x);
    // The board's lower edge hangs a quarter of a unit below the ring. BlockedParts repeats this
    // figure to find the board's top, so change the two together.
    const float boardBottom = -0.25F;
    SolidBox(hoop, "Board", {boardX, boardBottom + 0.5F * h.BoardSize.y}, h.BoardSize, 0.0F,
             MatchLayers::PLAYGROUND, h.Surface, h.BoardColor, ORDER_RING - 1);
    // Centred in the gap and longer than it by a rim radius at each end, so it overlaps both the
    // ring's edge and the board and shows no seam.
    GameObject& bracket = Child(hoop, "Bracket", {side * (radius + 0.5F * h.BoardGap), -0.06F});
    Shape(bracket, ShapeKind::Box, {h.BoardGap + 2.0F * h.RimRadius, 0.06F}, h.PoleColor, ORDER_RING - 2);
    // The pole stands behind the play plane: drawn, not solid.
    const float poleX = side * (radius + h.BoardGap + h.BoardSize.x + 0.2F);
    const float poleTop = boardBottom + 0.6F * h.BoardSize.y;
    // Converts the floor's height to the hoop's own coordinates: with the floor at 0 and the hoop
    // at 3, the foot of the pole is at -3. A board 1 high puts the top at 0.35, so the pole is
    // 3.35 long and centred at -1.325.
    const float poleBottom = floorY - h.Position.y;
    // A hoop set so low that the pole's top is not above the floor gets neither pole nor arm,
    // since the height would come out zero or negative.
    if (poleTop > poleBottom) {
        GameObject& pole = Child(hoop, "Pole", {poleX, 0.5F * (poleTop + poleBottom)});
        Shape(pole, ShapeKind::Box, {0.16F, poleTop - poleBottom}, h.PoleColor, ORDER_POLE);
        GameObject& arm = Child(hoop, "PoleArm", {0.5F * (poleX + boardX), poleTop - 0.1F});
        Shape(arm, ShapeKind::Box, {std::fabs(poleX - boardX), 0.1F}, h.PoleColor, ORDER_POLE);
    }

    // A thin trigger reaching from 0.25 to 0.35 below the ring, which balls pass through. It is
    // narrower than the opening: a ring radius of 0.5 gives 0.55. Its dispatcher is handed to the
    // Hoop component at the end.
    GameObject& trigger = Child(hoop, "GoalVolume", {0.0F, -0.3F});
    trigger.SetLayer(MatchLayers::TRIGGERS);
    trigger.AddComponent<Platform::BoxCollider>(Vector3(1.1F * radius, 0.1F, 1.0F)).SetIsTrigger(true);
    auto& dispatcher = trigger.AddComponent<DevUtilities::Components::TriggerDispatcher3D>(TriggerMask());

    GameObject& net = Child(hoop, "Net", {0.0F, -0.02F});
    Platform::Cloth::Layout layout;
    layout.Columns = h.NetColumns;
    layout.Rows = h.NetRows;
    // The net's top matches the inner edges of the rim spheres, so RimRadius must stay smaller
    // than RingRadius for the width to be positive.
    layout.TopWidth = 2.0F * (radius - h.RimRadius);
    layout.BottomWidth = h.NetBottomWidth;
    layout.Length = h.NetLength;
    layout.Tube = true;
    auto& cloth = net.AddComponent<Platform::Cloth>(layout);
    std::vector<Platform::LineRenderer*> strings;
    // HoopNet says how many lines this cloth needs, so the cloth must exist first and the number
    // of strings follows the rows and columns in the data.
    for (int i = 0; i < Basketball::HoopNet::LineCount(cloth); ++i) {
        GameObject& string = Child(net, "String");
        auto& line = string.AddComponent<Platform::LineRenderer>();
        line.Width = 0.025F;
        line.Tint = Color::White();
        line.SortingOrder = ORDER_NET;
        strings.push_back(&line);
    }
    net.AddComponent<Basketball::HoopNet>(cloth, std::move(strings)).Refresh();

    GameObject& confetti = Child(hoop, "Confetti", {0.0F, 0.3F});
    // Sized to the screen, not the ring: a goal is the moment the whole view celebrates.
    auto& confettiFX = Effect(confetti, Platform::ParticleKind::Confetti, Color::White(), 2.0F, 120, 2.8F);

    GameObject& zoom = Child(hoop, "ZoomCamera", h.ZoomOffset);
    auto& zoomCamera = zoom.AddComponent<Platform::VirtualCamera>();
    zoomCamera.Priority = 0;
    zoomCamera.OrthographicSize = h.ZoomSize;

    // Added last because it takes references to the centre, dispatcher, cloth, confetti and camera
    // made above.
    hoop.AddComponent<Basketball::Hoop>(center.GetTransform(), dispatcher, cloth, confettiFX, zoomCamera);
    return hoop;
}

GameObject& BuildBooster(GameObject& parent, Vector2 position, float radius) {
    GameObject& booster = Child(parent, "Booster", position);
    booster.SetLayer(MatchLayers::TRIGGERS);
    booster.AddComponent<Platform::SphereCollider>(radius).SetIsTrigger(true);
    // The bot's ball is not in this mask, so the booster answers to the player's ball, ordinary or
    // ghost.
    auto& dispatcher = booster.AddComponent<DevUtilities::Components::TriggerDispatcher3D>(
        MatchLayers::Bit(MatchLayers::PLAYER_BALL) | MatchLayers::Bit(MatchLayers::GHOST_BALL));
    ShapeRenderer& look =
        Shape(booster, ShapeKind::Circle, {2.0F * radius, 2.0F * radius}, GOLD, ORDER_BALL - 1);
    look.Decoration = Platform::ShapeDecoration::Shine;
    look.Outline = Color::FromBytes(0xB5, 0x83, 0x00);
    Effect(booster, Platform::ParticleKind::Shimmer, GOLD, 1.0F, 16, radius).Loop = true;
    booster.AddComponent<PlayEffectsOnEnable>();
    // Switches its object off as it wakes: the match offers it when it chooses to.
    booster.AddComponent<Basketball::BoosterTrigger>(dispatcher);
    return booster;
}

}  // namespace

// Sets gravity, the bounce threshold and the layer matrix. Layer pairs are only switched off here,
// so a pair disabled by an earlier call on the same world stays off even when the new data does
// not list it.
void ApplyPhysicsSettings(Platform::PhysicsWorld& world, const DuelSceneData& data) {
    world.SetGravity(data.Gravity);
    world.SetBounceThreshold(data.BounceThreshold);
    for (const LayerPair& pair : data.IgnoredCollisions) {
        world.SetLayerCollision(pair.A, pair.B, false);
    }
    // An isolated layer is cut off from every layer, itself included, since the inner loop also
    // reaches other == layer.
    for (const int layer : data.IsolatedLayers) {
        for (int other = 0; other < Platform::LAYER_COUNT; ++other) {
            world.SetLayerCollision(layer, other, false);
        }
    }
}

// Builds a ball straight from the given data without the prefab registry, using the same builder
// as the registered ball prefabs.
GameObject& BuildBall(Platform::Scene& scene, Transform* parent, const BallData& data, UnitSide side) {
    return BuildBallObject(scene, parent, data, side);
}

// Creates the ball, then an inactive tree of body, head, arm and effects, and gathers pointers to
// them in UnitParts. The factory turns those into the unit component; skins, gaze and layers
// follow, and the unit is activated last. The returned pointers refer to objects and components
// that belong to the scene.
BuiltUnit BuildUnit(Platform::Scene& scene, const DuelSceneData& data, UnitSide side,
                    const UnitFactory& makeUnit) {
    const bool isPlayer = side == UnitSide::Player;
    const UnitData& u = data.Unit;
    const SideData& look = isPlayer ? data.Player : data.Bot;
    Platform::PrefabRegistry& prefabs = Platform::Engine::Current().Prefabs();

    // Made from the registry, so the ball names must already be registered on the current engine.
    // A null parent leaves the ball at the top of the scene, free of the unit's own movement.
    GameObject& ballObject = prefabs.Instantiate(
        isPlayer ? MatchPrefabNames::PLAYER_BALL : MatchPrefabNames::BOT_BALL, nullptr, &scene);
    auto* ball = ballObject.GetComponent<Basketball::Ball>();

    GameObject& unit = scene.CreateGameObject(isPlayer ? "Player" : "Bot");
    // Everything is wired before anything wakes: the unit collects its parts in Awake.
    unit.SetActive(false);

    GameObject& body = Child(unit, "Body", look.Position);
    // The half-turn mirrors x for direct children of the body: an offset of 0.5 appears at -0.5 in
    // the scene. This affects Arm, BallHolder and DirectionPointer, while children of Visual are
    // turned back and keep their side.
    body.GetTransform().SetLocalRotation(Quaternion::Euler(0.0F, 180.0F, 0.0F));
    auto& root = body.AddComponent<Platform::Rigidbody>();
    root.SetMass(u.Mass);
    root.SetAngularDrag(u.AngularDrag);
    // The root lies RootAboveBottom above the feet, and heights on the body are measured from it.
    // A body 1.2 high with its root at 0.4 has its centre 0.6 - 0.4 = 0.2 above the root.
    const float torsoCentre = 0.5F * u.BodyHeight - u.RootAboveBottom;
    // One capsule from the feet to the top of the head: a ball touching the unit anywhere is one contact,
    // so one throw is one hit.
    const float shapeHeight = u.RootAboveBottom + u.HeadHeight + u.HeadRadius;
    // With the root 0.4 above the feet, the head's centre 0.9 above the root and a head radius of
    // 0.3, the capsule is 1.6 high and centred at 0.8 - 0.4 = 0.4. It then spans -0.4 to 1.2
    // around the root.
    const float shapeCentre = 0.5F * shapeHeight - u.RootAboveBottom;
    // The balancer's probe: that capsule grown by ProbeReach at each end. It takes no part in collisions.
    auto& probe =
        body.AddComponent<Platform::CapsuleCollider>(u.BodyRadius, shapeHeight + 2.0F * u.ProbeReach);
    probe.SetCenter({0.0F, shapeCentre, 0.0F});
    probe.SetEnabled(false);
    auto& dispatcher = body.AddComponent<DevUtilities::Components::CollisionDispatcher3D>(
        isPlayer ? MatchLayers::Bit(MatchLayers::BOT_BALL)
                 : MatchLayers::Bit(MatchLayers::PLAYER_BALL) | MatchLayers::Bit(MatchLayers::GHOST_BALL));
    // The root faces the viewer (a half-turn about y). Drawing follows an object's in-plane angle, so the
    // looks hang under a half-turn of their own that cancels it and leaves only the body's tilt.
    GameObject& visual = Child(body, "Visual");
    visual.GetTransform().SetLocalRotation(Quaternion::Euler(0.0F, 180.0F, 0.0F));
    ShapeRenderer& bodyLook =
        Shape(visual, ShapeKind::Capsule, {2.0F * u.BodyRadius, u.BodyHeight}, look.Color, ORDER_UNIT);
    bodyLook.Offset = {0.0F, torsoCentre};
    bodyLook.Outline = look.Outline;
    bodyLook.OutlineWidth = 0.05F;
    bodyLook.CastsShadow = true;

    GameObject& shape = Child(body, "Shape", {0.0F, shapeCentre});
    shape.AddComponent<Platform::CapsuleCollider>(u.BodyRadius, shapeHeight).SetMaterial(Material(u.Surface));

    // Hangs under Visual, so the head leans with the body and EyeLeft, at negative x, stays on the
    // viewer's left.
    GameObject& head = Child(visual, "Head", {0.0F, u.HeadHeight});
    ShapeRenderer& headLook = Shape(head, ShapeKind::Circle, {2.0F * u.HeadRadius, 2.0F * u.HeadRadius},
                                    look.Color, ORDER_UNIT + 1);
    headLook.Outline = look.Outline;
    headLook.OutlineWidth = 0.05F;
    const Eye left = BuildEye(head, "EyeLeft", {-u.EyeSpacing, u.EyeHeight}, u);
    const Eye right = BuildEye(head, "EyeRight", {u.EyeSpacing, u.EyeHeight}, u);

    GameObject& arm = Child(body, "Arm", u.Shoulder);
    auto& armBody = arm.AddComponent<Platform::Rigidbody>();
    armBody.SetMass(u.ArmMass);
    // The arm's shape gives its body a mass distribution; on the limbs layer it meets nothing, so the posed,
    // kinematic arm of an aiming unit never shoves its own body.
    auto& armShape = arm.AddComponent<Platform::CapsuleCollider>(u.ArmRadius, u.ArmLength);
    // The capsule hangs down from the arm's origin, which is the shoulder. The joint's anchor is
    // at that same origin, so the arm swings from its upper end.
    armShape.SetCenter({0.0F, -0.5F * u.ArmLength, 0.0F});
    auto& joint = arm.AddComponent<Platform::CharacterJoint>();
    joint.SetAnchor(Vector3::Zero());
    joint.SetConnectedBody(&root);
    joint.SetTwistLimits(u.ArmTwistLow, u.ArmTwistHigh);
    GameObject& armVisual = Child(arm, "Visual");
    armVisual.GetTransform().SetLocalRotation(Quaternion::Euler(0.0F, 180.0F, 0.0F));
    ShapeRenderer& armLook =
        Shape(armVisual, ShapeKind::Capsule, {2.0F * u.ArmRadius, u.ArmLength}, look.Color, ORDER_UNIT + 4);
    armLook.Offset = {0.0F, -0.5F * u.ArmLength};
    armLook.Outline = look.Outline;
    arm.AddComponent<Basketball::PlayerUnitHandRotator>(armBody, root, joint, u.ArmBaseRotation,
                                                        u.ArmAdditiveRotation, u.BallRotationAngle);

    // The marker's transform goes to the ball rotator, to UnitParts and, for a player, to the
    // trajectory drawer. Replacing this object means updating each of them.
    GameObject& holder = Child(body, "BallHolder", u.BallHolder);
    GameObject& marker = Child(holder, "FakeBall");
    const auto [markerLook, markerGhost] = BuildMarkerLooks(marker, data.Ball);
    holder.AddComponent<Basketball::PlayerUnitBallRotator>(marker.GetTransform(), u.MarkerRadius);

    GameObject& confusion = Child(body, "ConfusionFX", {0.0F, u.HeadHeight + u.HeadRadius + 0.25F});
    auto& confusionFX = Effect(confusion, Platform::ParticleKind::Stars, GOLD, 2.0F, 5, 0.35F);

    // Both puffs hang under the unit rather than the body, so they are not dragged along when the
    // body moves.
    GameObject& departure = Child(unit, "TeleportFX1");
    auto& departureFX = Effect(departure, Platform::ParticleKind::RingPuff, Color::White(), 0.5F, 18, 0.6F);
    GameObject& arrival = Child(unit, "TeleportFX2");
    auto& arrivalFX = Effect(arrival, Platform::ParticleKind::RingPuff, look.Color, 0.5F, 18, 0.6F);

    Basketball::UnitParts parts;
    parts.Ball = ball;
    parts.FakeBall = &marker.GetTransform();
    parts.BallHolder = &holder.GetTransform();
    parts.RootRigidbody = &root;
    parts.ConfusionFX = &confusionFX;
    parts.TeleportationFX1 = &departureFX;
    parts.TeleportationFX2 = &arrivalFX;
    parts.CollisionDispatcher = &dispatcher;
    parts.LeftEye = left.Rotator;
    parts.RightEye = right.Rotator;
    // The footprint is left, right, bottom and top around the root, as wide as the wider of body
    // and head. Radii of 0.25 and 0.3, with the heights used for the capsule above, give -0.3,
    // 0.3, -0.4 and 1.2.
    const float halfWidth = std::max(u.BodyRadius, u.HeadRadius);
    parts.Footprint = {-halfWidth, halfWidth, -u.RootAboveBottom, u.HeadHeight + u.HeadRadius};

    Basketball::PlayerParts playerParts;
    // The shield, pointer and trajectory exist for a player alone; for a bot playerParts stays
    // empty and the factory receives null instead.
    if (isPlayer) {
        GameObject& shield = Child(visual, "ArmorShield", {0.0F, torsoCentre + 0.2F});
        ShapeRenderer& ring = Shape(shield, ShapeKind::Ring, {2.0F * u.ShieldRadius, 2.0F * u.ShieldRadius},
                                    GOLD.WithAlpha(0.55F), ORDER_UNIT + 6);
        ring.OutlineWidth = 0.09F;
        ring.Outline = GOLD;
        Effect(shield, Platform::ParticleKind::Shimmer, GOLD, 1.2F, 14, u.ShieldRadius).Loop = true;
        shield.AddComponent<PlayEffectsOnEnable>();
        shield.SetActive(false);

        GameObject& pointer = Child(body, "DirectionPointer", u.BallHolder);
        ShapeRenderer& arrow =
            Shape(pointer, ShapeKind::Box, {u.PointerWidth, u.PointerMinSize}, Color::White(), ORDER_POINTER);
        arrow.Decoration = Platform::ShapeDecoration::Arrow;
        // Puts the arrow's near end PointerGap from the held ball's place: a gap of 0.3 and a size
        // of 0.6 centre it at 0.6, so it covers 0.3 to 0.9.
        arrow.Offset = {0.0F, u.PointerGap + 0.5F * u.PointerMinSize};
        arrow.Shaded = false;
        // Bold and edged in dark, so it reads on the palest sky.
        arrow.OutlineWidth = 0.07F;
        auto& direction = pointer.AddComponent<Game::DirectionPointer>(
            pointer.GetTransform(), arrow, u.PointerMinSize, u.PointerMaxSize, u.PointerGap);
        pointer.SetActive(false);

        GameObject& trajectory = Child(unit, "Trajectory");
        auto& line = trajectory.AddComponent<Platform::LineRenderer>();
        line.Width = u.TrajectoryWidth;
        line.Tint = Color::White();
        line.Dotted = true;
        line.Rim = Color::FromBytes(0x1D, 0x35, 0x57);
        line.EndAlpha = u.TrajectoryEndAlpha;
        line.SortingOrder = ORDER_TRAJECTORY;
        auto& drawer = trajectory.AddComponent<Basketball::TrajectoryDrawer>(
            line, u.TrajectoryPoints, u.TrajectoryInterval, marker.GetTransform());

        playerParts.ArmorShield = &shield;
        playerParts.TrajectoryDrawer = &drawer;
        playerParts.DirectionPointer = &direction;
        playerParts.FakeGhostBall = markerGhost;
        playerParts.FakeBallRenderer = markerLook;
    }

    // An empty makeUnit falls back to DefaultUnit. The conditional yields a temporary, and binding
    // it to this const reference keeps it alive until the function ends.
    const UnitFactory& factory = makeUnit ? makeUnit : UnitFactory(DefaultUnit);
    // Both structs are locals of this function, so a factory must have the unit copy what it needs
    // and not keep their addresses.
    Basketball::Unit& unitComponent = factory(unit, parts, isPlayer ? &playerParts : nullptr);

    Basketball::UnitLooks looks;
    looks.Unit = &unit.AddComponent<Basketball::UnitSkinChanger>(
        std::vector<ShapeRenderer*>{&bodyLook, &headLook, &armLook});
    // Finds the child by the name BuildBallObject gives it, so a ball registered under these
    // prefab names must keep a "Look" child with a ShapeRenderer.
    GameObject& realBallLook = ballObject.GetTransform().Find("Look")->Owner();
    looks.RealBall =
        &realBallLook.AddComponent<Basketball::BallSkinChanger>(*realBallLook.GetComponent<ShapeRenderer>());
    looks.FakeBall =
        &markerLook->AddComponent<Basketball::BallSkinChanger>(*markerLook->GetComponent<ShapeRenderer>());
    // The hat's order of 13 falls between the eyes at 12 and the arm at 14.
    looks.Hat =
        &head.AddComponent<Basketball::HatSkinChanger>(head.GetTransform(), u.HeadRadius, ORDER_UNIT + 3);
    auto& skins = unit.AddComponent<Basketball::UnitSkinsSetter>(looks);

    // Each eye spins twice round when its unit is hit.
    unitComponent.Confused.Subscribe([l = left.Rotator, r = right.Rotator] {
        // The pointers were captured by value, because the local Eye structs are gone by the time
        // the unit is hit.
        l->PlayConfusionAnimation();
        r->PlayConfusionAnimation();
    });

    // A bot's eyes are driven by a UnitGaze, which needs the finished unit component and so comes
    // after the factory.
    if (!isPlayer) {
        unit.AddComponent<Basketball::UnitGaze>(
            unitComponent, std::vector<Basketball::PlayerUnitEyeRotator*>{left.Rotator, right.Rotator});
    }

    unit.SetLayerRecursively(isPlayer ? MatchLayers::PLAYER_UNIT : MatchLayers::BOT_UNIT);
    // Has to follow the recursive call, which would otherwise put the arm back on the unit's layer
    // and let its capsule take part in collisions.
    arm.SetLayer(MatchLayers::LIMBS);
    // The unit's components wake here, with their parts, skins and layers already set.
    unit.SetActive(true);
    return {&unit, &unitComponent, ball, &skins};
}

namespace {

using BoundsBox = Basketball::PlaygroundBounds::Box;

// Returns the smallest upright box around a turned rectangle. The absolute values make it hold for
// any angle, negative ones too. A 4 by 1 bar turned 90 degrees has half-sizes of 0.5 and 2, so its
// box is 1 wide and 4 high.
BoundsBox BoxAround(Vector2 centre, Vector2 size, float angleDegrees) {
    const float a = angleDegrees * 3.14159265F / 180.0F;
    const float c = std::fabs(std::cos(a));
    const float s = std::fabs(std::sin(a));
    const float hw = 0.5F * (size.x * c + size.y * s);
    const float hh = 0.5F * (size.x * s + size.y * c);
    return {centre.x - hw, centre.x + hw, centre.y - hh, centre.y + hh};
}

// The hoop's left and right edges, from the ring's open edge to the board's far side.
std::pair<float, float> HoopSpan(const HoopData& h) {
    // For a hoop at x = 5 with radii 0.5 and 0.05, a gap of 0.2 and a board 0.1 thick, the edges
    // lie 0.55 and 0.8 away. That is 4.45 to 5.8 with the board on the right, and 4.2 to 5.55 on
    // the left. The pole is left out because it is not solid.
    const float ringEdge = h.RingRadius + h.RimRadius;
    const float boardEdge = h.RingRadius + h.BoardGap + h.BoardSize.x;
    return h.BoardSide > 0 ? std::pair{h.Position.x - ringEdge, h.Position.x + boardEdge}
                           : std::pair{h.Position.x - boardEdge, h.Position.x + ringEdge};
}

// Where a unit must not be put down: every obstacle, and the hoop from its ring and net to its board.
std::vector<BoundsBox> BlockedParts(const PlaygroundData& p) {
    // Fences count as well, since they are listed among the obstacles. A round obstacle is entered
    // as the square around it, which blocks slightly more than the circle at its corners.
    std::vector<BoundsBox> blocked;
    for (const PartData& part : p.Obstacles) {
        blocked.push_back(part.What == PartData::Shape::Box
                              ? BoxAround(part.Position, part.Size, part.Angle)
                              : BoxAround(part.Position, {2.0F * part.Radius, 2.0F * part.Radius}, 0.0F));
    }
    const HoopData& h = p.Hoop;
    const auto [left, right] = HoopSpan(h);
    // Runs from just under the net to the board's top. A hoop at 3 with a net 0.6 long, a rim
    // radius of 0.05 and a board 1 high blocks 2.35 to 3.75.
    blocked.push_back(
        {left, right, h.Position.y - h.NetLength - h.RimRadius, h.Position.y - 0.25F + h.BoardSize.y});
    return blocked;
}

// From the ring's open edge to the board's far side: a ball rising there meets the ring or the board.
BoundsBox UnderHoop(const PlaygroundData& p) {
    // Covers the whole column from the floor to the ring's height. It is kept apart from the
    // blocked boxes and passed to SetBlocked as a separate list.
    const HoopData& h = p.Hoop;
    const auto [left, right] = HoopSpan(h);
    return {left, right, p.Floor, h.Position.y};
}

}  // namespace

// Builds a whole court under one root, in the data's own coordinates: floor, walls and ceiling,
// then obstacles, hoop, booster, bounds and decor. A null parent puts it at the top of the scene.
GameObject& BuildPlayground(Platform::Scene& scene, Transform* parent, const PlaygroundData& p) {
    const std::string name = "Playground " + p.Name;
    GameObject& root = parent != nullptr ? GameObject::Create(name, parent) : scene.CreateGameObject(name);
    root.SetLayer(MatchLayers::PLAYGROUND);
    // Under its prefab's name however it was built, so that a court built in place can be copied too.
    root.SetPrefabName(Basketball::LevelConfig::PLAYGROUND_PREFAB_PREFIX + p.Name);
    const int solid = MatchLayers::PLAYGROUND;
    const float width = p.Right - p.Left;
    const float centreX = 0.5F * (p.Left + p.Right);
    const float height = p.Ceiling - p.Floor;
    const float t = p.WallThickness;

    // The top face lies exactly at p.Floor, as the centre is half a court depth lower. Floor and
    // ceiling reach one wall thickness past each side to close the corners: from -8 to 8 with
    // walls of 0.5 they are 17 wide.
    SolidBox(root, "Floor", {centreX, p.Floor - 0.5F * p.CourtDepth}, {width + 2.0F * t, p.CourtDepth}, 0.0F,
             solid, p.FloorSurface, p.FloorColor, ORDER_PLAYGROUND - 10);
    // The walls stand outside the court, with their inner faces on Left and Right, so thicker
    // walls do not narrow the play area.
    SolidBox(root, "WallLeft", {p.Left - 0.5F * t, p.Floor + 0.5F * height}, {t, height}, 0.0F, solid,
             p.WallSurface, p.WallColor, ORDER_PLAYGROUND - 10);
    SolidBox(root, "WallRight", {p.Right + 0.5F * t, p.Floor + 0.5F * height}, {t, height}, 0.0F, solid,
             p.WallSurface, p.WallColor, ORDER_PLAYGROUND - 10);
    // Keeps every ball inside; outdoors it stays out of sight.
    SolidBox(root, "Ceiling", {centreX, p.Ceiling + 0.5F * t}, {width + 2.0F * t, t}, 0.0F, solid,
             p.WallSurface, p.CeilingColor, ORDER_PLAYGROUND - 10);

    for (const PartData& part : p.Obstacles) {
        // The layer decides how a part collides; the name merely follows it.
        const char* partName = part.Layer == MatchLayers::FENCE ? "Fence" : "Obstacle";
        if (part.What == PartData::Shape::Box) {
            SolidBox(root, partName, part.Position, part.Size, part.Angle, part.Layer, part.Surface,
                     part.Color, ORDER_PLAYGROUND, part.CornerRadius, part.Alpha);
            continue;
        }
        GameObject& o = Child(root, partName, part.Position);
        o.SetLayer(part.Layer);
        o.AddComponent<Platform::SphereCollider>(part.Radius).SetMaterial(Material(part.Surface));
        if (part.Color) {
            ShapeRenderer& r = Shape(o, ShapeKind::Circle, {2.0F * part.Radius, 2.0F * part.Radius},
                                     *part.Color, ORDER_PLAYGROUND);
            r.Alpha = part.Alpha;
            r.Decoration = Platform::ShapeDecoration::Shine;
        }
    }

    // Passing this court's floor lets the hoop's pole reach down to it.
    BuildHoop(root, p.Hoop, p.Floor);
    BuildBooster(root, p.BoosterPosition, p.BoosterRadius);
    // The first box is the free space between the inner faces, the second the outside of the solid
    // shell. With a floor at 0, a depth of 3, a ceiling at 12 and walls of 0.5, the height grows
    // from 0 to 12 into -3 to 12.5.
    root.AddComponent<Basketball::PlaygroundBounds>(
            Basketball::PlaygroundBounds::Box{p.Left, p.Right, p.Floor, p.Ceiling},
            Basketball::PlaygroundBounds::Box{p.Left - t, p.Right + t, p.Floor - p.CourtDepth, p.Ceiling + t})
        .SetBlocked(BlockedParts(p), {UnderHoop(p)});
    root.AddComponent<Platform::CameraBounds>(p.ViewMin, p.ViewMax);

    // Decor gets no collider, so it never affects play. Its sorting order comes from the data and
    // may place it behind or in front of anything else.
    for (const DecorData& d : p.Decor) {
        GameObject& o = Child(root, "Decor", d.Position);
        o.GetTransform().SetLocalRotation(Quaternion::Euler(0.0F, 0.0F, d.Angle));
        ShapeRenderer& r = Shape(o, d.Kind, d.Size, d.Color, d.SortingOrder);
        r.Points = d.Points;
        r.CornerRadius = d.CornerRadius;
        r.Alpha = d.Alpha;
        if (d.Outline) {
            r.Outline = *d.Outline;
        } else {
            // Decor that names no outline gets a width of 0; otherwise the renderer's default
            // width would apply.
            r.OutlineWidth = 0.0F;
        }
    }
    return root;
}

// Adds a further hoop to an existing object, with floorY in that object's coordinates. The court's
// blocked boxes are not extended for it, so they still cover the playground's own hoop alone.
GameObject& BuildPlaygroundHoop(GameObject& parent, const HoopData& data, float floorY) {
    return BuildHoop(parent, data, floorY);
}

// Registers both balls and one prefab per playground, without creating any object. A court's key
// is the same prefix and name that BuildPlayground sets as its prefab name, so the two must stay
// in step.
void RegisterMatchPrefabs(Platform::PrefabRegistry& registry, const MatchSceneData& data) {
    // The builders run long after this call, so they share ownership of a copy instead of
    // referring to the caller's data.
    auto ball = std::make_shared<const BallData>(data.Duel.Ball);
    registry.Register(MatchPrefabNames::PLAYER_BALL,
                      [ball](Platform::Scene& scene, Transform* parent) -> GameObject& {
                          return BuildBallObject(scene, parent, *ball, UnitSide::Player);
                      });
    registry.Register(MatchPrefabNames::BOT_BALL,
                      [ball](Platform::Scene& scene, Transform* parent) -> GameObject& {
                          return BuildBallObject(scene, parent, *ball, UnitSide::Bot);
                      });
    for (const PlaygroundData& playground : data.Playgrounds) {
        // Each builder holds its own court's copy; capturing the loop's reference would tie it to
        // data that may be gone when the prefab is built.
        auto copy = std::make_shared<const PlaygroundData>(playground);
        registry.Register(Basketball::LevelConfig::PLAYGROUND_PREFAB_PREFIX + playground.Name,
                          [copy](Platform::Scene& scene, Transform* parent) -> GameObject& {
                              return BuildPlayground(scene, parent, *copy);
                          });
    }
}

// Loads before registering, so an error while reading leaves the registry untouched. The builders
// have their own copies, and the caller is free to change or drop the returned data.
MatchSceneData RegisterMatchPrefabs(Platform::PrefabRegistry& registry,
                                    const std::filesystem::path& assetsDirectory) {
    MatchSceneData data = LoadMatchSceneData(assetsDirectory);
    RegisterMatchPrefabs(registry, data);
    return data;
}

// Builds both units, the follow camera and any tournament courts; a single duel's playground is
// not made here. The ball and court prefabs must be registered beforehand.
DuelScene BuildDuelScene(Platform::Scene& scene, const DuelSceneData& data) {
    // Comes first so that the layer rules already hold when the units and balls wake.
    ApplyPhysicsSettings(scene.Physics(), data);
    DuelScene duel;
    duel.Player = BuildUnit(scene, data, UnitSide::Player);
    duel.Bot = BuildUnit(scene, data, UnitSide::Bot);

    GameObject& camera = scene.CreateGameObject("FollowCamera");
    // The camera starts at the player's starting place.
    camera.GetTransform().SetPosition(Vector3(data.Player.Position));
    auto& follow = camera.AddComponent<Platform::VirtualCamera>();
    follow.Priority = data.Camera.Priority;
    follow.OrthographicSize = data.Camera.OrthographicSize;
    follow.Offset = data.Camera.Offset;
    follow.FollowWeight = data.Camera.FollowWeight;
    duel.FollowCamera = &follow;

    // Without tournament courts no holder is made, so code looking for TournamentPlaygrounds must
    // allow for its absence.
    if (!data.TournamentPlaygrounds.empty()) {
        GameObject& holder = scene.CreateGameObject("TournamentPlaygrounds");
        auto& playgrounds = holder.AddComponent<Tournament::TournamentPlaygrounds>();
        for (const std::string& name : data.TournamentPlaygrounds) {
            GameObject& playground = Platform::Prefabs::Instantiate(
                Basketball::LevelConfig::PLAYGROUND_PREFAB_PREFIX + name, &holder.GetTransform(), &scene);
            // Nothing here moves the courts apart, so each is switched off as soon as it is built;
            // left on, their walls and hoops would be solid in the same space.
            playground.SetActive(false);
            playgrounds.Add(playground);
        }
    }
    return duel;
}

}  // namespace Swishfall::Core::Scenes
