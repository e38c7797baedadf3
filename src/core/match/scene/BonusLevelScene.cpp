/*
 * Assembles the bonus level in code: the player's unit with its ball, a playground with two hoops,
 * the x2 band, the signs and the camera. BuildBonusLevelScene runs the steps in order and ends
 * with the scene context, which needs the band's trigger and both hoops from the earlier steps.
 * The helpers before it build the band and the signs, whose text is drawn as strokes from Glyph.
 * The result points at components that live on the scene's objects, so it must not be used after
 * the scene is gone.
 */
#include "core/match/scene/BonusLevelScene.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/bonus/BonusLevelPlayer.h"
#include "core/match/bonus/BonusLevelSceneContext.h"
#include "core/match/scene/MatchLayers.h"
#include "core/match/scene/PlayEffectsOnEnable.h"
#include "core/match/scene/SceneParts.h"
#include "devutilities/components/TriggerDispatcher3D.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ShapeRenderer.h"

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

// The band's parts also use the numbers next to this one: 14 for the halo, 15 for the band and 16
// for the armed look.
constexpr int ORDER_ZONE = 15;
constexpr int ORDER_LABEL = 23;

// Strokes of a seven-segment figure in a unit cell (x right, y down), for the few characters the gallery
// writes on its signs: the hoop values and the multiplier.
std::vector<std::vector<Vector2>> Glyph(char c) {
    const Vector2 tl{0, 0}, tr{1, 0}, ml{0, 0.5F}, mr{1, 0.5F}, bl{0, 1}, br{1, 1};
    // Each inner list is one unbroken stroke, so '3' and 'x' take two. Any other character gives
    // no strokes, and PaintLabel leaves a blank cell of the usual width for it.
    switch (c) {
        case '0':
            return {{tl, tr, br, bl, tl}};
        case '1':
            return {{{0.25F, 0.2F}, {0.6F, 0}, {0.6F, 1}}};
        case '2':
            return {{tl, tr, mr, ml, bl, br}};
        case '3':
            return {{tl, tr, br, bl}, {{0.3F, 0.5F}, mr}};
        case 'x':
            return {{{0.05F, 0.35F}, {0.95F, 1}}, {{0.95F, 0.35F}, {0.05F, 1}}};
        default:
            return {};
    }
}

// The sign's text, centred in `box`, as thick rounded strokes with a dark edge.
void PaintLabel(Platform::Painter& painter, const Platform::RectF& box, std::string_view text, Color colour) {
    const float height = 0.56F * box.Height();
    const float width = 0.5F * height;
    const float gap = 0.32F * height;
    // There is one gap fewer than there are characters. In a box 100 high the figures are 56 high
    // and 28 wide with gaps of 17.92, so "10" is 73.92 wide and starts 36.96 left of the centre.
    const float total = static_cast<float>(text.size()) * width + static_cast<float>(text.size() - 1) * gap;
    float x = 0.5F * (box.X0 + box.X1) - 0.5F * total;
    const float y = 0.5F * (box.Y0 + box.Y1) - 0.5F * height;
    const float stroke = 0.2F * height;
    for (const char c : text) {
        for (const auto& line : Glyph(c)) {
            std::vector<Vector2> points;
            points.reserve(line.size());
            for (const Vector2 p : line) {
                points.push_back({x + p.x * width, y + p.y * height});
            }
            // The dark stroke goes first and is wider by 0.12 of the height, which leaves an edge
            // of 0.06 on each side. Painted second, it would cover the colour.
            painter.StrokePolyline(points, stroke + 0.12F * height, Platform::Paint::Solid(DARK));
            painter.StrokePolyline(points, stroke, Platform::Paint::Solid(colour));
        }
        x += width + gap;
    }
}

// A rounded sign with its text, hanging at `position` under `parent`.
void BuildSign(GameObject& parent, const char* name, Vector2 position, Vector2 size, std::string_view text,
               Color fill, Color textColour) {
    GameObject& sign = Child(parent, name, position);
    ShapeRenderer& look = Shape(sign, ShapeKind::RoundedBox, size, fill, ORDER_LABEL);
    look.CornerRadius = 0.3F * size.y;
    look.Outline = DARK;
    look.OutlineWidth = 0.05F;
    // The overlay is kept and painted later, so it holds its own copy of the text; the view passed
    // in may be gone by then.
    look.Overlay = [text = std::string(text), textColour](Platform::Painter& painter,
                                                          const Platform::RectF& box) {
        PaintLabel(painter, box, text, textColour);
    };
}

