#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/flow/CompositionRoot.h"
#include "core/flow/EntryPoint.h"
#include "core/match/scene/BonusLevelSceneData.h"
#include "core/match/scene/MatchSceneData.h"
#include "platform/engine/Vector.h"

namespace Platform {
class Component;
class InputState;
}  // namespace Platform

namespace Swishfall::GameStates {
class GameState;
class SkinsShopState;
class TournamentState;
class TutorialState;
}  // namespace Swishfall::GameStates

namespace Swishfall::Core::Basketball {
class Hoop;
class Player;
}  // namespace Swishfall::Core::Basketball

namespace Swishfall::App {

// What the shell has made before the game starts. All of it must outlive the session. The session's services
// read the engine's wall clock, whatever it is set to later.
struct GameSessionDeps {
    Platform::Engine* Engine = nullptr;
    Services::Storage* Storage = nullptr;
    const Services::GameConfig* GameConfig = nullptr;
    const Meta::Skins::SkinsConfig* SkinsConfig = nullptr;
    Meta::Missions::MissionsList* MissionsList = nullptr;
    const AudioSystem::SoundList* SoundList = nullptr;
    Services::SDK* Sdk = nullptr;
    Platform::IUIEventSystem* EventSystem = nullptr;
    Platform::IAudioOutput* Audio = nullptr;
    Platform::Haptics* Haptics = nullptr;
    // The match's scene data and playgrounds are read from here.
    std::filesystem::path AssetsDirectory;
    // The shared generator when not given.
    Platform::RandomGenerator* Random = nullptr;
};

// The running game: the shared services, the duel scene registered under its build index, and the state
// machine, entered at boot.
class GameSession {
public:
    GameSession(const GameSessionDeps& deps, Core::Scenes::MatchSceneData sceneData);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Flow::CompositionRoot& Root() { return _root; }
    // The duel state being played (the tournament's while one of its games is entered).
    GameStates::GameState& Game() const { return _entryPoint.Game(); }
    GameStates::TournamentState& Tournament() const { return _entryPoint.Tournament(); }
    GameStates::TutorialState& Tutorial() const { return _entryPoint.Tutorial(); }
    // The unit and the hoop the player plays with now: the tutorial's while it runs, else the duel's; null
    // between levels.
    Core::Basketball::Player* PlayingPlayer() const;
    Core::Basketball::Hoop* PlayingHoop() const;
    GameStates::SkinsShopState& SkinsShop() const { return _entryPoint.SkinsShop(); }
    GameStates::BonusLevelState& BonusLevel() const { return _entryPoint.BonusLevel(); }
    const Core::Scenes::MatchSceneData& SceneData() const { return _sceneData; }
    // Read with the match data; the bonus level's scene is built from it and the duel's unit.
    Core::Scenes::BonusLevelSceneData BonusLevelData;

    void Start() { _entryPoint.Start(); }

private:
    Core::Scenes::MatchSceneData _sceneData;
    Flow::CompositionRoot _root;
    Flow::EntryPoint _entryPoint;
};

// Registers the match's prefabs and the duel scene (index 1) on the engine, builds the services and enters
// boot, which goes on to load the first duel. Throws Platform::DataError for bad match data and
// std::logic_error when the match's prefabs or the duel scene are registered already.
std::unique_ptr<GameSession> StartGame(const GameSessionDeps& deps);

// Where the built-in player presses to aim, in screen pixels: low in the middle, clear of the screen's
// controls.
Platform::Vector2 AimPressPoint(const Platform::InputState& input);

enum class AimTarget { Hoop, Booster };

// The drag from that press, in screen pixels, that throws the player's ball on a falling arc through the
// ring, or onto the offered booster; nothing while there is no duel or no booster on offer.
std::optional<Platform::Vector2> AimDragAt(const Platform::InputState& input, GameSession& session,
                                           AimTarget target);

// Whether the player's last ball may still drop into the ring: thrown, not yet fetched, and rising or
// above the ring. A press now would fetch it back before it lands, so the built-in player waits (for a
// while: a ball may also come to rest up there).
bool PlayerBallStillInPlay(GameSession& session);

// The drag, in screen pixels, along `direction` with the tension a guided tutorial throw needs; none for a
// direction without length.
std::optional<Platform::Vector2> GuidedDrag(const Platform::InputState& input, Platform::Vector2 direction);

struct AutoplayLevel {
    int LevelNumber = 0;
    bool Won = false;
    int PlayerBalls = 0;
    int BotBalls = 0;
    // Game seconds from the start tap to the deciding ball.
    double Seconds = 0.0;
    // Game seconds from the start tap to each of the bot's goals, in order.
    std::vector<double> BotGoalSeconds;
    // Balls that left the player's hand.
    int Throws = 0;
};

struct AutoplayResult {
    // Game seconds the tutorial took, when the run played it.
    std::optional<double> TutorialSeconds;
    std::vector<AutoplayLevel> Levels;
    int Coins = 0;
    int LevelReached = 0;
    // A level that did not end within the frame budget stops the run.
    bool TimedOut = false;
    int Frames = 0;
    // Throws over the whole run, and how many of them it took to score the player's first goal.
    int Throws = 0;
    std::optional<int> ThrowsToFirstGoal;
};

// How the built-in player aims. The hoop aim of AimDragAt unless a run is given another.
class IAutoplayAim {
public:
    virtual ~IAutoplayAim() = default;
    // The drag from the press point, in screen pixels, for a throw from where the player now holds the
    // ball; nothing for a short lob upwards.
    virtual std::optional<Platform::Vector2> Drag(const Platform::InputState& input,
                                                  GameSession& session) = 0;
    // Every frame while a level is played, so that an aim can watch where its last ball went.
    virtual void Observe(GameSession& /*session*/) {}
    // Asked once the pause after a throw is over; the next press waits until it answers true.
    virtual bool ReadyToThrow(GameSession& /*session*/) { return true; }
    // Frames to hold the pressed ball, in slow motion, before the drag is made.
    virtual int AimFrames() { return 0; }
};

struct AutoplayOptions {
    int Levels = 1;
    int MaxFramesPerLevel = 60 * 60 * 10;
    // Null: the hoop aim.
    IAutoplayAim* Aim = nullptr;
    // Asked every frame; the run stops as soon as it answers true.
    std::function<bool(const AutoplayResult&)> StopWhen;
    // Hears each button the built-in player presses, and the menu's start area it taps, just before: what
    // a recording keeps of what reaches the game outside the pointer.
    std::function<void(const Platform::Component& target)> OnPress;
};

// Plays `levels` duels headless: taps start, aims every throw along an arc the hoop would count, takes the
// plain reward on a win, restarts after a loss, skips popups and takes offered boosters. Each level may take
// at most `maxFramesPerLevel` frames.
AutoplayResult RunAutoplay(Platform::Engine& engine, GameSession& session, int levels,
                           int maxFramesPerLevel = 60 * 60 * 10);
AutoplayResult RunAutoplay(Platform::Engine& engine, GameSession& session, const AutoplayOptions& options);

// One line per level, then the coins and the level reached.
std::string DescribeAutoplay(const AutoplayResult& result);

}  // namespace Swishfall::App
