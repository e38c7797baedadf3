/*
 * Sets up a match session on an engine and can play it unattended by feeding pointer input.
 * StartGame loads the scene data, hands it to a session that owns it, registers the scene builders
 * that point into that session, and then starts it. RunAutoplay alternates one decision of the
 * automatic player with one engine frame, so input given in a pass is there for the frame that
 * follows. The decision goes to the tutorial, a popup, a menu or a throw, and AimDragAt turns the
 * court's geometry into the drag for that throw.
 */
#include "app/GameSession.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "app/BuiltInAim.h"
#include "core/flow/states/GameState.h"
#include "core/flow/states/TutorialState.h"
#include "core/match/Constants.h"
#include "core/match/Pause.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/BoosterTrigger.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/TrajectoryDrawer.h"
#include "core/match/game/PlayerController.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/scene/BonusLevelScene.h"
#include "core/match/scene/MatchPrefabs.h"
#include "core/match/scene/ShowcaseScene.h"
#include "core/match/scene/TutorialScene.h"
#include "core/match/tutorial/TutorialPointer.h"
#include "meta/config/GameConfig.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "ui/controls/MenuScreenStartDispatcher.h"
#include "ui/screens/bonus/BonusLevelPopupView.h"
#include "ui/screens/endgame/LoseScreenView.h"
#include "ui/screens/endgame/WinScreenView.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/offers/OfferPopupView.h"
#include "ui/screens/offers/RvTicketsPopupView.h"
#include "ui/screens/popups/UnlockedPopupView.h"
#include "ui/screens/profile/NamePopupView.h"

