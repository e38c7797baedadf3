/*
 * Assembles the tutorial's scene from the match data: physics settings, the player's unit with a
 * guiding arrow, a fixed camera, the playground, the throw points, a target marker and the hint
 * canvas. The playground is looked up first, so a wrong name throws before anything is created.
 * The unit has to exist before its arrow, which hangs on the unit's root body. The arrow, the text
 * panel and the drag hint are built complete but switched off, and the code that runs the tutorial
 * has to show them. The result points at objects owned elsewhere, in the scene.
 */
#include "core/match/scene/TutorialScene.h"

#include "core/match/scene/SceneParts.h"

#include <string>
#include <vector>

#include "core/match/basketball/BoosterTrigger.h"
#include "core/match/basketball/Player.h"
#include "core/match/tutorial/DragHint.h"
#include "core/match/tutorial/PositionMarker.h"
#include "core/match/tutorial/TutorialPointer.h"
#include "core/match/tutorial/TutorialThrowPositionsProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

namespace Swishfall::Core::Scenes {

namespace {

using Parts::Child;
using Parts::DARK;
using Parts::GOLD;
using Parts::Shape;

using Platform::Color;
using Platform::GameObject;
using Platform::ShapeKind;
using Platform::ShapeRenderer;
using Platform::Vector2;
using Platform::Vector3;

// Over the world, under the game's screens and the fader.
constexpr int CANVAS_SORTING_ORDER = 50;
// Just under the player's own aim arrow, over everything else of the world.
constexpr int ORDER_TUTORIAL_POINTER = 29;
constexpr int ORDER_MARKER = 28;

// A gold arrow with a dark edge, wider than the white aim arrow so that both read when they overlap.
Tutorial::TutorialPointer& BuildPointer(const BuiltUnit& player, const UnitData& u) {
    // Hanging on the root body at the BallHolder pivot, the arrow moves along with the unit.
    GameObject& body = player.Unit->RootRigidbody().Owner();
    GameObject& pointer = Child(body, "TutorialPointer", u.BallHolder);
    // The sizes come from the same unit data as the aim arrow's; by default the width is 1.45 *
    // 0.32 = 0.464.
    ShapeRenderer& arrow = Shape(pointer, ShapeKind::Box, {1.45F * u.PointerWidth, u.PointerMinSize}, GOLD,
                                 ORDER_TUTORIAL_POINTER);
    arrow.Decoration = Platform::ShapeDecoration::Arrow;
    // Half the length is added because the offset places the arrow's middle. By default that is
    // 0.45 + 0.3 = 0.75, which leaves the near end PointerGap away from the pivot.
    arrow.Offset = {0.0F, u.PointerGap + 0.5F * u.PointerMinSize};
    arrow.Outline = DARK;
    arrow.OutlineWidth = 0.06F;
    arrow.Alpha = 0.9F;
    arrow.Shaded = false;
    // The component receives the same minimum size and gap as the shape above, so the two must be
    // changed together.
    auto& component = pointer.AddComponent<Tutorial::TutorialPointer>(
        pointer.GetTransform(), arrow, u.PointerMinSize, u.PointerMaxSize, u.PointerGap);
    pointer.SetActive(false);
    return component;
}

// A target: a bold white ring edged in dark blue round a gold bull's eye, big enough to read on the sky.
Tutorial::PositionMarker& BuildMarker(Platform::Scene& scene) {
    GameObject& marker = scene.CreateGameObject("PositionMarker");
    // The halo, ring and bull's eye take rising orders from ORDER_MARKER, so each is drawn over
    // the one before it.
    ShapeRenderer& halo = Shape(marker, ShapeKind::Circle, {1.5F, 1.5F}, Color::White(), ORDER_MARKER);
    halo.Alpha = 0.35F;
    halo.OutlineWidth = 0.0F;
    halo.Shaded = false;
    GameObject& ring = Child(marker, "Ring");
    ShapeRenderer& band = Shape(ring, ShapeKind::Ring, {1.1F, 1.1F}, Color::White(), ORDER_MARKER + 1);
    band.OutlineWidth = 0.16F;
    band.Outline = DARK;
    band.Shaded = false;
    GameObject& eye = Child(marker, "BullsEye");
    ShapeRenderer& dot = Shape(eye, ShapeKind::Circle, {0.42F, 0.42F}, GOLD, ORDER_MARKER + 2);
    dot.Outline = DARK;
    dot.OutlineWidth = 0.05F;
    return marker.AddComponent<Tutorial::PositionMarker>();
}

// Makes two separate things under one canvas, the text panel and the drag hint. Just the hint's
// component is returned; the panel and its text are left to be reached through the canvas's
// objects.
Tutorial::DragHint& BuildHintCanvas(Platform::Scene& scene) {
    using Platform::UI::Layout;
    using Platform::UI::UIBuilder;
    GameObject& canvas = UIBuilder::CreateCanvas("TutorialCanvas", CANVAS_SORTING_ORDER, &scene);
    Platform::Transform& root = canvas.GetTransform();

    // Nothing here takes a press: the whole screen is the player's to drag on.
    Platform::UI::Image& panel =
        UIBuilder::CreateImage(root, "HintPanel", Layout::At({0.5F, 1.0F}, {0.0F, -300.0F}, {820.0F, 190.0F}),
                               DARK.WithAlpha(0.82F), 48.0F);
    // Images and texts added to this canvas need this as well, or they could catch the drag meant
    // for the throw.
    panel.RaycastTarget = false;
    panel.OutlineColor = Color::White().WithAlpha(0.9F);
    panel.OutlineWidth = 6.0F;
    panel.Shaded = true;
    panel.ShadowColor = Color(0.0F, 0.0F, 0.0F, 0.35F);
    // Starts empty; the words are filled in elsewhere.
    Platform::UI::Text& text =
        UIBuilder::CreateText(panel.GetTransform(), "tutorial_text", Layout::Fill(30, 20, 30, 20), "",
                              Platform::UI::UIStyle::TITLE_SIZE, Color::White());
    text.RaycastTarget = false;
    text.Bold = true;
    UIBuilder::OutlineForColour(text);
    // Switches off the panel's object, and the text below it disappears with it.
    panel.Owner().SetActive(false);

    GameObject& hint = UIBuilder::CreateWidget(root, "DragHint", Layout::Fill());
    // The resting place of both the ring and the hand, also handed to DragHint below. All three
    // uses have to agree, or the hint would start away from where it is laid out.
    const Vector2 origin{0.0F, -260.0F};
    // The fill is fully transparent, so just the gold outline shows.
    Platform::UI::Image& ring =
        UIBuilder::CreateImage(hint.GetTransform(), "TouchRing", Layout::Centre({150.0F, 150.0F}, origin),
                               Color::White().WithAlpha(0.0F), 75.0F);
    ring.RaycastTarget = false;
    ring.OutlineColor = GOLD;
    ring.OutlineWidth = 12.0F;
    Platform::UI::Image& hand =
        UIBuilder::CreateIcon(hint.GetTransform(), "Hand", Layout::Centre({200.0F, 260.0F}, origin),
                              Tutorial::DragHint::HandSprite());
    hand.RaycastTarget = false;
    auto& component = hint.AddComponent<Tutorial::DragHint>(
        *hand.Owner().GetComponent<Platform::UI::RectTransform>(), hand,
        *ring.Owner().GetComponent<Platform::UI::RectTransform>(), ring, origin);
    hint.SetActive(false);
    return component;
}

}  // namespace

TutorialScene BuildTutorialScene(Platform::Scene& scene, const MatchSceneData& data) {
    const PlaygroundData* playground = data.FindPlayground(data.Tutorial.Playground);
    // A missing playground is treated as a programming error here, not as a data error to recover
    // from.
    if (playground == nullptr) {
        throw std::logic_error("BuildTutorialScene: no playground " + data.Tutorial.Playground);
    }
    ApplyPhysicsSettings(scene.Physics(), data.Duel);
    TutorialScene built;
    built.Player = BuildUnit(scene, data.Duel, UnitSide::Player);
    built.Pointer = &BuildPointer(built.Player, data.Duel.Unit);

    // The view of the duel's camera at rest: the whole court, without following the unit about.
    GameObject& camera = scene.CreateGameObject("TutorialCamera");
    // Set once from the player's start position. Camera.FollowWeight is not read, since nothing is
    // followed here.
    camera.GetTransform().SetPosition(Vector3(data.Duel.Player.Position));
    auto& view = camera.AddComponent<Platform::VirtualCamera>();
    view.Priority = data.Duel.Camera.Priority;
    view.OrthographicSize = data.Duel.Camera.OrthographicSize;
    view.Offset = data.Duel.Camera.Offset;
    built.Camera = &view;

    GameObject& court = BuildPlayground(scene, nullptr, *playground);
    // A playground without a booster is accepted. One that has it keeps the object, switched off,
    // so that it plays no part in the lesson.
    if (auto* booster = court.GetComponentInChildren<Basketball::BoosterTrigger>(true)) {
        booster->Owner().SetActive(false);
    }
    built.Playground = &court;

    GameObject& points = scene.CreateGameObject("TutorialPoints");
    std::vector<Platform::Transform*> transforms;
    for (std::size_t i = 0; i < data.Tutorial.Points.size(); ++i) {
        // The points are local to TutorialPoints, so they match the data's world positions as long
        // as that object stays at the origin.
        GameObject& point = Child(points, "Point" + std::to_string(i), data.Tutorial.Points[i]);
        transforms.push_back(&point.GetTransform());
    }
    // The transforms are in the order of Tutorial.Points, so index i here is point i of the data.
    // With no points the provider receives an empty list.
    built.Positions = &points.AddComponent<Tutorial::TutorialThrowPositionsProvider>(std::move(transforms));
    built.Marker = &BuildMarker(scene);
    built.Hand = &BuildHintCanvas(scene);
    return built;
}

}  // namespace Swishfall::Core::Scenes
