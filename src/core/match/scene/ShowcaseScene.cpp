/*
 * Builds the skins shop's scene in three stages: the podium, the unit with its ball and hat
 * holder, then the camera. The unit is a chain of nested nodes, Hop, Breath, Torso and Head, so
 * that each animation moves a node of its own and their movements add up. The animator's callbacks
 * capture raw pointers to those nodes' transforms, which must therefore live as long as the
 * animator does. The unit stays switched off until its parts and animation tracks are in place.
 * The returned struct only points at components that live in the scene.
 */
#include "core/match/scene/ShowcaseScene.h"

#include "core/match/scene/SceneParts.h"

#include <cmath>
#include <numbers>

#include "core/match/basketball/BallSkinChanger.h"
#include "core/match/basketball/HatSkinChanger.h"
#include "core/match/basketball/UnitSkinChanger.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Core::Scenes {

namespace {

using Parts::Child;
using Parts::Shape;

using Platform::Color;
using Platform::GameObject;
using Platform::ShapeKind;
using Platform::ShapeRenderer;
using Platform::Vector2;
using Platform::Vector3;

constexpr float PI = std::numbers::pi_v<float>;
// The podium's shapes take orders 1 to 3 and the unit's start at 10: body 10, head 11, eyes 12,
// hat 13, arm 14, ball 15. Keep the two ranges apart, or podium and unit would mix.
constexpr int ORDER_PODIUM = 2;
constexpr int ORDER_UNIT = 10;
// The view: 8 m tall, the podium's top a little above the middle, where the shop's grids leave room.
constexpr float CAMERA_SIZE = 3.5F;
constexpr Vector2 CAMERA_CENTRE{0.0F, -0.6F};

constexpr float BREATH_PERIOD = 2.4F;
// A fraction of the unit's height, not a length.
constexpr float BREATH_DEPTH = 0.03F;
constexpr float CHANGE_SECONDS = 0.6F;
constexpr float HOP_HEIGHT = 0.45F;
constexpr float HAT_SECONDS = 0.45F;
constexpr float HAT_BOUNCE = 0.22F;
constexpr float BALL_BLEND_SECONDS = 0.25F;
// The arm's turn from hanging down: forward to hold the ball, a little out when the ball is down.
constexpr float ARM_HOLD_ANGLE = 62.0F;
constexpr float ARM_REST_ANGLE = 12.0F;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Expects t in 0..1 and does not clamp it. The slope is zero at both ends, so a movement starts
// and stops gently: 0.25 gives about 0.16, 0.5 gives 0.5.
float SmoothStep(float t) {
    return t * t * (3.0F - 2.0F * t);
}

}  // namespace