namespace Swishfall::App {

namespace {

// The random source is the one input with a fallback: a null Random becomes the shared generator.
// The other pointers pass through as given, null or not. It is a free function, so the constructor
// can call it before any member exists.
Flow::CompositionRootInputs RootInputs(const GameSessionDeps& deps) {
    Flow::CompositionRootInputs inputs;
    inputs.Engine = deps.Engine;
    inputs.SoundList = deps.SoundList;
    inputs.GameConfig = deps.GameConfig;
    inputs.Storage = deps.Storage;
    inputs.EventSystem = deps.EventSystem;
    inputs.SoundsSource = deps.Audio;
    inputs.MissionsList = deps.MissionsList;
    inputs.SkinsConfig = deps.SkinsConfig;
    inputs.Sdk = deps.Sdk;
    inputs.Haptics = deps.Haptics;
    inputs.Random = deps.Random != nullptr ? deps.Random : &Platform::Random::Shared();
    return inputs;
}

}  // namespace

// Members are initialized in the order the class declares them, not the order written here, so
// _root has to stay declared ahead of _entryPoint, which is built from it.
GameSession::GameSession(const GameSessionDeps& deps, Core::Scenes::MatchSceneData sceneData)
    : _sceneData(std::move(sceneData)), _root(RootInputs(deps)), _entryPoint(_root) {}

// The tutorial's player takes precedence while the tutorial runs; otherwise it is the duel's. The
// result can be null, so callers test it before use.
Core::Basketball::Player* GameSession::PlayingPlayer() const {
    return Tutorial().IsRunning() ? Tutorial().TutorialPlayer() : Game().Player();
}

Core::Basketball::Hoop* GameSession::PlayingHoop() const {
    return Tutorial().IsRunning() ? Tutorial().TutorialHoop() : Game().Hoop();
}

// Throws rather than returning null: invalid_argument when the engine or the tuning is missing,
// logic_error when the engine already has a duel scene. Both checks come before any prefab is
// registered, so a refused call leaves the engine as it was.
std::unique_ptr<GameSession> StartGame(const GameSessionDeps& deps) {
    if (deps.Engine == nullptr || deps.GameConfig == nullptr) {
        throw std::invalid_argument("StartGame: the engine and the tuning must be given");
    }
    Platform::Engine& engine = *deps.Engine;
    // The duel scene's index doubles as the mark that a game was already set up on this engine, so
    // one engine takes one StartGame.
    if (engine.Scenes().IsRegistered(Constants::GAME_SCENE_INDEX)) {
        throw std::logic_error("StartGame: the duel scene is registered already");
    }
    Core::Scenes::MatchSceneData data =
        Core::Scenes::RegisterMatchPrefabs(engine.Prefabs(), deps.AssetsDirectory);
    // Compares the tuning with the loaded playgrounds before a session exists, and needs the data
    // still in the local variable, which is moved from a few lines below.
    Core::Scenes::CheckLevelPlaygrounds(*deps.GameConfig, data);
    Core::Scenes::BonusLevelSceneData bonusLevel =
        Core::Scenes::LoadBonusLevelSceneData(deps.AssetsDirectory);
    // From here the scene data belongs to the session. The builders below must take its address
    // there, because the local copy has been moved from.
    auto session = std::make_unique<GameSession>(deps, std::move(data));
    session->BonusLevelData = std::move(bonusLevel);
    // The builders capture plain pointers into the session and run whenever their scene is built,
    // so the session must outlive the last scene load and its scene data must stay in place.
    const Core::Scenes::DuelSceneData* duel = &session->SceneData().Duel;
    engine.Scenes().Register(Constants::GAME_SCENE_INDEX, "Duel",
                             [duel](Platform::Scene& scene) { Core::Scenes::BuildDuelScene(scene, *duel); });
    const Core::Scenes::MatchSceneData* match = &session->SceneData();
    engine.Scenes().Register(Constants::TUTORIAL_SCENE_INDEX, "Tutorial", [match](Platform::Scene& scene) {
        Core::Scenes::BuildTutorialScene(scene, *match);
    });
    engine.Scenes().Register(Constants::SHOP_SCENE_INDEX, "SkinsShop", [duel](Platform::Scene& scene) {
        Core::Scenes::BuildShowcaseScene(scene, *duel);
    });
    const Core::Scenes::BonusLevelSceneData* bonus = &session->BonusLevelData;
    engine.Scenes().Register(
        Constants::BONUS_LEVEL_SCENE_INDEX, "BonusLevel",
        [duel, bonus](Platform::Scene& scene) { Core::Scenes::BuildBonusLevelScene(scene, *duel, *bonus); });
    // Starting comes last, so that a scene asked for by index already has its builder and the
    // bonus level's data is filled in.
    session->Start();
    return session;
}

namespace {

// Drives the pointer the way a player would: press, drag towards the aim, let go, wait for the ball.
class AutoPlayer {
public:
    AutoPlayer(Platform::Engine& engine, GameSession& session, IAutoplayAim* aim,
               std::function<void(const Platform::Component&)> onPress)
        : _engine(engine), _session(session), _aim(aim), _onPress(std::move(onPress)) {}

    void Step(AutoplayResult& result);
    bool InLevel() const { return _inLevel; }

private:
    // Idle means the pointer is up, Pressed that it is down but not yet moved, Dragging that it
    // has been moved to an aim. Throw and StepGuided share this state.
    enum class Phase { Idle, Pressed, Dragging };

    void Throw();
    void StepGuided(GameStates::TutorialState& tutorial);
    void CancelDrag();
    void CountGoalsAndThrows(AutoplayResult& result);
    // The callback runs before the press, so it gets the button as it was before the press has any
    // effect.
    void Press(Platform::UI::Button& button) {
        if (_onPress) {
            _onPress(button);
        }
        button.Press();
    }

    // Counted in frames, not seconds. The first throw of a level waits half of this, 40 frames.
    static constexpr int FRAMES_BETWEEN_THROWS = 80;
    // Set at the press and counted down while dragging. With 3, the drag is held at 2 and 1 and
    // let go at 0, on the third frame after the move. The guided throw also uses it as the pause
    // before its next press.
    static constexpr int DRAG_FRAMES = 3;
    // How long the built-in player watches a ball still up at the ring before fetching it anyway.
    static constexpr int MAX_BALL_WAIT_FRAMES = 120;
    // How long a guided drag may take to match the pointer before it is let go and tried again.
    static constexpr int GUIDED_AIM_FRAMES = 90;

