#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/automation/AutomationContext.h"
#include "app/replay/ReplayFile.h"
#include "platform/render/WindowEvents.h"

namespace Platform {
class Component;
class Engine;
}  // namespace Platform

namespace Swishfall::App {
class GameHost;
struct GameHostOptions;
}  // namespace Swishfall::App

namespace Swishfall::App::Replay {

// Records a session for --record: what it started from, then everything that reaches the game's input
// (the pointer, keys, typing, the wheel, focus, clock moves, the built-in player's presses, the screen's
// size and the frames' lengths) with the frame that takes it, and the state every CHECK_INTERVAL_FRAMES
// frames. Finish writes the file whole. It must outlive the host it starts: hooks into the host call it
// until the host is gone.
class ReplayRecorder final : public Platform::IWindowEventSink {
public:
    // Nullptr with `error` set when `file` cannot be written, before anything plays.
    static std::unique_ptr<ReplayRecorder> Open(std::filesystem::path file, std::string& error);
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    ~ReplayRecorder() override = default;

    // Starts the game on the record in the options' data directory, which it keeps as it finds it, with
    // its input recorded. The options must set ClockStart. Nullptr with `error` as GameHost::Start.
    std::unique_ptr<GameHost> StartHost(const GameHostOptions& options, std::uint32_t seed,
                                        std::string& error);

    // The host's automation, with its clock moves and focus changes recorded.
    const AutomationContext& Automation() const { return _automation; }
    // For the built-in player: the buttons it presses and the start area it taps.
    std::function<void(const Platform::Component&)> PressHook();
    // Adverts show as a card (scripts, the window) rather than completing at once.
    void SetAdCard(bool card) { _head.AdCard = card; }
    // Frames last exactly 1/60 s (or nothing, held still) from now on, as a window that found no display
    // and plays headless.
    void SetHeadless(bool headless) { _headless = headless; }
    // The window's focus, each frame; only changes are kept.
    void NoteFocus(bool focused);

    // Writes the file with the state as the session ends. False with `error` naming the file.
    bool Finish(std::string& error);

    void OnTextInput(std::string_view utf8) override;
    void OnTextEditing(std::string_view utf8) override;
    void OnKey(Platform::KeyCode key) override;
    void OnWheel(float dy, Platform::Vector2 position) override;

private:
    explicit ReplayRecorder(std::filesystem::path file) : _file(std::move(file)) {}
    void Attach(GameHost& host);
    // An event taken by the next frame's input.
    Event Next(EventKind kind) const;
    void Add(const Event& event);
    void OnFrameStart();
    void OnFrameEnd();

    std::filesystem::path _file;
    Header _head;
    std::string _body;
    // Events pushed during the frame that runs, held until its checkpoint is written.
    std::string _pending;
    Platform::Engine* _engine = nullptr;
    AutomationContext _automation;
    bool _headless = true;
    bool _focused = true;
    bool _finished = false;
    double _seconds = 0.0;
    double _lastElapsed = 0.0;
    int _screenWidth = 0;
    int _screenHeight = 0;
};

}  // namespace Swishfall::App::Replay
