// The keyboard and a gamepad play through the same input path as a finger: Space taps the menu's start,
// the arrows press and drag (slow motion while they aim), Space lets go and the ball flies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "app/GameHost.h"
#include "app/PadDrag.h"
#include "core/flow/states/GameState.h"
#include "core/match/basketball/Player.h"
#include "core/match/game/LevelContext.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/TempDirectory.h"
#include "platform/engine/Time.h"
#include "platform/ui/Frontend.h"

using namespace Swishfall::App;
using Swishfall::Core::Game::TensionCalculator;

TEST(PadDragTest, TheKeysStartTheDuelAimInSlowMotionAndThrow) {
    Platform::Random::InitState(7);
    PlatformTests::TempDirectory dir;
    std::string error;
    // No name popup over the menu: the keys must reach the menu's start.
    GameHostOptions options{
        Swishfall::Meta::DefaultAssetsDirectory(), dir.Path(), true, "test", true, "", {}};
    options.SkipNamePopup = true;
    auto host = GameHost::Start(options, error);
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

namespace {

struct Aim {
    float Degrees;
    float Tension;
};

// A drag in screen pixels as the aim it makes.
Aim ToAim(Platform::Vector2 drag, const Platform::InputState& input, float sensitivity) {
    const float x = drag.x * TensionCalculator::REFERENCE_WIDTH / static_cast<float>(input.ScreenWidth());
    const float y = drag.y * TensionCalculator::REFERENCE_HEIGHT / static_cast<float>(input.ScreenHeight());
    return {std::atan2(y, x) * 180.0F / std::numbers::pi_v<float>,
            std::clamp(std::hypot(x, y) * sensitivity / TensionCalculator::TENSION_RANGE,
                       Swishfall::Core::Game::PadAim::MIN_TENSION, 1.0F)};
}

}  // namespace

// A whole level with the keyboard alone: every throw aimed by holding the arrows until the aim stands where
// the built-in player would drag, then Space.
TEST(PadDragTest, KeyboardThrowsAloneWinALevel) {
    Platform::Random::InitState(7);
    PlatformTests::TempDirectory dir;
    std::string error;
    GameHostOptions options{
        Swishfall::Meta::DefaultAssetsDirectory(), dir.Path(), true, "test", true, "", {}};
    options.SkipNamePopup = true;
    auto host = GameHost::Start(options, error);
    ASSERT_NE(host, nullptr) << error;
    Platform::Engine& engine = host->Engine();
    Platform::InputState& input = engine.GetInput();
    Platform::UI::UIEventSystem& events = host->Frontend().Events();
    GameSession& session = host->Session();
    Swishfall::GameStates::GameState& game = session.Game();
    const float sensitivity = session.Root().GameConfig().PlayerInputSensitivity();
    PadDrag pad(engine, events, sensitivity);
    const Platform::PadState none;
    auto frame = [&](const Platform::PadState& held, float seconds) {
        pad.Feed(held, false, seconds);
        engine.RunFrames(1);
    };
    engine.RunFrames(120);
    events.OnKey(Platform::KeyCode::Space);
    for (int i = 0; i < 3; ++i) {
        frame(none, 1.0F / 60.0F);
    }
    ASSERT_TRUE(game.IsLevelRunning());

    auto goals = [&] { return game.LevelContext()->PlayerInfo.Balls->Value(); };
    int throws = 0;
    for (int attempt = 0; attempt < 200 && game.IsLevelRunning() && goals() < 3 && throws < 30; ++attempt) {
        for (int i = 0; i < 80; ++i) {
            frame(none, 1.0F / 60.0F);
        }
        if (!game.IsLevelRunning()) {
            break;
        }
        Platform::PadState up;
        up.Up = true;
        // A score popup after a goal: the player waits for it, as with a finger.
        for (int i = 0; i < 600 && events.Raycast(AimPressPoint(input)) != nullptr; ++i) {
            frame(none, 1.0F / 60.0F);
        }
        if (!game.IsLevelRunning()) {
            break;
        }
        frame(up, 0.0F);
        frame(none, 1.0F / 60.0F);
        ASSERT_TRUE(pad.Pressed());
        if (!game.Input()->HasTouch() || !game.Player()->IsBallTaked()) {
            // Knocked out by the other side's ball: the press is ignored until it is let go.
            events.OnKey(Platform::KeyCode::Space);
            frame(none, 1.0F / 60.0F);
            continue;
        }
        // Hold the arrows, a key at a time, until the aim is the one that drops through the ring.
        using Swishfall::Core::Game::PadAim;
        for (int i = 0; i < 600; ++i) {
            const std::optional<Platform::Vector2> drag = AimDragAt(input, session, AimTarget::Hoop);
            ASSERT_TRUE(drag);
            const Aim wanted = ToAim(*drag, input, sensitivity);
            const Aim shown = ToAim(game.Input()->Position() - game.Input()->Origin(), input, sensitivity);
            Platform::PadState held;
            float seconds = 0.0F;
            if (const float turn = wanted.Degrees - shown.Degrees; std::abs(turn) > 0.05F) {
                held.Left = turn > 0.0F;
                held.Right = turn < 0.0F;
                seconds = std::min(1.0F / 60.0F, std::abs(turn) / PadAim::TURN_DEGREES_PER_SECOND);
            } else if (const float pull = wanted.Tension - shown.Tension; std::abs(pull) > 0.002F) {
                held.Up = pull > 0.0F;
                held.Down = pull < 0.0F;
                seconds = std::min(1.0F / 60.0F, std::abs(pull) / PadAim::TENSION_PER_SECOND);
            } else {
                break;
            }
            frame(held, seconds);
        }
        events.OnKey(Platform::KeyCode::Space);
        frame(none, 1.0F / 60.0F);
        frame(none, 1.0F / 60.0F);
        ++throws;
    }
    ASSERT_EQ(goals(), 3) << "after " << throws << " throws";
    for (int i = 0; i < 600 && game.WinScreen() == nullptr; ++i) {
        frame(none, 1.0F / 60.0F);
    }
    EXPECT_NE(game.WinScreen(), nullptr);
}