    Platform::Engine& _engine;
    GameSession& _session;
    // May be null, in which case throws are aimed by AimDragAt and nothing is asked whether it is
    // ready. It is not owned and must outlive the run.
    IAutoplayAim* _aim;
    std::function<void(const Platform::Component&)> _onPress;
    Phase _phase = Phase::Idle;
    // The last release was made holding the ball; the next frame tells whether it left the hand.
    bool _releasedHolding = false;
    // One countdown with several meanings: frames until the next press while Idle, frames left to
    // hold the drag in Throw, and frames left to match the pointer in StepGuided. Whoever changes
    // the phase must set it for the next one.
    int _wait = 0;
    // Frames spent watching the current ball; cleared at the press, so each throw gets the full
    // allowance.
    int _ballWait = 0;
    // Frames the pointer rests between press and drag, taken from the aim's AimFrames at the
    // press; zero without an aim.
    int _aimWait = 0;
    // True from the menu's start until one side reaches the winning score, so it turns false while
    // the end screen is still to come.
    bool _inLevel = false;
    AutoplayLevel _current;
    double _startedAt = 0.0;
};

// Does nothing while Idle, so a pointer-up is sent only after a pointer-down. It leaves
// _releasedHolding alone, so a cancelled drag is not counted as a throw.
void AutoPlayer::CancelDrag() {
    if (_phase != Phase::Idle) {
        _engine.GetInput().PointerUp();
        _phase = Phase::Idle;
    }
}

void AutoPlayer::CountGoalsAndThrows(AutoplayResult& result) {
    GameStates::GameState& game = _session.Game();
    // The exchange stands first so that the flag is cleared whatever the other tests say; a
    // release is judged once, on the next call. It counts if the ball has left the hand and the
    // controller is not confused.
    if (std::exchange(_releasedHolding, false) && game.Player() != nullptr && game.Controller() != nullptr &&
        !game.Player()->IsBallTaked() && !game.Controller()->IsConfused()) {
        ++_current.Throws;
        ++result.Throws;
    }
    const Core::Game::LevelContext* level = game.LevelContext();
    if (!_inLevel || level == nullptr) {
        return;
    }
    // A negative score is raised to zero before the cast, since as an unsigned number it would
    // become huge and the loop below would keep adding entries.
    const auto botGoals = static_cast<std::size_t>(std::max(0, level->BotInfo.Balls->Value()));
    // Adds one time for each bot goal not yet recorded. If the score goes from 1 to 3 between two
    // frames, two entries with the same time are added.
    while (_current.BotGoalSeconds.size() < botGoals) {
        _current.BotGoalSeconds.push_back(Platform::Time::Elapsed() - _startedAt);
    }
    // Uses the throws of the whole run, not of this level, and is set once, at the first level in
    // which the player has scored.
    if (level->PlayerInfo.Balls->Value() > 0 && !result.ThrowsToFirstGoal) {
        result.ThrowsToFirstGoal = result.Throws;
    }
}

// Makes at most one decision a frame. The order of the checks is their priority: tutorial,
// finished score, scene loading, popups, end screens, menu, and last the throw.
void AutoPlayer::Step(AutoplayResult& result) {
    GameStates::TutorialState& tutorial = _session.Tutorial();
    if (tutorial.IsRunning()) {
        // Taken the first time the Done phase is seen. The time is the engine's elapsed time, so
        // it includes whatever ran before the tutorial.
        if (tutorial.CurrentPhase() == GameStates::TutorialState::Phase::Done && !result.TutorialSeconds) {
            result.TutorialSeconds = Platform::Time::Elapsed();
        }
        switch (tutorial.CurrentPhase()) {
            case GameStates::TutorialState::Phase::Guided:
                StepGuided(tutorial);
                return;
            case GameStates::TutorialState::Phase::Free:
                if (_aim != nullptr) {
                    _aim->Observe(_session);
                }
                Throw();
                return;
            case GameStates::TutorialState::Phase::Loading:
            case GameStates::TutorialState::Phase::Done:
                CancelDrag();
                return;
        }
    }
    GameStates::GameState& game = _session.Game();
    // Runs ahead of the early returns below, so a release is checked and a goal is timed even in a
    // frame that goes to a popup or a pause.
    CountGoalsAndThrows(result);
    if (_inLevel && game.LevelContext() != nullptr) {
        const int player = game.LevelContext()->PlayerInfo.Balls->Value();
        const int bot = game.LevelContext()->BotInfo.Balls->Value();
        // Checked before the scene and the screens, so the score and the time are those of the
        // winning goal and not of the end screen. If both sides have reached the winning score,
        // the level counts as won.
        if (player >= Constants::WIN_SCORE_COUNT || bot >= Constants::WIN_SCORE_COUNT) {
            CancelDrag();
            _current.PlayerBalls = player;
            _current.BotBalls = bot;
            _current.Won = player >= Constants::WIN_SCORE_COUNT;
            _current.Seconds = Platform::Time::Elapsed() - _startedAt;
            result.Levels.push_back(_current);
            // Keeps the same final score from being recorded again in the next frames.
            _inLevel = false;
        }
    }
    if (!game.IsSceneReady()) {
        CancelDrag();
        return;
    }
    // The one-time popups over the menu: keep the offered name, and decline the unlocked features.
    if (auto* name = game.NamePopup()) {
        Press(name->SaveButton());
        return;
    }
    if (auto* tournament = game.TournamentUnlockPopup()) {
        Press(tournament->CloseButton());
        return;
    }
    if (auto* missions = game.MissionsUnlockedPopup()) {
        Press(missions->CloseButton());
        return;
    }
    if (auto* gift = game.TicketsPopup()) {
        Press(gift->RvButton());
        return;
    }
    if (auto* offer = game.OfferPopup()) {
        CancelDrag();
        Press(*offer->Parts().TakeButton);
        return;
    }
    if (auto* bonus = game.BonusLevelPopup()) {
        // Duels only: the bonus level's offer is declined as soon as it can be.
        Platform::UI::Button& close = *bonus->Parts().CloseButton;
        // The button starts to count once it is active in the hierarchy; until then the frame is
        // spent waiting, and no throw is made behind the popup.
        if (close.Owner().ActiveInHierarchy()) {
            Press(close);
        }
        return;
    }
    if (auto* win = game.WinScreen()) {
        Platform::UI::Button& skip = *win->Parts().SkipButton;
        if (skip.Owner().ActiveInHierarchy()) {
            Press(skip);
        }
        return;
    }
    if (auto* lose = game.LoseScreen()) {
        Press(*lose->Parts().RestartButton);
        return;
    }
    if (auto* menu = game.MenuScreen()) {
        // Both conditions are needed: the menu can still be there in the frames after the start,
        // and a second start would wipe the record of the level just begun.
        if (!_inLevel && !game.IsLevelRunning()) {
            _current = AutoplayLevel{};
            _current.LevelNumber = _session.Root().StorageHelper().GetLevelNumber();
            _startedAt = Platform::Time::Elapsed();
            _inLevel = true;
            _wait = FRAMES_BETWEEN_THROWS / 2;
            if (_onPress) {
                // The start does not go through a button, so the callback is called here by hand
                // to report this press like the others.
                _onPress(*menu->Parts().StartDispatcher);
            }
            menu->Parts().StartDispatcher->OnStart();
        }
        return;
    }
    // A pause or the score popup ends a drag under way. The level stays open, and throwing resumes
    // with a new press.
    if (!_inLevel || Pause::IsEnabled() || game.ScorePopup() != nullptr) {
        CancelDrag();
        return;
    }
    if (_aim != nullptr) {
        // Called in each frame of open play, even when Throw is only counting down, so the aim can
        // follow moving things between throws.
        _aim->Observe(_session);
    }
    Throw();
}

// Advances one throw by one frame. Without an aim's delay, a press in frame 0 is dragged in frame
// 1 and let go in frame 4. The next press comes in frame 85 at the earliest, after the 80 frames
// of waiting.
void AutoPlayer::Throw() {
    Platform::InputState& input = _engine.GetInput();
    const Platform::Vector2 press = AimPressPoint(input);
    switch (_phase) {
        case Phase::Idle:
            if (_wait > 0) {
                --_wait;
                return;
            }
            // Asked before the ball is watched, so frames in which the aim is not ready do not use
            // up the ball's waiting allowance.
            if (_aim != nullptr && !_aim->ReadyToThrow(_session)) {
                return;
            }
            // The limit keeps a ball stuck on the ring from stopping the run: after 120 frames the
            // press is made anyway.
            if (_ballWait < MAX_BALL_WAIT_FRAMES && PlayerBallStillInPlay(_session)) {
                ++_ballWait;
                return;
            }
            _ballWait = 0;
            input.PointerDown(press);
            _phase = Phase::Pressed;
            _wait = DRAG_FRAMES;
            _aimWait = _aim != nullptr ? _aim->AimFrames() : 0;
            return;
        case Phase::Pressed: {
            if (_aimWait > 0) {
                --_aimWait;
                return;
            }
            // The player holds the ball from the frame after the press, so the aim starts from its hand.
            const Platform::Vector2 drag =
                (_aim != nullptr ? _aim->Drag(input, _session) : AimDragAt(input, _session, AimTarget::Hoop))
                    .value_or(Platform::Vector2{0.0F, 30.0F});
            // The drag is an offset from the press point, so the point is added back. When no aim
            // can be found, the drag falls back to 30 pixels along y.
            input.PointerMove({press.x + drag.x, press.y + drag.y});
            _phase = Phase::Dragging;
            return;
        }
        case Phase::Dragging:
            if (--_wait > 0) {
                return;
            }
            // Read before the pointer goes up, while the ball is still in the hand;
            // CountGoalsAndThrows looks again in the next frame. It asks the duel's player, and
            // counting is skipped while the tutorial runs.
            _releasedHolding = _session.Game().Player() != nullptr && _session.Game().Player()->IsBallTaked();
            input.PointerUp();
            _phase = Phase::Idle;
            _wait = FRAMES_BETWEEN_THROWS;
            return;
    }
}

// A new player's guided throw: press, drag along the tutorial's pointer and keep following it as it turns,
// let go once the hint says so. A drag the aim does not accept in time is let go (which throws nothing) and
// tried again.
void AutoPlayer::StepGuided(GameStates::TutorialState& tutorial) {
    Platform::InputState& input = _engine.GetInput();
    const Platform::Vector2 press = AimPressPoint(input);
    // The tutorial's sub-state is matched by its name, so renaming one of the states compared here
    // would stop the guided throw from advancing.
    const std::string step = tutorial.SubStateName();
    if (_phase == Phase::Idle) {
        if (_wait > 0) {
            --_wait;
            return;
        }
        if (step == "HoldState") {
            input.PointerDown(press);
            _phase = Phase::Pressed;
            // From here _wait is the time limit of this attempt, no longer a pause.
            _wait = GUIDED_AIM_FRAMES;
        }
        return;
    }
    // Must come before the cancel below, which would treat this step as a failed aim and lift the
    // pointer as well, but without telling the two cases apart.
    if (step == "ReleaseTouchState") {
        input.PointerUp();
        _phase = Phase::Idle;
        _wait = DRAG_FRAMES;
        return;
    }
    const Core::Tutorial::TutorialPointer* pointer = tutorial.Pointer();
    // Leaving the aiming step or losing the pointer ends the attempt at once; otherwise each
    // aiming frame uses one of the 90, and the 90th gives up.
    if (step != "AimingState" || pointer == nullptr || --_wait <= 0) {
        CancelDrag();
        _wait = DRAG_FRAMES;
        return;
    }
    // Repeated each frame, because the pointer's direction turns. When it has no length, the
    // pointer stays where it is until the next frame.
    if (const auto drag = GuidedDrag(input, pointer->Direction())) {
        input.PointerMove({press.x + drag->x, press.y + drag->y});
        _phase = Phase::Dragging;
    }
}

}  // namespace

// Keeps the direction and replaces its length by a fixed tension. A direction of (3, 4) has length
// 5 and becomes (0.6, 0.8) times 0.85 of the tension range, then scaled to the screen.
std::optional<Platform::Vector2> GuidedDrag(const Platform::InputState& input, Platform::Vector2 direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length < 1e-5F) {
        return std::nullopt;
    }
    // Comfortably past the tension the guided aim asks for.
    constexpr float TENSION = 0.85F;
    const float reference = TENSION * Core::Game::TensionCalculator::TENSION_RANGE;
    // The tension is measured on a reference canvas, so each axis is scaled to the real screen. On
    // a screen twice the reference size, the drag is twice as many pixels.
    const float sx = static_cast<float>(input.ScreenWidth()) / Core::Game::TensionCalculator::REFERENCE_WIDTH;
    const float sy =
        static_cast<float>(input.ScreenHeight()) / Core::Game::TensionCalculator::REFERENCE_HEIGHT;
    return Platform::Vector2{direction.x / length * reference * sx, direction.y / length * reference * sy};
}

