// Cost of drawing with the software renderer at the window's default 540 x 960.
// Goals: one duel frame with the trajectory preview on at most 4 ms median (a quarter of a 60 Hz frame);
// laying out and drawing a screen of 200 widgets at most 1 ms.
// `bench_render --screenshot=FILE.png` writes the duel frame instead of measuring, for looking at it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIRenderer.h"

namespace {

using namespace Platform;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The result is dereferenced unchecked, so pass only well-formed colour literals, as the callers
// here do.
Color Hex(const char* hex) {
    return *Color::FromHex(hex);
}

// The position is local to the parent; with a null parent it is a world position. Everything lies
// at z = 0, so the sorting order decides what covers what. The shape is returned for the caller to
// set its outline, corners and decoration.
ShapeRenderer& AddShape(Transform* parent, const char* name, Vector2 position, ShapeKind kind, Vector2 size,
                        Color fill, int order) {
    GameObject& object = GameObject::Create(name, parent);
    object.GetTransform().SetLocalPosition({position.x, position.y, 0.0F});
    auto& shape = object.AddComponent<ShapeRenderer>();
    shape.Kind = kind;
    shape.Size = size;
    shape.Fill = fill;
    shape.SortingOrder = order;
    return shape;
}

// A unit the way the match builds one: capsule body, head with two eyes, an arm, a hat.
void AddUnit(Vector2 at, Color skin, float facing, bool holdsBall) {
    // The sign of facing mirrors the whole unit: 1 looks right, -1 looks left. It multiplies the x
    // offsets below, so a value other than these two would also stretch them.
    GameObject& root = GameObject::Create(facing > 0 ? "Player" : "Bot");
    root.GetTransform().SetPosition({at.x, at.y, 0.0F});
    Transform* t = &root.GetTransform();
    auto& body = AddShape(t, "Body", {0.0F, 0.85F}, ShapeKind::Capsule, {1.0F, 1.7F}, skin, 10);
    body.OutlineWidth = 0.06F;
    body.CastsShadow = true;
    auto& head = AddShape(t, "Head", {0.0F, 2.15F}, ShapeKind::Circle, {1.05F, 1.05F}, skin, 11);
    head.OutlineWidth = 0.06F;
    for (float side : {-0.2F, 0.2F}) {
        // Both eyes shift towards the side the unit faces: at -0.08 and 0.32 when it looks right,
        // at -0.32 and 0.08 when it looks left.
        auto& eye = AddShape(t, "Eye", {side + 0.12F * facing, 2.25F}, ShapeKind::Circle, {0.34F, 0.34F},
                             Color::White(), 12);
        eye.Decoration = ShapeDecoration::Eye;
        eye.OutlineWidth = 0.03F;
        // 155 is 180 - 25, the same upward tilt mirrored to the left.
        eye.GetTransform().SetLocalEulerAngles({0.0F, 0.0F, facing > 0 ? 25.0F : 155.0F});
    }
    auto& arm = AddShape(t, "Arm", {0.45F * facing, 1.15F}, ShapeKind::Capsule, {0.3F, 0.9F}, skin, 13);
    arm.OutlineWidth = 0.05F;
    // Leans the upright capsule forwards. For a unit facing right its upper end comes to about
    // (0.8, 1.44), just under the held ball's centre at (0.8, 1.55).
    arm.GetTransform().SetLocalEulerAngles({0.0F, 0.0F, -50.0F * facing});
    auto& hat = AddShape(t, "Hat", {0.0F, 2.62F}, ShapeKind::RoundedBox, {0.9F, 0.3F}, Hex("#FFD166"), 14);
    hat.CornerRadius = 0.12F;
    hat.OutlineWidth = 0.05F;
    if (holdsBall) {
        auto& ball = AddShape(t, "Ball", {0.8F * facing, 1.55F}, ShapeKind::Circle, {0.55F, 0.55F},
                              Hex("#F77F00"), 20);
        ball.OutlineWidth = 0.04F;
        ball.Decoration = ShapeDecoration::BallSeams;
        ball.CastsShadow = true;
        ball.GetTransform().SetLocalEulerAngles({0.0F, 0.0F, 20.0F});
    }
}

// Draws a duel as a still picture made of plain shapes, with no match logic behind it. Sorting
// orders run from back to front: scenery 1 to 8, units 10 to 14, balls 20, trajectory 29, arrow
// 30, confetti 40. A new shape needs an order that fits between these.
void BuildDuel(Scene& scene) {
    (void)scene;
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0.0F, 6.0F, -10.0F});
    cameraObject.AddComponent<Camera>().OrthographicSize = 8.0F;

    GameObject& ground = GameObject::Create("Ground");
    // Centred at -1.5 with a height of 3, the ground has its top at y = 0, where the units' bodies
    // begin. It is the one object here that has a collider.
    ground.GetTransform().SetPosition({0.0F, -1.5F, 0.0F});
    ground.AddComponent<BoxCollider>(Vector3{14.0F, 3.0F, 2.0F});
    auto& court = ground.AddComponent<ShapeRenderer>();
    court.Kind = ShapeKind::Box;
    court.Size = {14.0F, 3.0F};
    court.Fill = Hex("#F4A259");
    court.OutlineWidth = 0.0F;
    // Its top edge is flush with the ground: centre -0.05 plus half of 0.1 is 0.
    auto& line = AddShape(nullptr, "CourtLine", {0.0F, -0.05F}, ShapeKind::Box, {14.0F, 0.1F},
                          Color::White().WithAlpha(0.7F), 1);
    line.OutlineWidth = 0.0F;
    line.Shaded = false;

    for (float side : {-1.0F, 1.0F}) {
        auto& wall = AddShape(nullptr, "Wall", {side * 4.85F, 3.5F}, ShapeKind::RoundedBox, {0.7F, 7.0F},
                              Hex("#5C7AEA"), 2);
        wall.CornerRadius = 0.2F;
        wall.OutlineWidth = 0.05F;
    }
    auto& block =
        AddShape(nullptr, "Obstacle", {0.0F, 2.6F}, ShapeKind::RoundedBox, {1.6F, 0.5F}, Hex("#90BE6D"), 3);
    block.CornerRadius = 0.2F;
    block.OutlineWidth = 0.05F;

    auto& pole = AddShape(nullptr, "Pole", {0.0F, 5.6F}, ShapeKind::Box, {0.22F, 6.2F}, Hex("#6C757D"), 4);
    pole.OutlineWidth = 0.04F;
    auto& board =
        AddShape(nullptr, "Backboard", {0.0F, 10.9F}, ShapeKind::RoundedBox, {2.6F, 1.7F}, Color::White(), 5);
    board.CornerRadius = 0.15F;
    board.OutlineWidth = 0.06F;
    // The clear fill leaves just the red outline, so the board shows through.
    auto& square = AddShape(nullptr, "BoardSquare", {0.0F, 10.7F}, ShapeKind::RoundedBox, {0.9F, 0.7F},
                            Color::Clear(), 6);
    square.Outline = Hex("#E63946");
    square.OutlineWidth = 0.07F;
    square.Shaded = false;
    auto& net = AddShape(nullptr, "Net", {0.0F, 9.55F}, ShapeKind::Box, {1.3F, 0.95F}, Color::White(), 7);
    net.Decoration = ShapeDecoration::NetStrings;
    auto& ring =
        AddShape(nullptr, "Ring", {0.0F, 10.05F}, ShapeKind::Capsule, {0.16F, 1.45F}, Hex("#F3722C"), 8);
    // The capsule is made upright, 1.45 long, and laid flat here. It then spans x from -0.725 to
    // 0.725, a little wider than the net, whose top edge is right below it.
    ring.GetTransform().SetLocalEulerAngles({0.0F, 0.0F, 90.0F});
    ring.OutlineWidth = 0.04F;

    AddUnit({-3.0F, 0.0F}, Hex("#3A86FF"), 1.0F, true);
    AddUnit({3.0F, 0.0F}, Hex("#FF4D6D"), -1.0F, false);

    auto& looseBall =
        AddShape(nullptr, "BotBall", {2.2F, 0.3F}, ShapeKind::Circle, {0.55F, 0.55F}, Hex("#F77F00"), 20);
    looseBall.OutlineWidth = 0.04F;
    looseBall.Decoration = ShapeDecoration::BallSeams;

    // Aim arrow and the trajectory preview from the player's ball.
    auto& arrow =
        AddShape(nullptr, "AimArrow", {-2.1F, 1.6F}, ShapeKind::Box, {0.5F, 1.5F}, Color::White(), 30);
    arrow.Decoration = ShapeDecoration::Arrow;
    arrow.OutlineWidth = 0.05F;
    // Moves the drawing away from the pivot, so the arrow turns about a point behind its tail: the
    // tail begins 0.95 - 0.75 = 0.2 from the pivot.
    arrow.Offset = {0.0F, 0.95F};
    // The arrow points up when unrotated, so 90 is taken from the aim's 58 degrees above the
    // horizontal, leaving a turn of -32.
    arrow.GetTransform().SetLocalEulerAngles({0.0F, 0.0F, 58.0F - 90.0F});
    GameObject& preview = GameObject::Create("Trajectory");
    auto& path = preview.AddComponent<LineRenderer>();
    path.Dotted = true;
    path.Width = 0.16F;
    path.DotSpacing = 0.35F;
    path.EndAlpha = 0.1F;
    path.SortingOrder = 29;
    // 41 points, 0.04 s apart, follow a throw at velocity (3, 11.5) under gravity for 1.6 s. They
    // start by the held ball at x = -2.2, peak near y = 8.3 and end at about (2.6, 7.4).
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) * 0.04F;
        path.Points.push_back({-2.2F + 3.0F * t, 1.6F + 11.5F * t - 0.5F * 9.81F * t * t, 0.0F});
    }

    GameObject& confetti = GameObject::Create("Confetti");
    confetti.GetTransform().SetPosition({0.0F, 10.0F, 0.0F});
    auto& effect = confetti.AddComponent<ParticleEffect>();
    effect.Kind = ParticleKind::Confetti;
    effect.Count = 30;
    effect.Radius = 1.0F;
    // Far longer than the 20 frames the fixture runs, so the effect is still going in every timed
    // draw.
    effect.Duration = 100.0F;
    effect.SortingOrder = 40;
    effect.Play();
}

