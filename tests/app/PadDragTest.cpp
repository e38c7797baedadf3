// The keyboard and a gamepad play through the same input path as a finger: Space taps the menu's start,
// the arrows press and drag (slow motion while they aim), Space lets go and the ball flies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameHost.h"
#include "app/PadDrag.h"
#include "core/flow/states/GameState.h"
#include "core/match/basketball/Player.h"
#include "core/match/game/PlayerInput.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TempDirectory.h"
#include "platform/engine/Time.h"
#include "platform/ui/Frontend.h"

using namespace Swishfall::App;

TEST(PadDragTest, TheKeysStartTheDuelAimInSlowMotionAndThrow) {
    PlatformTests::TempDirectory dir;
    std::string error;
    auto host = GameHost::Start({Swishfall::Meta::DefaultAssetsDirectory(), dir.Path(), true, "test"}, error);
    ASSERT_NE(host, nullptr) << error;
    Platform::Engine& engine = host->Engine();
    Platform::UI::UIEventSystem& events = host->Frontend().Events();
    Swishfall::GameStates::GameState& game = host->Session().Game();
    PadDrag pad(engine, events, 1.0F);
    auto frames = [&](int count, const Platform::PadState& held) {
        for (int i = 0; i < count; ++i) {
            pad.Feed(held, false, static_cast<float>(Platform::Engine::HEADLESS_FRAME_SECONDS));
            engine.RunFrames(1);
        }
    };
    const Platform::PadState none;
    Platform::PadState up;
    up.Up = true;
    engine.RunFrames(120);
    ASSERT_NE(game.MenuScreen(), nullptr);

    // Arrows over the menu do not press it; Space taps its start.
    frames(10, up);
    EXPECT_FALSE(game.IsLevelRunning());
    EXPECT_FALSE(pad.Pressed());
    events.OnKey(Platform::KeyCode::Space);
    frames(3, none);
    ASSERT_TRUE(game.IsLevelRunning());
    EXPECT_FALSE(pad.Pressed());
    frames(60, none);

    frames(20, up);
    ASSERT_TRUE(pad.Pressed());
    ASSERT_NE(game.Input(), nullptr);
    EXPECT_TRUE(game.Input()->HasTouch());
    EXPECT_LT(Platform::Time::TimeScale(), 1.0F);
    EXPECT_TRUE(game.Player()->IsBallTaked());
    // The drag is the aim's: straight from the press, at the tension the keys set.
    const Platform::Vector2 drag = game.Input()->Position() - game.Input()->Origin();
    EXPECT_GT(drag.x, 0.0F);
    EXPECT_GT(drag.y, drag.x);

    events.OnKey(Platform::KeyCode::Space);
    frames(2, none);
    EXPECT_FALSE(pad.Pressed());
    EXPECT_FALSE(game.Input()->HasTouch());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0F);
    EXPECT_FALSE(game.Player()->IsBallTaked());

    // The mouse down first: the keys wait.
    pad.Feed(up, true, 0.1F);
    EXPECT_FALSE(pad.Pressed());
}