// True while the ball is rising or is not yet 0.3 below the ring's centre. With the centre at 3.0,
// a falling ball at 2.8 is still in play and one at 2.6 is not. A missing player or hoop, a held
// ball or an inactive one gives false, so the caller does not wait.
bool PlayerBallStillInPlay(GameSession& session) {
    Core::Basketball::Player* player = session.PlayingPlayer();
    Core::Basketball::Hoop* hoop = session.PlayingHoop();
    if (player == nullptr || hoop == nullptr || player->IsBallTaked() ||
        !player->Ball().GetTransform().Owner().ActiveInHierarchy()) {
        return false;
    }
    const Core::Basketball::Ball& ball = player->Ball();
    return ball.Velocity().y > 0.0F || ball.Position().y > hoop->Center().y - 0.3F;
}

// Half the width and 35 percent of the height: (500, 700) on a screen of 1000 by 2000. Throw and
// StepGuided work it out again each frame, so a drag stays relative to the same point while the
// screen keeps its size.
Platform::Vector2 AimPressPoint(const Platform::InputState& input) {
    return {0.5F * static_cast<float>(input.ScreenWidth()), 0.35F * static_cast<float>(input.ScreenHeight())};
}

// The drag, in screen pixels, whose direction and length throw the ball through the ring on a falling arc:
// a little faster than the slowest throw that reaches the ring, on the higher of the two arcs.
std::optional<Platform::Vector2> AimDragAt(const Platform::InputState& input, GameSession& session,
                                           AimTarget target) {
    GameStates::GameState& game = session.Game();
    Core::Basketball::Player* player = game.Player();
    Core::Basketball::Hoop* hoop = game.Hoop();
    GameStates::TutorialState& tutorial = session.Tutorial();
    if (tutorial.IsRunning()) {
        if (tutorial.CurrentPhase() == GameStates::TutorialState::Phase::Guided) {
            // The direction from the hand's pivot: the ball circles it as the aim turns, so the pointer
            // settles on that line once the drag follows it.
            const std::optional<Platform::Vector2> point = tutorial.GuidedTarget();
            Core::Basketball::Player* unit = tutorial.TutorialPlayer();
            const Platform::Transform* holder = unit != nullptr ? unit->FakeBall().Parent() : nullptr;
            if (!point || holder == nullptr) {
                return std::nullopt;
            }
            const Platform::Vector3 pivot = holder->Position();
            return GuidedDrag(input, {point->x - pivot.x, point->y - pivot.y});
        }
        // The practice court is aimed at by its hoop alone, so a caller wanting the booster gets
        // no drag here.
        if (target == AimTarget::Booster) {
            return std::nullopt;
        }
        player = tutorial.TutorialPlayer();
        hoop = tutorial.TutorialHoop();
        // The practice court shows no preview, so its copy of the court is made the first time the
        // built-in player needs one to aim by.
        const Platform::Transform* court = hoop != nullptr ? hoop->Owner().GetTransform().Parent() : nullptr;
        // The check for an existing simulation scene makes this happen once per player, and the
        // court is copied only if its prefab is registered.
        if (player != nullptr && court != nullptr &&
            player->TrajectoryDrawer().SimulationScene() == nullptr &&
            session.Root().Engine().Prefabs().IsRegistered(court->Owner().PrefabName())) {
            player->InitTrajectory(court->Owner());
        }
    }
    if (player == nullptr || hoop == nullptr) {
        return std::nullopt;
    }
    Platform::Vector3 to = hoop->Center();
    if (target == AimTarget::Booster) {
        Core::Basketball::BoosterTrigger* booster = game.BoosterTrigger();
        // A booster that is absent or switched off gives no drag instead of quietly aiming at the
        // hoop.
        if (booster == nullptr || !booster->Owner().ActiveInHierarchy()) {
            return std::nullopt;
        }
        to = booster->Owner().GetTransform().Position();
    }
    const Services::GameConfig& config = session.Root().GameConfig();
    const Platform::Vector3 from = player->ThrowPosition();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Gravity points down, so its y is negated to a positive pull. The floor keeps the arc
    // formulas meaningful if gravity is zero or points up.
    const float g = std::max(0.1F, -session.SceneData().Duel.Gravity.y);
    const float base = config.ShotImpulseBaseVelocity();
    // Kept above zero because the tension is found by dividing by it.
    const float add = std::max(1e-3F, config.ShotImpulseAdditiveVelocity());
    const float sensitivity = config.PlayerInputSensitivity() > 0.0F ? config.PlayerInputSensitivity() : 1.0F;
    const float sx = static_cast<float>(input.ScreenWidth()) / Core::Game::TensionCalculator::REFERENCE_WIDTH;
    const float sy =
        static_cast<float>(input.ScreenHeight()) / Core::Game::TensionCalculator::REFERENCE_HEIGHT;
    if (target == AimTarget::Hoop) {
        // The lightest drag kept long enough for its direction to survive the pointer's rounding.
        constexpr float SHORTEST_DRAG = 12.0F;
        const float lightest =
            std::min(1.0F, SHORTEST_DRAG * sensitivity / Core::Game::TensionCalculator::TENSION_RANGE);
        // The lowest speed offered belongs to the lightest drag and the highest to full tension.
        // If no throw is chosen, the plain arc below is used.
        if (const auto chosen = ChooseHoopThrow(*player, *hoop, g, {base + add * lightest, base + add})) {
            // Inverts speed = base + add * tension. With a base of 5 and an addition of 10, a
            // speed of 8 gives a tension of 0.3.
            const float tension = std::clamp((chosen->Speed - base) / add, 0.0F, 1.0F);
            const float reference = tension * Core::Game::TensionCalculator::TENSION_RANGE / sensitivity;
            // The aim takes the drag's direction on the screen and its length on the reference canvas.
            const float onCanvas = std::hypot(chosen->Direction.x / sx, chosen->Direction.y / sy);
            // Stretches the screen direction until its length on the reference canvas equals the
            // wanted one. For (0.6, 0.8) at a scale of 2 on both axes, the canvas length is 0.5,
            // so the factor is twice the reference.
            const float length = reference / std::max(1e-6F, onCanvas);
            return Platform::Vector2{chosen->Direction.x * length, chosen->Direction.y * length};
        }
    }
    // Applies when the ring is less than 0.5 above the hand and less than 1.5 to the side. The
    // drag is 60 canvas units along (-0.8, 0.6), which is (-48, 36) before scaling.
    if (target == AimTarget::Hoop && dy < 0.5F && std::abs(dx) < 1.5F) {
        // Lying on the hoop or right over it: no arc drops through the ring from here, so knock the ball
        // off towards the player's side of the court first.
        return Platform::Vector2{-0.8F * 60.0F * sx, 0.6F * 60.0F * sy};
    }
    // The least launch speed that can reach a point dx across and dy up. With g = 10, dx = 3 and
    // dy = 4 the distance is 5, giving the root of 90, about 9.5. The floor guards against a tiny
    // negative from rounding when the target is straight below.
    const float slowest = std::sqrt(std::max(0.0F, g * (dy + std::sqrt(dx * dx + dy * dy))));
    // Ten percent above the slowest leaves room for an arc, about 10.4 in that example, but the
    // speed stays within what a drag can produce.
    float speed = std::clamp(slowest * 1.1F, base, base + add);
    // Negative when no arc at this speed reaches the target. In the same example it is about 2247,
    // whose root is 47.4.
    float discriminant = speed * speed * speed * speed - g * (g * dx * dx + 2.0F * dy * speed * speed);
    Platform::Vector2 direction{dx, dy};
    if (discriminant >= 0.0F) {
        // Adding the root picks the steeper of the two arcs; subtracting it would give the flatter
        // one. The example gives (30, 156.3), about 79 degrees. For a target on the left dx is
        // negative and the direction turns left with it.
        direction = {g * dx, speed * speed + std::sqrt(discriminant)};
    } else {
        // Out of reach even at the clamped speed, so the throw goes straight at the target with
        // full power.
        speed = base + add;
    }
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length < 1e-5F) {
        direction = {0.0F, 1.0F};
    } else {
        direction = {direction.x / length, direction.y / length};
    }
    const float tension = std::clamp((speed - base) / add, 0.0F, 1.0F);
    // At least a few pixels, so that even a throw at the base speed has a direction.
    const float reference =
        std::max(30.0F, tension * Core::Game::TensionCalculator::TENSION_RANGE / sensitivity);
    return Platform::Vector2{direction.x * reference * sx, direction.y * reference * sy};
}