// The x2 band: a trigger for every ball, thrown or shrinking, drawn as a translucent glowing gate with a
// steady shimmer, and a brighter look that the state shows while a doubling waits for its hoop.
std::pair<DevUtilities::Components::TriggerDispatcher3D*, GameObject*> BuildX2Zone(
    GameObject& parent, const BonusLevelSceneData& data) {
    GameObject& zone = Child(parent, "X2Zone", data.X2Position);
    zone.GetTransform().SetLocalRotation(Platform::Quaternion::Euler(0.0F, 0.0F, data.X2Angle));
    zone.SetLayer(MatchLayers::TRIGGERS);
    // The band is drawn flat, but its trigger is 2 units deep along z.
    zone.AddComponent<Platform::BoxCollider>(Vector3(data.X2Size.x, data.X2Size.y, 2.0F)).SetIsTrigger(true);
    auto& dispatcher = zone.AddComponent<DevUtilities::Components::TriggerDispatcher3D>(
        MatchLayers::Bit(MatchLayers::PLAYER_BALL) | MatchLayers::Bit(MatchLayers::DEFAULT));

    GameObject& halo = Child(zone, "Halo");
    // The halo is 0.5 larger both ways and so stands out 0.25 on every side. A radius of half the
    // width rounds the ends fully: a band of 1 x 4 gets a halo of 1.5 x 4.5 with radius 0.75.
    ShapeRenderer& haloLook = Shape(halo, ShapeKind::RoundedBox, {data.X2Size.x + 0.5F, data.X2Size.y + 0.5F},
                                    data.X2Color, ORDER_ZONE - 1);
    haloLook.CornerRadius = 0.5F * (data.X2Size.x + 0.5F);
    haloLook.Alpha = 0.18F;
    haloLook.OutlineWidth = 0.0F;
    haloLook.Shaded = false;
    ShapeRenderer& band = Shape(zone, ShapeKind::RoundedBox, data.X2Size, data.X2Color, ORDER_ZONE);
    band.CornerRadius = 0.5F * data.X2Size.x;
    band.Alpha = 0.38F;
    band.Outline = data.X2Color;
    band.OutlineWidth = 0.07F;
    band.Decoration = Platform::ShapeDecoration::Shine;

    GameObject& sparkle = Child(zone, "Sparkle");
    auto& shimmer = sparkle.AddComponent<Platform::ParticleEffect>();
    shimmer.Kind = Platform::ParticleKind::Shimmer;
    shimmer.Tint = GOLD;
    shimmer.Duration = 1.6F;
    shimmer.Count = 18;
    shimmer.Radius = 0.5F * data.X2Size.y;
    shimmer.Loop = true;
    sparkle.AddComponent<PlayEffectsOnEnable>();

    GameObject& armed = Child(zone, "Armed");
    // The same size as the band and one order higher, so it lies over the band while it is on.
    ShapeRenderer& armedLook = Shape(armed, ShapeKind::RoundedBox, data.X2Size, GOLD, ORDER_ZONE + 1);
    armedLook.CornerRadius = 0.5F * data.X2Size.x;
    armedLook.Alpha = 0.55F;
    armedLook.Outline = Color::White();
    armedLook.OutlineWidth = 0.09F;
    armedLook.Decoration = Platform::ShapeDecoration::Shine;
    // Hidden from the start; the returned pointer is how it gets switched on.
    armed.SetActive(false);

    // The sign never gets narrower than 1.1, which leaves room for its text: a band 0.6 wide gives
    // 1.1, one 1.2 wide gives 1.5. Its centre is 0.5 above the band's top edge and its height
    // 0.75, so a gap of 0.125 remains. As a child of the zone it tilts with the band.
    const float signWidth = std::max(1.1F, data.X2Size.x + 0.3F);
    BuildSign(zone, "X2Sign", {0.0F, 0.5F * data.X2Size.y + 0.5F}, {signWidth, 0.75F}, "x2", GOLD,
              Color::White());
    return {&dispatcher, &armed};
}

