/*
 * Drives the renderer end to end: objects go into a registered scene, the display renders or the
 * engine runs frames, and the result is read back as pixels, camera state or a saved picture. The
 * shape tests share a fixture that loads the scene before they create anything, and its display
 * needs an explicit render before a pixel can be sampled. The camera tests build their own engine
 * and compare the brain's choice, position and zoom after an exact number of frames, so their
 * frame counts are part of the expectation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TempDirectory.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Painter.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ShapeRenderer.h"

using namespace Platform;

namespace {

constexpr int W = 90;
constexpr int H = 160;

// A camera showing 16 world units of height, centred on the origin: 10 pixels a unit.
GameObject& AddCamera() {
    GameObject& object = GameObject::Create("Camera");
    object.AddComponent<Camera>().OrthographicSize = 8.0F;
    return object;
}

// Outline and shading are switched off so that a sample inside the box gives the plain fill
// colour, which is what lets the tests use tight limits such as 0.95.
ShapeRenderer& AddBox(Vector2 at, Vector2 size, Color fill, int order) {
    GameObject& object = GameObject::Create("Box");
    object.GetTransform().SetPosition({at.x, at.y, 0.0F});
    auto& shape = object.AddComponent<ShapeRenderer>();
    shape.Kind = ShapeKind::Box;
    shape.Size = size;
    shape.Fill = fill;
    shape.OutlineWidth = 0.0F;
    shape.Shaded = false;
    shape.SortingOrder = order;
    return shape;
}

// Maps a world point to a pixel as if the camera stood at the origin, wherever it really is. World
// y points up and pixel rows run down, hence the minus: (2, 3) gives x = 45 + 20 = 65 and y = 80 -
// 30 = 50.
Color At(const Display& display, Vector2 world) {
    const int x = static_cast<int>(W / 2 + world.x * 10.0F);
    const int y = static_cast<int>(H / 2 - world.y * 10.0F);
    return FromPixel(display.Frame().At(x, y));
}

// The engine is declared before the display, which is built from it. SetUp loads an empty scene so
// that each test starts with no camera and no shapes.
class SceneRendererTest : public ::testing::Test {
protected:
    Engine engine;
    Display display{engine, W, H};

    void SetUp() override {
        engine.Scenes().Register(1, "test", [](Scene&) {});
        engine.Scenes().LoadScene(1);
    }
};

}  // namespace

TEST_F(SceneRendererTest, ShapesLandWhereTheCameraLooksAndSortByOrder) {
    AddCamera();
    // The red box covers x from 1 to 3 and the blue one from 1.5 to 3.5. Samples at 1.6 and 2.6
    // lie in the overlap, where order 5 must win over order 1, and 3.3 lies on blue alone.
    AddBox({2.0F, 3.0F}, {2.0F, 2.0F}, Color(1, 0, 0), 5);
    AddBox({2.5F, 3.0F}, {2.0F, 2.0F}, Color(0, 0, 1), 1);  // under the red one despite coming later
    display.Render();
    EXPECT_GT(At(display, {1.6F, 3.0F}).r, 0.95F);
    EXPECT_GT(At(display, {2.6F, 3.0F}).r, 0.95F);
    EXPECT_GT(At(display, {3.3F, 3.0F}).b, 0.95F);
    EXPECT_LT(At(display, {-2.0F, -3.0F}).r, 0.9F);  // sky there
}

TEST_F(SceneRendererTest, AnOverlayPaintsIntoItsShapesBoxOnTopOfTheFill) {
    AddCamera();
    ShapeRenderer& box = AddBox({2.0F, 3.0F}, {2.0F, 2.0F}, Color(1, 0, 0), 0);
    RectF seen;
    box.Overlay = [&seen](Painter& painter, const RectF& area) {
        seen = area;
        painter.FillRect({area.X0, area.Y0, area.X0 + 0.5F * area.Width(), area.Y1},
                         Paint::Solid(Color(0, 1, 0)));
    };
    // The overlay runs during this call, so the area it records can be checked only afterwards.
    display.Render();
    // 2 x 2 units at 10 pixels a unit, centred at (2, 3) in the world.
    EXPECT_FLOAT_EQ(seen.X0, W / 2 + 10.0F);
    EXPECT_FLOAT_EQ(seen.X1, W / 2 + 30.0F);
    EXPECT_FLOAT_EQ(seen.Y0, H / 2 - 40.0F);
    EXPECT_FLOAT_EQ(seen.Y1, H / 2 - 20.0F);
    // The box spans pixel columns 55 to 75 and the overlay fills 55 to 65. World x 1.5 is column
    // 60, which is green, and 2.5 is column 70, which is still red.
    EXPECT_GT(At(display, {1.5F, 3.0F}).g, 0.95F) << "the overlay's left half";
    EXPECT_GT(At(display, {2.5F, 3.0F}).r, 0.95F) << "the fill beside it";
}

TEST_F(SceneRendererTest, MovingTheCameraMovesTheWorld) {
    GameObject& camera = AddCamera();
    AddBox({0.0F, 0.0F}, {1.0F, 1.0F}, Color(1, 0, 0), 0);
    camera.GetTransform().SetPosition({3.0F, 0.0F, 0.0F});
    display.Render();
    // At() ignores the camera's move, so a box at world x 0 seen from x 3 must show up where -3
    // would normally be, at pixel column 15.
    EXPECT_GT(At(display, {-3.0F, 0.0F}).r, 0.95F);
}

TEST_F(SceneRendererTest, ShadowFallsOnTheGroundUnderACaster) {
    AddCamera();
    GameObject& ground = GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0.0F, -5.0F, 0.0F});
    // The collider and the drawn box share a centre and a 20 by 2 face, so the visible top edge
    // and the physical one are both at y = -4.
    ground.AddComponent<BoxCollider>(Vector3{20.0F, 2.0F, 2.0F});
    AddBox({0.0F, -5.0F}, {20.0F, 2.0F}, Color(1, 1, 1), 0);
    ShapeRenderer& ball = AddBox({0.0F, -2.0F}, {1.0F, 1.0F}, Color(1, 0, 0), 5);
    ball.Kind = ShapeKind::Circle;
    display.Render();
    // Taken before the ball is told to cast a shadow. The ground is one flat white, so this sample
    // and the later one, a pixel row higher, would match if no shadow were drawn.
    const Color plain = At(display, {0.0F, -4.2F});
    ball.CastsShadow = true;
    display.Render();
    const Color shaded = At(display, {0.0F, -4.1F});
    EXPECT_LT(shaded.r, plain.r - 0.02F);
    EXPECT_GT(At(display, {6.0F, -4.1F}).r, 0.98F);  // ground away from the ball stays bright
}

TEST_F(SceneRendererTest, ScenesMadeAtRunTimeAreNotDrawn) {
    AddCamera();
    // The preview scene is created directly instead of being loaded, while the camera stands in
    // the loaded scene. Its 4 by 4 red box would cover the sampled origin if it were drawn.
    Scene& preview = engine.Scenes().CreateScene("preview");
    GameObject& copy = preview.CreateGameObject("Copy");
    auto& shape = copy.AddComponent<ShapeRenderer>();
    shape.Kind = ShapeKind::Box;
    shape.Size = {4.0F, 4.0F};
    shape.Fill = Color(1, 0, 0);
    shape.Shaded = false;
    display.Render();
    EXPECT_LT(At(display, {0.0F, 0.0F}).r, 0.9F);
}

TEST_F(SceneRendererTest, ScreenshotOfTheWorldIsAPicture) {
    AddCamera();
    AddBox({0.0F, 0.0F}, {3.0F, 3.0F}, Color(1, 0.5F, 0), 0);
    GameObject& fx = GameObject::Create("Confetti");
    auto& effect = fx.AddComponent<ParticleEffect>();
    effect.Duration = 10.0F;
    effect.Play();
    engine.RunFrames(3);

    PlatformTests::TempDirectory dir;
    std::string error;
    ASSERT_TRUE(Screenshot(dir / "shot.png", &error)) << error;
    auto loaded = Bitmap::LoadPng(dir / "shot.png", error);
    // This has to be an ASSERT, because the lines below dereference the loaded bitmap.
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->Width(), W);
    EXPECT_EQ(loaded->Height(), H);
    // The box is a single flat colour, so more than 50 distinct pixel values show that the file
    // holds a real picture and not a blank or uniform one.
    std::set<Pixel> colours(loaded->Pixels().begin(), loaded->Pixels().end());
    EXPECT_GT(colours.size(), 50U);
}

// Uses no fixture, because the first call must run while no display exists. The second has a
// display, so the only thing left to fail is the path.
TEST(ScreenshotTest, FailsWithoutADisplayOrAWritableFile) {
    std::string error;
    EXPECT_FALSE(Screenshot("/tmp/never.png", &error));
    EXPECT_NE(error.find("no display"), std::string::npos);
    Engine engine;
    Display display(engine, 10, 10);
    EXPECT_FALSE(Screenshot("/proc/not-here/shot.png", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST(CameraBrainTest, BlendsToTheHighestPriorityInRealTime) {
    Engine engine;
    engine.Scenes().Register(1, "test", [](Scene&) {});
    engine.Scenes().LoadScene(1);
    GameObject& rig = GameObject::Create("Rig");
    auto& camera = rig.AddComponent<Camera>();
    auto& brain = rig.AddComponent<CameraBrain>();
    // Half a second is 30 frames at 60 frames a second, which the frame counts below are built on.
    brain.BlendSeconds = 0.5F;

    GameObject& wide = GameObject::Create("Wide");
    auto& wideCam = wide.AddComponent<VirtualCamera>();
    wideCam.Priority = 10;
    wideCam.OrthographicSize = 8.0F;
    GameObject& target = GameObject::Create("Target");
    target.GetTransform().SetPosition({4.0F, 2.0F, 0.0F});
    GameObject& zoom = GameObject::Create("Zoom");
    auto& zoomCam = zoom.AddComponent<VirtualCamera>();
    zoomCam.Priority = 5;
    zoomCam.Follow = &target.GetTransform();
    zoomCam.OrthographicSize = 3.0F;

    engine.RunFrames(2);
    EXPECT_EQ(brain.Live(), &wideCam);
    EXPECT_FLOAT_EQ(camera.OrthographicSize, 8.0F);

    zoomCam.Priority = 20;
    engine.GetTime().TimeScale = 0.25F;  // slow motion must not slow the blend
    engine.RunFrames(15);                // a quarter second: half way, eased
    EXPECT_EQ(brain.Live(), &zoomCam);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_GT(camera.OrthographicSize, 3.5F);
    EXPECT_LT(camera.OrthographicSize, 7.5F);
    engine.RunFrames(16);
    // 15 + 16 = 31 frames, one more than the blend needs. Measured in scaled time only about 0.13
    // s would have passed and the blend would still be running.
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_FLOAT_EQ(camera.OrthographicSize, 3.0F);
    EXPECT_NEAR(rig.GetTransform().Position().x, 4.0F, 1e-4F);
    EXPECT_NEAR(rig.GetTransform().Position().y, 2.0F, 1e-4F);
}

// Whatever a virtual camera asks for, the view stays inside the latest bounds, and is centred on an axis
// the bounds are too narrow for; once the bounds' object is off, the view goes where it is asked.
TEST(CameraBrainTest, TheViewStaysInsideTheBoundsWhereverTheLiveCameraAsks) {
    Engine engine;
    Display display(engine, 540, 960);
    engine.Scenes().Register(1, "test", [](Scene&) {});
    engine.Scenes().LoadScene(1);
    GameObject& rig = GameObject::Create("Rig");
    rig.AddComponent<Camera>();
    rig.AddComponent<CameraBrain>();
    GameObject& view = GameObject::Create("View");
    auto& virtualCamera = view.AddComponent<VirtualCamera>();
    virtualCamera.OrthographicSize = 8.0F;
    GameObject& court = GameObject::Create("Court");
    auto& bounds = court.AddComponent<CameraBounds>(Vector2{-6.0F, -4.0F}, Vector2{6.0F, 17.0F});
    // Half the view's width is 8 * 540 / 960 = 4.5 units, from the display's aspect ratio, and
    // half its height is 8.
    const float halfWidth = 8.0F * 540.0F / 960.0F;

    struct Case {
        Vector2 Asked;
        Vector2 Shown;
    };
    // The view's centre can move only as far as its edges allow: x from -6 + 4.5 = -1.5 to 1.5,
    // and y from -4 + 8 = 4 to 17 - 8 = 9. The first case lies within both ranges and passes
    // through unchanged.
    const Case cases[] = {
        {{0.0F, 5.0F}, {0.0F, 5.0F}},
        {{20.0F, 5.0F}, {6.0F - halfWidth, 5.0F}},
        {{-20.0F, 5.0F}, {-6.0F + halfWidth, 5.0F}},
        {{0.0F, -30.0F}, {0.0F, 4.0F}},
        {{0.0F, 30.0F}, {0.0F, 9.0F}},
    };
    for (const Case& c : cases) {
        view.GetTransform().SetPosition({c.Asked.x, c.Asked.y, 0.0F});
        engine.RunFrames(1);
        EXPECT_NEAR(rig.GetTransform().Position().x, c.Shown.x, 1e-4F) << c.Asked.x << ", " << c.Asked.y;
        EXPECT_NEAR(rig.GetTransform().Position().y, c.Shown.y, 1e-4F) << c.Asked.x << ", " << c.Asked.y;
    }

    // Two units of width cannot hold a view nine units wide, so x settles on the middle of 0 and
    // 2. The asked position is still the last case's (0, 30).
    bounds.Min = {0.0F, -4.0F};
    bounds.Max = {2.0F, 17.0F};
    engine.RunFrames(1);
    EXPECT_NEAR(rig.GetTransform().Position().x, 1.0F, 1e-4F) << "narrower than the view: centred";

    court.SetActive(false);
    engine.RunFrames(1);
    // With the bounds off, the 30 asked for by the last case comes through, where 9 was the limit
    // before.
    EXPECT_NEAR(rig.GetTransform().Position().y, 30.0F, 1e-4F);
}

TEST(CameraBrainTest, OfEqualPrioritiesTheFirstInTheScenesIsLiveWhateverOrderTheyCameOnIn) {
    Engine engine;
    engine.Scenes().Register(1, "test", [](Scene&) {});
    engine.Scenes().LoadScene(1);
    GameObject& rig = GameObject::Create("Rig");
    rig.AddComponent<Camera>();
    auto& brain = rig.AddComponent<CameraBrain>();
    GameObject& first = GameObject::Create("First");
    GameObject& nested = GameObject::Create("Nested", &first.GetTransform());
    GameObject& second = GameObject::Create("Second");
    // Switched on in the reverse of the order a search of the scene meets them.
    auto& onSecond = second.AddComponent<VirtualCamera>();
    auto& onNested = nested.AddComponent<VirtualCamera>();
    auto& onFirst = first.AddComponent<VirtualCamera>();
    // The brain is asked only after a frame has run, so that it has taken in the change made just
    // before the call.
    auto liveAfterAFrame = [&] {
        engine.RunFrames(1);
        return brain.Live();
    };
    EXPECT_EQ(liveAfterAFrame(), &onFirst) << "an object's own camera comes before its children's";
    onFirst.SetEnabled(false);
    EXPECT_EQ(liveAfterAFrame(), &onNested);
    // Switching off the parent takes the nested camera out too. When the parent comes back its own
    // camera is still disabled, so the nested one leads again.
    first.SetActive(false);
    EXPECT_EQ(liveAfterAFrame(), &onSecond);
    first.SetActive(true);
    EXPECT_EQ(liveAfterAFrame(), &onNested);
    GameObject::Destroy(onNested);
    EXPECT_EQ(liveAfterAFrame(), &onSecond) << "a camera whose destruction is pending is out";
    onFirst.SetEnabled(true);
    // The other camera keeps its default priority, which has to be above 5 for this expectation to
    // hold.
    onFirst.Priority = 5;
    EXPECT_EQ(liveAfterAFrame(), &onSecond) << "priority before order";
    GameObject::Destroy(second);
    engine.RunFrames(1);  // it goes at the end of this one
    EXPECT_EQ(liveAfterAFrame(), &onFirst);
    EXPECT_EQ(VirtualCamera::Candidates(), std::vector<VirtualCamera*>{&onFirst});
}
