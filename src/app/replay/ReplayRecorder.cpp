/*
 * Turns a played session into a replay text. Open proves that the target can be written, StartHost
 * fills the header before play begins and starts the game, and Attach then hooks the engine's
 * input and frame phases. Inputs become events stamped by Next, and Add formats them into _body or
 * _pending. OnFrameEnd puts the checkpoint between the two, which keeps the lines in frame order.
 * The text stays in memory until Finish, which must run while the engine is alive because it
 * probes the state once more.
 */
#include "app/replay/ReplayRecorder.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "app/GameHost.h"
#include "app/automation/UiQuery.h"
#include "app/replay/ReplayState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/UIEventSystem.h"

namespace Swishfall::App::Replay {

namespace {

// Appends to the whole name, so "run.txt" becomes "run.txt.partial" in the same directory, where
// the final rename need not cross file systems.
std::filesystem::path PartialFile(const std::filesystem::path& file) {
    std::filesystem::path partial = file;
    partial += ".partial";
    return partial;
}

std::vector<StoredEntry> Snapshot(const Platform::IKeyValueStore& store);

}  // namespace

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(std::filesystem::path file, std::string& error) {
    // Written whole at the end, under another name first; try that name now rather than after a session.
    const std::filesystem::path partial = PartialFile(file);
    {
        // Truncating also empties a partial file left behind by an earlier session.
        std::ofstream probe(partial, std::ios::binary | std::ios::trunc);
        if (!probe) {
            error = "the recording " + file.string() + " cannot be written (" + partial.string() +
                    " cannot be made)";
            return nullptr;
        }
    }
    // A probe that cannot be removed does no harm: Finish truncates the same name.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<ReplayRecorder>(new ReplayRecorder(std::move(file)));
}

std::unique_ptr<GameHost> ReplayRecorder::StartHost(const GameHostOptions& options, std::uint32_t seed,
                                                    std::string& error) {
    // The store is opened here rather than by the host, so that it can be copied into the header
    // before the game changes it.
    std::unique_ptr<Platform::IKeyValueStore> record = GameHost::OpenRecord(options.DataDirectory, error);
    if (!record) {
        return nullptr;
    }
    _head.DataChecksum = GameDataChecksum(options.AssetsDirectory, error);
    if (_head.DataChecksum.empty()) {
        return nullptr;
    }
    _head.GameVersion = options.Version;
    _head.Seed = seed;
    _head.ClockStart = options.ClockStart.value_or(Platform::DateTime{});
    _head.SkipTutorial = options.SkipTutorial;
    _head.SkipNamePopup = options.SkipNamePopup;
    _head.Language = options.Language;
    // Must come before the store is moved into the host below; after that, record is null.
    _head.Record = Snapshot(*record);
    for (const std::string_view name : DATA_FILES) {
        const std::filesystem::path path = options.DataDirectory / name;
        std::error_code code;
        // A data file that does not exist is left out of the header and is no error.
        if (!std::filesystem::is_regular_file(path, code)) {
            continue;
        }
        std::ifstream stream(path, std::ios::binary);
        std::string contents((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        // A file of exactly the limit is still accepted.
        if (contents.size() > ReplayLimits::MAX_DATA_FILE_BYTES) {
            error = path.string() + " is over 4 MiB, too large to record";
            return nullptr;
        }
        _head.DataFiles.emplace_back(std::string(name), std::move(contents));
    }
    _headless = options.Headless;
    std::unique_ptr<GameHost> host =
        GameHost::Start(options, GameHostParts{std::move(record), nullptr}, error);
    // When the start fails nothing is attached: _engine stays null, so Add drops events and Finish
    // writes nothing.
    if (host) {
        Attach(*host);
    }
    return host;
}

void ReplayRecorder::Attach(GameHost& host) {
    Platform::Engine& engine = host.Engine();
    _engine = &engine;
    _head.StartFrame = engine.GetTime().FrameCount;
    // The baseline for the first windowed frame, whose length is the elapsed time less this value.
    _lastElapsed = engine.GetTime().UnscaledElapsed;
    // The length assumed until a seconds event says otherwise, so a headless session with no held
    // frames writes none.
    _seconds = Platform::Engine::HEADLESS_FRAME_SECONDS;
    _screenWidth = engine.GetInput().ScreenWidth();
    _screenHeight = engine.GetInput().ScreenHeight();
    // The header carries the starting size; OnFrameStart later records only changes from it.
    _head.ScreenWidth = _screenWidth;
    _head.ScreenHeight = _screenHeight;
    engine.GetInput().OnPointerEvent = [this](Platform::InputState::PointerAction action,
                                              Platform::Vector2 position, int finger) {
        Event event = Next(action == Platform::InputState::PointerAction::Down   ? EventKind::Down
                           : action == Platform::InputState::PointerAction::Move ? EventKind::Move
                                                                                 : EventKind::Up);
        event.Position = position;
        event.Finger = finger;
        Add(event);
        return true;
    };
    host.Frontend().Events().Observer = this;
    engine.AddPhaseHook(Platform::FramePhase::Input, [this] { OnFrameStart(); });
    engine.AddPhaseHook(Platform::FramePhase::SceneLoads, [this] { OnFrameEnd(); });

    // The wrappers below go into the recorder's own context, so clock and focus calls are recorded
    // when they are made through Automation().
    _automation = host.Automation();
    // The old function is captured before it is replaced, or the wrapper would call itself. An
    // empty function stays empty.
    if (const auto advance = _automation.AdvanceClock) {
        _automation.AdvanceClock = [this, advance](double seconds) {
            // Recorded before the clock moves, so that events the move itself causes come after it
            // in the file.
            Event event = Next(EventKind::Clock);
            event.Seconds = seconds;
            Add(event);
            advance(seconds);
        };
    }
    if (const auto focus = _automation.SetFocused) {
        _automation.SetFocused = [this, focus](bool focused) {
            // A repeated focus state adds no event but is still passed on to the host.
            NoteFocus(focused);
            focus(focused);
        };
    }
}

std::function<void(const Platform::Component&)> ReplayRecorder::PressHook() {
    return [this](const Platform::Component& target) {
        // A button becomes a press event, and a component of any other type a start event.
        const bool button = dynamic_cast<const Platform::UI::Button*>(&target) != nullptr;
        Event event = Next(button ? EventKind::Press : EventKind::Start);
        event.Text = UiQuery::PathOf(target.Owner());
        // Looks the path up again to see whether it leads back to the same object, as two objects
        // can share one path. A mismatch only warns; the event is kept. The null check allows for
        // a hook used before a host is attached.
        if (_engine != nullptr && UiQuery::Find(*_engine, event.Text) != &target.Owner()) {
            Platform::Log::Warning("The recording names the pressed " + event.Text +
                                   " by a path that a replay may read as another object");
        }
        Add(event);
    };
}

void ReplayRecorder::NoteFocus(bool focused) {
    // _focused starts as true, so a session that begins in focus writes nothing until focus is
    // lost.
    if (focused == _focused) {
        return;
    }
    _focused = focused;
    Event event = Next(EventKind::Focus);
    event.On = focused;
    Add(event);
}

// Stamps the event with the frame after the current count: at FrameCount 59 it gets 60. Without an
// engine the frame is 0, and Add discards the event.
Event ReplayRecorder::Next(EventKind kind) const {
    Event event;
    event.Kind = kind;
    // Whether pushed between frames or during one, the next frame's input takes it.
    event.Frame = _engine != nullptr ? _engine->GetTime().FrameCount + 1 : 0;
    return event;
}

// Formats at once and picks the buffer by frame. While frame 60 runs, a key stamped 61 waits in
// _pending, whereas a screen change stamped 60 goes straight to _body. Between frames everything
// goes to _body.
void ReplayRecorder::Add(const Event& event) {
    if (_finished || _engine == nullptr) {
        return;
    }
    // Pushed during a frame, for the next: after this frame's checkpoint, so that the lines go forward.
    (_engine->InFrame() && event.Frame > _engine->GetTime().FrameCount ? _pending : _body) +=
        FormatEvent(event);
}

void ReplayRecorder::OnTextInput(std::string_view utf8) {
    Event event = Next(EventKind::Text);
    event.Text = std::string(utf8);
    Add(event);
}

void ReplayRecorder::OnTextEditing(std::string_view utf8) {
    Event event = Next(EventKind::Editing);
    event.Text = std::string(utf8);
    Add(event);
}

void ReplayRecorder::OnKey(Platform::KeyCode key) {
    Event event = Next(EventKind::Key);
    event.Key = key;
    Add(event);
}

void ReplayRecorder::OnWheel(float dy, Platform::Vector2 position) {
    Event event = Next(EventKind::Wheel);
    event.Wheel = dy;
    event.Position = position;
    Add(event);
}

// Records the length and screen size of the frame now starting. These events carry FrameCount
// itself rather than the next frame from Next, so Add puts them in _body, ahead of this frame's
// checkpoint.
void ReplayRecorder::OnFrameStart() {
    const Platform::TimeState& time = _engine->GetTime();
    // Headless frames last exactly 1/60 s or, held still, nothing; the window's last what the clock says.
    const double seconds =
        _headless ? (time.UnscaledDeltaTime == 0.0F ? 0.0 : Platform::Engine::HEADLESS_FRAME_SECONDS)
                  : time.UnscaledElapsed - _lastElapsed;
    // Updated in headless mode too, so that a later switch to windowed timing measures one frame
    // and not the whole time before it.
    _lastElapsed = time.UnscaledElapsed;
    // Compared exactly, and a length holds until the next event: headless frames of 1/60, 0, 0 and
    // 1/60 give two events, one at the first 0 and one at the return to 1/60.
    if (seconds != _seconds) {
        _seconds = seconds;
        Event event;
        event.Kind = EventKind::Seconds;
        event.Frame = time.FrameCount;
        event.Seconds = seconds;
        Add(event);
    }
    const Platform::InputState& input = _engine->GetInput();
    if (input.ScreenWidth() != _screenWidth || input.ScreenHeight() != _screenHeight) {
        _screenWidth = input.ScreenWidth();
        _screenHeight = input.ScreenHeight();
        Event event;
        event.Kind = EventKind::Screen;
        event.Frame = time.FrameCount;
        event.Width = _screenWidth;
        event.Height = _screenHeight;
        Add(event);
    }
}

void ReplayRecorder::OnFrameEnd() {
    const std::int64_t frame = _engine->GetTime().FrameCount;
    // Checks fall on multiples of the interval, whatever the start frame: a session starting at
    // frame 10 has its first at 60.
    if (!_finished && frame % CHECK_INTERVAL_FRAMES == 0) {
        _body += FormatCheckpoint({frame, 0, ProbeState(_automation)}, false);
    }
    // Joined after the checkpoint, so that events for frame 61 follow the check of frame 60.
    _body += std::exchange(_pending, {});
}

bool ReplayRecorder::Finish(std::string& error) {
    // Without an attached host there is nothing to write, and a second call leaves the file as the
    // first left it.
    if (_finished || _engine == nullptr) {
        return true;
    }
    const Checkpoint end{_engine->GetTime().FrameCount, 0, ProbeState(_automation)};
    _body += std::exchange(_pending, {});
    _finished = true;
    const std::filesystem::path partial = PartialFile(_file);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << FormatHeader(_head) << _body << FormatCheckpoint(end, true);
        // Forces buffered bytes out, so that a full disk shows in the test below rather than in
        // the destructor, where it would go unseen.
        out.flush();
        if (!out) {
            error = "the recording " + _file.string() + " cannot be written";
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code code;
    // The stream is closed by now, which some systems require for a rename. The final name is
    // touched only here, so a failed write leaves an older recording there intact.
    std::filesystem::rename(partial, _file, code);
    if (code) {
        error = "the recording " + _file.string() + " cannot be written: " + code.message();
        // Reuses code, so the message above has to be built first.
        std::filesystem::remove(partial, code);
        return false;
    }
    return true;
}

namespace {

// Copies the store entry by entry in the order of Keys, filling only the value field that matches
// the kind. A key with no reported kind is read as a string.
std::vector<StoredEntry> Snapshot(const Platform::IKeyValueStore& store) {
    std::vector<StoredEntry> entries;
    for (const std::string& key : store.Keys()) {
        StoredEntry entry;
        entry.Key = key;
        entry.Kind = store.KindOf(key).value_or(Platform::StoredKind::String);
        switch (entry.Kind) {
            case Platform::StoredKind::Int:
                entry.Int = store.GetInt(key);
                break;
            case Platform::StoredKind::Float:
                entry.Float = store.GetFloat(key);
                break;
            case Platform::StoredKind::String:
                entry.String = store.GetString(key);
                break;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

}  // namespace Swishfall::App::Replay