// The sign over a hoop's ring that says what it is worth.
void BuildHoopSign(GameObject& hoop, const HoopData& data, std::string_view value) {
    const float side = static_cast<float>(data.BoardSide);
    // The middle of the board, seen from the ring's centre. With radius 0.5, gap 0.1 and a board
    // 0.2 thick it is 0.7 for side 1 and -0.7 for side -1.
    const float boardX = side * (data.RingRadius + data.BoardGap + 0.5F * data.BoardSize.x);
    // Takes the board's lower edge as 0.25 below the hoop's origin. A board 1.5 high then ends at
    // 1.25; the sign's centre is at 1.7 and its lower edge at 1.35.
    const float top = -0.25F + data.BoardSize.y;
    // Grows with the text: 0.92 for "3" and 1.34 for "10". The sign's outer edge stays on the
    // board's middle line, so a longer value spreads towards the ring.
    const float width = 0.5F + 0.42F * static_cast<float>(value.size());
    BuildSign(hoop, "ValueSign", {boardX - side * 0.5F * width, top + 0.45F}, {width, 0.7F}, value,
              Color::White(), GOLD);
}

}  // namespace

BonusLevelScene BuildBonusLevelScene(Platform::Scene& scene, const DuelSceneData& duel,
                                     const BonusLevelSceneData& data) {
    ApplyPhysicsSettings(scene.Physics(), duel);
    BonusLevelScene built;
    const int pool = data.CachedBallsCount;
    BuiltUnit unit = BuildUnit(
        scene, duel, UnitSide::Player,
        [&built, pool](GameObject& object, const Basketball::UnitParts& unitParts,
                       const Basketball::PlayerParts* playerParts) -> Basketball::Unit& {
            // BuildUnit has to pass the player parts for UnitSide::Player, as they are
            // dereferenced here.
            auto& player = object.AddComponent<BonusLevel::BonusLevelPlayer>(unitParts, *playerParts, pool);
            // Kept for the caller and for the fake ball's scale below, which relies on BuildUnit
            // having run this callback before it returns.
            built.Player = &player;
            return player;
        });
    // The copies start at the template's scale and shrink from the same size; the held ball matches them.
    const Vector3 ballScale{BonusLevel::BonusLevelPlayer::BALL_SCALE,
                            BonusLevel::BonusLevelPlayer::BALL_SCALE,
                            BonusLevel::BonusLevelPlayer::BALL_SCALE};
    unit.Ball->GetTransform().SetLocalScale(ballScale);
    built.Player->FakeBall().SetLocalScale(ballScale);

    GameObject& playground = BuildPlayground(scene, nullptr, data.Playground);
    // Looked up before the x10 hoop joins the playground, so the search cannot return that one
    // instead.
    auto* x3 = playground.GetComponentInChildren<Basketball::Hoop>(true);
    GameObject& x10Object = BuildPlaygroundHoop(playground, data.X10Hoop, data.Playground.Floor);
    x10Object.SetName("Hoop10");
    auto* x10 = x10Object.GetComponent<Basketball::Hoop>();
    BuildHoopSign(x3->Owner(), data.Playground.Hoop, "3");
    BuildHoopSign(x10Object, data.X10Hoop, "10");
    const auto [trigger, armed] = BuildX2Zone(playground, data);

    GameObject& camera = scene.CreateGameObject("BonusCamera");
    camera.GetTransform().SetPosition(Vector3(data.CameraPosition));
    auto& view = camera.AddComponent<Platform::VirtualCamera>();
    view.Priority = duel.Camera.Priority;
    view.OrthographicSize = data.CameraSize;
    built.Camera = &view;

    GameObject& root = scene.CreateGameObject("BonusLevel");
    // Added last, because it takes references to the trigger and to both hoops, which must exist
    // by now.
    built.Context = &root.AddComponent<BonusLevel::BonusLevelSceneContext>(*trigger, *x3, *x10, armed);
    return built;
}

}  // namespace Swishfall::Core::Scenes