// Shorthand for a run with the built-in aim settings and callbacks that the options start with.
AutoplayResult RunAutoplay(Platform::Engine& engine, GameSession& session, int levels,
                           int maxFramesPerLevel) {
    AutoplayOptions options;
    options.Levels = levels;
    options.MaxFramesPerLevel = maxFramesPerLevel;
    return RunAutoplay(engine, session, options);
}

AutoplayResult RunAutoplay(Platform::Engine& engine, GameSession& session, const AutoplayOptions& options) {
    const int levels = options.Levels;
    const int maxFramesPerLevel = options.MaxFramesPerLevel;
    AutoplayResult result;
    AutoPlayer player(engine, session, options.Aim, options.OnPress);
    int framesThisLevel = 0;
    std::size_t finished = 0;
    // With zero levels asked for, the run still goes through the tutorial and ends at the first
    // menu.
    while (true) {
        // Done once the last level's end screen has led to the next level's menu, before that level starts.
        if (static_cast<int>(result.Levels.size()) >= levels && session.Game().MenuScreen() != nullptr &&
            !player.InLevel()) {
            break;
        }
        // The step comes before the frame, so that the engine runs with the pointer input just
        // given.
        player.Step(result);
        // Asked after the step and before the frame, so it sees results just recorded. Stopping
        // here does not mark the run as timed out.
        if (options.StopWhen && options.StopWhen(result)) {
            break;
        }
        // The allowance restarts when a level's result is recorded. The end screen and menu after
        // it therefore count towards the next level, and the tutorial towards the first.
        if (result.Levels.size() != finished) {
            finished = result.Levels.size();
            framesThisLevel = 0;
        }
        // The limit is the number of frames that may run: with 2, two frames run and the third
        // pass stops the run before its frame.
        if (++framesThisLevel > maxFramesPerLevel) {
            result.TimedOut = true;
            break;
        }
        engine.RunFrames(1);
        ++result.Frames;
    }
    // Read after the loop, so runs that were stopped or timed out have these too. The coins are
    // the stored balance, not what this run earned.
    result.Coins = session.Root().Storage().CoinsAmount.Value();
    result.LevelReached = session.Root().StorageHelper().GetLevelNumber();
    return result;
}

// Adding 0.5 before the cut to whole seconds rounds to the nearest: 12.4 gives 12 and 12.5 gives
// 13. The tutorial and timeout lines appear only if they apply.
std::string DescribeAutoplay(const AutoplayResult& result) {
    std::ostringstream out;
    if (result.TutorialSeconds) {
        out << "Tutorial: done in " << static_cast<int>(*result.TutorialSeconds + 0.5) << " s\n";
    }
    for (const AutoplayLevel& level : result.Levels) {
        out << "Level " << level.LevelNumber << ": " << (level.Won ? "won" : "lost") << " "
            << level.PlayerBalls << "-" << level.BotBalls << " in " << static_cast<int>(level.Seconds + 0.5)
            << " s\n";
    }
    if (result.TimedOut) {
        out << "Stopped: a level did not end in time\n";
    }
    out << "Coins: " << result.Coins << "\nLevel reached: " << result.LevelReached << "\n";
    return out.str();
}

}  // namespace Swishfall::App
