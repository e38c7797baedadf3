#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Vector.h"

namespace Platform {
class Engine;
class IKeyValueStore;
}  // namespace Platform

namespace Swishfall::App {

struct GoalCounts {
    int Player = 0;
    int Bot = 0;
};

// What the automation driver reads and moves besides the engine. The app shell fills in what exists; a
// reader left empty (or returning nothing) shows as null in the dump.
struct AutomationContext {
    Platform::Engine* Engine = nullptr;
    Platform::IKeyValueStore* Store = nullptr;
    // The game state machine's current state's name.
    std::function<std::optional<std::string>()> CurrentState;
    std::function<std::optional<int>()> LevelNumber;
    std::function<std::optional<int>()> Coins;
    std::function<std::optional<int>()> Tickets;
    std::function<std::optional<GoalCounts>()> Goals;
    // Moves the wall clock by that many seconds; empty: the driver puts an offset clock on the engine.
    std::function<void(double)> AdvanceClock;
    // Named readings a script waits for and checks ("timescale", "paused", ...), as the text it compares.
    std::vector<std::pair<std::string, std::function<std::string()>>> Values;
    // Where the player presses to aim, and then the drag from there (screen pixels) that throws the ball at
    // a named target ("hoop", "booster"); no drag while that target is not there to throw at. Throws
    // std::invalid_argument for a name it does not know.
    std::function<Platform::Vector2()> AimPress;
    std::function<std::optional<Platform::Vector2>(const std::string& target)> AimDrag;
    // While the player's last ball may still drop into the ring, throw_until holds the next throw back.
    std::function<bool()> BallInPlay;
    // The window going to the background and back; while away (or paused) frames last no time.
    std::function<void(bool focused)> SetFocused;
    std::function<bool()> Suspended;
    // Set once the player has answered yes to quitting: the run ends there, as the window would close.
    std::function<bool()> QuitRequested;
};

}  // namespace Swishfall::App