ShowcaseScene BuildShowcaseScene(Platform::Scene& scene, const DuelSceneData& data) {
    const UnitData& u = data.Unit;
    const SideData& look = data.Player;
    ShowcaseScene built;

    GameObject& podium = scene.CreateGameObject("Podium");
    ShapeRenderer& top =
        Shape(podium, ShapeKind::RoundedBox, {2.0F, 0.36F}, Color::FromBytes(0xF4, 0xA2, 0x59), ORDER_PODIUM);
    top.CornerRadius = 0.16F;
    // Half the slab's height down, which puts its upper edge at y = 0, where the unit's feet
    // stand.
    top.Offset = {0.0F, -0.18F};
    top.Outline = Color::FromBytes(0xC0, 0x6F, 0x2A);
    GameObject& step = Child(podium, "Step");
    ShapeRenderer& base = Shape(step, ShapeKind::RoundedBox, {2.5F, 0.5F}, Color::FromBytes(0xE0, 0x8A, 0x45),
                                ORDER_PODIUM - 1);
    base.CornerRadius = 0.18F;
    // The step spans y = -0.25 to -0.75 and the slab reaches down to -0.36, so they overlap and
    // leave no gap.
    base.Offset = {0.0F, -0.5F};
    base.Outline = Color::FromBytes(0xB0, 0x62, 0x24);
    // A child of the podium rather than of the unit, so that the hop does not lift it off the
    // ground.
    GameObject& shadow = Child(podium, "Shadow", {0.0F, 0.01F});
    ShapeRenderer& shade =
        Shape(shadow, ShapeKind::Ellipse, {1.3F, 0.2F}, Color(0.1F, 0.1F, 0.2F, 1.0F), ORDER_PODIUM + 1);
    shade.Alpha = 0.25F;
    shade.Shaded = false;
    shade.OutlineWidth = 0.0F;

    GameObject& unit = scene.CreateGameObject("Showcase");
    unit.SetActive(false);
    unit.GetTransform().SetPosition({0.0F, u.RootAboveBottom, 0.0F});
    GameObject& hop = Child(unit, "Hop");
    // The unit's root is RootAboveBottom up and this node goes the same distance down, to the feet
    // at y = 0. Scaling it stretches the unit upwards from the podium while the feet stay put.
    GameObject& breath = Child(hop, "Breath", {0.0F, -u.RootAboveBottom});
    // Back up at the root's height, so that the unit data's root-relative offsets, such as
    // Shoulder and HeadHeight, apply unchanged.
    GameObject& torso = Child(breath, "Torso", {0.0F, u.RootAboveBottom});
    // The capsule's middle as seen from the root. With the default sizes it is 0.65 - 0.1 = 0.55,
    // so the body spans -0.1 to 1.2 about the root.
    const float torsoCentre = 0.5F * u.BodyHeight - u.RootAboveBottom;
    ShapeRenderer& body =
        Shape(torso, ShapeKind::Capsule, {2.0F * u.BodyRadius, u.BodyHeight}, look.Color, ORDER_UNIT);
    body.Offset = {0.0F, torsoCentre};
    body.Outline = look.Outline;
    body.OutlineWidth = 0.05F;

    GameObject& head = Child(torso, "Head", {0.0F, u.HeadHeight});
    ShapeRenderer& headLook = Shape(head, ShapeKind::Circle, {2.0F * u.HeadRadius, 2.0F * u.HeadRadius},
                                    look.Color, ORDER_UNIT + 1);
    headLook.Outline = look.Outline;
    headLook.OutlineWidth = 0.05F;
    for (const float side : {-1.0F, 1.0F}) {
        GameObject& eye =
            Child(head, side < 0.0F ? "EyeLeft" : "EyeRight", {side * u.EyeSpacing, u.EyeHeight});
        // Looking down at the shop's shelves.
        eye.GetTransform().SetLocalRotation(Platform::Quaternion::Euler(0.0F, 0.0F, -75.0F));
        ShapeRenderer& white =
            Shape(eye, ShapeKind::Circle, {u.EyeSize, u.EyeSize}, Color::White(), ORDER_UNIT + 2);
        white.Decoration = Platform::ShapeDecoration::Eye;
        white.OutlineWidth = 0.025F;
    }
    // A node apart from the head, so that the hat's bounce leaves the head and eyes still.
    GameObject& hatHolder = Child(head, "HatHolder");

    GameObject& arm = Child(torso, "Arm", u.Shoulder);
    GameObject& armLook = Child(arm, "Visual");
    ShapeRenderer& armShape =
        Shape(armLook, ShapeKind::Capsule, {2.0F * u.ArmRadius, u.ArmLength}, look.Color, ORDER_UNIT + 4);
    // The shape hangs down from the shoulder, so turning the Arm node swings it about that end.
    armShape.Offset = {0.0F, -0.5F * u.ArmLength};
    armShape.Outline = look.Outline;

    // Held by Breath, not by the arm: the ball does not follow the arm's turn by itself, and the
    // HasBall track has to move both.
    GameObject& ball = Child(breath, "Ball");
    ShapeRenderer& ballLook =
        Shape(ball, ShapeKind::Circle, {2.0F * data.Ball.Radius, 2.0F * data.Ball.Radius}, data.Ball.Color,
              ORDER_UNIT + 5);
    ballLook.Outline = data.Ball.SeamColor;
    ballLook.Decoration = Platform::ShapeDecoration::BallSeams;
    ballLook.CastsShadow = true;

    built.Unit = &unit.AddComponent<Basketball::UnitSkinChanger>(
        std::vector<ShapeRenderer*>{&body, &headLook, &armShape});
    built.Ball = &ball.AddComponent<Basketball::BallSkinChanger>(ballLook);
    built.Hat = &head.AddComponent<Basketball::HatSkinChanger>(hatHolder.GetTransform(), u.HeadRadius,
                                                               ORDER_UNIT + 3);

    auto& animator = unit.AddComponent<Platform::Animator>();
    built.Animator = &animator;
    Platform::Transform* breathing = &breath.GetTransform();
    animator.AddLoop(BREATH_PERIOD, [breathing](float phase) {
        // At the peak s = 0.03: the unit is 1.03 times as tall and 0.985 times as wide.
        const float s = BREATH_DEPTH * std::sin(2.0F * PI * phase);
        breathing->SetLocalScale({1.0F - 0.5F * s, 1.0F + s, 1.0F});
    });
    // The ball: up in the hand at the end of the turned arm, or resting on the podium.
    Platform::Transform* armPivot = &arm.GetTransform();
    Platform::Transform* ballPose = &ball.GetTransform();
    // Ball positions are relative to Breath, at the feet, so the root-relative shoulder is raised
    // by RootAboveBottom: 0.95 + 0.1 = 1.05 by default.
    const Vector2 shoulder{u.Shoulder.x, u.Shoulder.y + u.RootAboveBottom};
    const float reach = u.ArmLength + 0.5F * data.Ball.Radius;
    const float holdRad = ARM_HOLD_ANGLE * PI / 180.0F;
    // An arm hanging down and turned by the hold angle points along (sin, -cos). With the default
    // sizes reach is 0.66 and the ball is held at about (0.88, 0.74).
    const Vector2 held{shoulder.x + std::sin(holdRad) * reach, shoulder.y - std::cos(holdRad) * reach};
    // Down by the other foot, clear of the shop's buttons on either side.
    const Vector2 rest{-(u.BodyRadius + data.Ball.Radius + 0.05F), data.Ball.Radius};
    animator.AddBool(
        ShowcaseScene::HAS_BALL, BALL_BLEND_SECONDS,
        [armPivot, ballPose, held, rest](float weight) {
            // Arm and ball share one eased weight, so they arrive together: 0 is the ball on the
            // podium, 1 the ball in the hand.
            const float w = SmoothStep(weight);
            armPivot->SetLocalRotation(
                Platform::Quaternion::Euler(0.0F, 0.0F, Lerp(ARM_REST_ANGLE, ARM_HOLD_ANGLE, w)));
            // Lowering, the ball drops in an arc rather than sliding.
            const float lift = 0.25F * std::sin(PI * w);
            ballPose->SetLocalPosition({Lerp(rest.x, held.x, w), Lerp(rest.y, held.y, w) + lift, 0.0F});
        },
        true);
    Platform::Transform* hopping = &hop.GetTransform();
    Platform::Transform* shadowPose = &shadow.GetTransform();
    animator.AddTrigger(ShowcaseScene::CHANGE, CHANGE_SECONDS, [hopping, shadowPose](float t) {
        // The sine is zero at both ends, so the hop leaves from and returns to the podium, peaking
        // halfway.
        const float height = HOP_HEIGHT * std::sin(PI * t);
        hopping->SetLocalPosition({0.0F, height, 0.0F});
        // A turn about the upright axis, seen side on: the unit narrows to an edge and widens again.
        const float turn = std::cos(2.0F * PI * SmoothStep(t));
        // Goes from 1 through -1, the mirrored unit at the top of the hop, back to 1. Near the
        // edge-on moments the width is held at 0.06, so it never reaches zero.
        hopping->SetLocalScale({std::abs(turn) < 0.06F ? 0.06F : turn, 1.0F, 1.0F});
        // Full size on the ground, half size at the top of the hop.
        const float shrink = 1.0F - 0.5F * height / HOP_HEIGHT;
        shadowPose->SetLocalScale({shrink, shrink, 1.0F});
    });
    Platform::Transform* hatPose = &hatHolder.GetTransform();
    animator.AddTrigger(ShowcaseScene::CHANGE_HAT, HAT_SECONDS, [hatPose](float t) {
        const float up = HAT_BOUNCE * std::sin(PI * t);
        // Squashed a little as it lands.
        const float squash = t > 0.8F ? 1.0F - 0.6F * (1.0F - t) : 1.0F;
        hatPose->SetLocalPosition({0.0F, up, 0.0F});
        hatPose->SetLocalScale({2.0F - squash, squash, 1.0F});
    });
    // The ball has no position of its own until the HasBall track sets one, so this comes after
    // the tracks are added and before the unit is shown.
    animator.Apply();
    unit.SetActive(true);

    GameObject& camera = scene.CreateGameObject("ShowcaseCamera");
    camera.GetTransform().SetPosition(Vector3(CAMERA_CENTRE));
    auto& view = camera.AddComponent<Platform::VirtualCamera>();
    view.OrthographicSize = CAMERA_SIZE;
    built.Camera = &view;
    return built;
}

}  // namespace Swishfall::Core::Scenes