// The display is built on the engine, so the engine must stay declared first: members are
// constructed in that order and destroyed in reverse.
struct DuelFixture {
    Engine engine;
    Display display{engine, WIDTH, HEIGHT};

    DuelFixture() {
        engine.Scenes().Register(1, "duel", BuildDuel);
        engine.Scenes().LoadScene(1);
        // Lets the loaded scene and its confetti advance before anything is drawn.
        engine.RunFrames(20);
    }
};

// The loop renders without running engine frames, so the world stands still and each iteration
// draws the same moment. Simulation cost stays out of the figure.
void DuelFrame(benchmark::State& state) {
    DuelFixture fixture;
    for (auto _ : state) {
        fixture.display.Render();
        benchmark::DoNotOptimize(fixture.display.Frame().Pixels().data());
    }
}
// The aggregates of five repetitions include the median, which is what the goal is stated in.
BENCHMARK(DuelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A shop-like screen of 200 widgets: a header, then 32 rows of a panel, an icon, a name, a price and a
// button with its label (6 widgets a row), over the world. Measures the UI pass alone: layout and drawing.
void UiScreen(benchmark::State& state) {
    Engine engine;
    UI::Frontend frontend(engine, {WIDTH, HEIGHT});
    engine.Scenes().Register(1, "menu", [](Scene&) {});
    engine.Scenes().LoadScene(1);
    using UI::Layout;
    using UI::UIBuilder;
    using UI::UIStyle;
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas", 0);
    Transform& root = canvas.GetTransform();
    int widgets = 0;
    // The layout is made for a canvas 1080 units wide, which the header fills; it is not in pixels
    // of the 540-wide frame.
    UIBuilder::CreateImage(root, "Header", Layout::At({0.5F, 1.0F}, {0.0F, 0.0F}, {1080.0F, 160.0F}),
                           UIStyle::TICKETS);
    UIBuilder::CreateText(root, "Title", Layout::At({0.5F, 1.0F}, {0.0F, -40.0F}, {800.0F, 90.0F}),
                          "皮肤商店", 80.0F, Color::White());
    widgets += 2;
    // Both limits are reached together: 2 header widgets and 33 rows of 6 make 200. Change the
    // widgets per row and the count below must change with them.
    for (int i = 0; i < 33 && widgets < 200; ++i) {
        // Rows fill three columns of 11, top to bottom. Row 14 is fourth in the middle column: x =
        // 0, y = -190 - 3 * 150 = -640. Panels of 340 by 136 leave gaps of 20 across and 14 down.
        const float y = -190.0F - static_cast<float>(i % 11) * 150.0F;
        const float x = static_cast<float>(i / 11) * 360.0F - 360.0F;
        auto& panel = UIBuilder::CreateImage(root, "Row", Layout::At({0.5F, 1.0F}, {x, y}, {340.0F, 136.0F}),
                                             Color::White(), 24.0F);
        panel.ShadowColor = Color(0.0F, 0.0F, 0.0F, 0.2F);
        Transform& row = panel.GetTransform();
        UIBuilder::CreateIcon(row, "Icon", Layout::At({0.0F, 0.5F}, {12.0F, 0.0F}, {96.0F, 96.0F}),
                              UI::Icons::Coin());
        UIBuilder::CreateText(row, "Name", Layout::At({0.0F, 1.0F}, {120.0F, -12.0F}, {200.0F, 50.0F}),
                              "蓝色 No." + std::to_string(i), 36.0F, UIStyle::DARK_TEXT,
                              TextAnchor::MiddleLeft);
        UIBuilder::CreateText(row, "Price", Layout::At({0.0F, 0.0F}, {120.0F, 12.0F}, {90.0F, 50.0F}), "300",
                              36.0F, UIStyle::DARK_TEXT, TextAnchor::MiddleLeft);
        // Anchored at the panel's bottom right corner, so a negative x moves it inwards. The
        // button counts as two widgets, itself and its label.
        UIBuilder::CreateButton(row, "Buy", Layout::At({1.0F, 0.0F}, {-12.0F, 12.0F}, {110.0F, 56.0F}),
                                UIStyle::PRIMARY, "买", 36.0F);
        widgets += 6;
    }
    // One bitmap serves every pass, which keeps its allocation out of the timing.
    Bitmap frame(WIDTH, HEIGHT, PackPixel(0x8F, 0xD3, 0xFF));
    UI::UIRenderer::Render(engine, frame);  // glyphs and icons are made once, at start-up in the game
    for (auto _ : state) {
        UI::UIRenderer::Render(engine, frame);
        benchmark::DoNotOptimize(frame.Pixels().data());
    }
    state.counters["widgets"] = widgets;
}
BENCHMARK(UiScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        constexpr const char* FLAG = "--screenshot=";
        // Looked for before the benchmark library sees the arguments; the first match decides the
        // run, and no benchmark is started. The text after the prefix is the path, so
        // --screenshot=a.png writes a.png.
        if (std::strncmp(argv[i], FLAG, std::strlen(FLAG)) == 0) {
            // Not passed to Screenshot, yet it must stay in scope until that call is done, since
            // it owns the engine and display that hold the picture.
            DuelFixture fixture;
            std::string error;
            if (!Platform::Screenshot(argv[i] + std::strlen(FLAG), &error)) {
                std::cerr << error << "\n";
                return 1;
            }
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
