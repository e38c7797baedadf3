/*
 * Plays a recorded session back into a freshly started game and reports whether it ends up in the
 * same state. PlayReplay reads the recording, checks the game data, rebuilds the starting
 * conditions and starts the host; Player then feeds the events of a frame, runs that frame and
 * compares the checkpoints that fall on it. Seed, stored record and data files have to be in place
 * before the host starts. Failures inside Player travel as three exception types, which PlayReplay
 * turns into messages and exit codes.
 */
#include "app/replay/ReplayPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "app/GameHost.h"
#include "app/automation/UiQuery.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/render/Window.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/TestAdPresenter.h"
#include "platform/ui/UIEventSystem.h"
#include "ui/controls/MenuScreenStartDispatcher.h"

namespace Swishfall::App::Replay {

namespace {

// A folder for the service stand-ins' files, gone with the replay.
class ScratchFolder {
public:
    // mkdtemp replaces the X's in `pattern` in place, so afterwards it holds the real folder name.
    // On failure the path stays empty, which is what the caller tests and what keeps the
    // destructor from removing anything.
    explicit ScratchFolder(std::string& error) {
        std::error_code code;
        std::string pattern =
            (std::filesystem::temp_directory_path(code) / "swishfall-replay-XXXXXX").string();
        if (code || mkdtemp(pattern.data()) == nullptr) {
            error = "no folder for the replay's files can be made in the temporary directory";
            return;
        }
        _path = pattern;
    }
    ~ScratchFolder() {
        if (!_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(_path, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The text continues "replay of FILE diverged" in the printed message.
struct Divergence {
    std::string What;
};

// A line that cannot be played although it could be read.
struct Refusal {
    // Printed on its own, so it carries the file and line itself.
    std::string What;
};

// The window closed before the replay's end.
struct Interrupted {
    std::int64_t Frame = 0;
};

// What differs between a checkpoint and the state now, in the checkpoint's order; empty when nothing.
std::string Differences(const Checkpoint& recorded, const Readings& now) {
    std::string differences;
    for (const auto& [name, value] : recorded.Fields) {
        const auto it = std::find_if(now.begin(), now.end(),
                                     [&name = name](const auto& reading) { return reading.first == name; });
        // Just the recorded names are looked up, so a reading the game has but the checkpoint
        // lacks is no difference.
        if (it != now.end() && it->second == value) {
            continue;
        }
        if (!differences.empty()) {
            differences += "; ";
        }
        if (it == now.end()) {
            differences += name + " is not read by this game";
        } else if (name == "record") {
            differences += "the stored record differs";
        } else if (name == "world") {
            differences += "the objects' places differ";
        } else {
            differences += name + " was \"" + value + "\", now \"" + it->second + "\"";
        }
    }
    return differences;
}

// Keeps references to the recording, the host and the file name, so all three must outlive it.
// Play is meant for one pass: the event and checkpoint cursors move forward and are not reset.
class Player {
public:
    Player(const Recording& recording, GameHost& host, const std::string& file)
        : _recording(recording), _host(host), _engine(host.Engine()), _file(file) {}
    // The pointer callback and the phase hook both capture `this`, and the engine outlives the
    // player, so they have to go here.
    ~Player() {
        _engine.GetInput().OnPointerEvent = {};
        _engine.RemovePhaseHook(_hook);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Returns the frames played; throws Divergence, or Refusal naming the line that cannot be played.
    std::int64_t Play() {
        const Header& head = _recording.Head;
        // Events carry absolute frame numbers; a game starting at another frame would get its
        // input at the wrong moments.
        if (_engine.GetTime().FrameCount != head.StartFrame) {
            throw Divergence{"the game starts at frame " + std::to_string(_engine.GetTime().FrameCount) +
                             ", the recording at frame " + std::to_string(head.StartFrame)};
        }
        _screenWidth = head.ScreenWidth;
        _screenHeight = head.ScreenHeight;
        _engine.GetInput().SetScreenSize(head.ScreenWidth, head.ScreenHeight);
        // Only what the recording says reaches the game: a live pointer in the window does not.
        _engine.GetInput().OnPointerEvent = [this](auto&&...) { return _feeding; };
        // The comparison happens inside RunFrame, at this phase, rather than after the whole
        // frame.
        _hook = _engine.AddPhaseHook(Platform::FramePhase::SceneLoads, [this] { CheckFrame(); });
        // The hook first runs with the next frame, so checkpoints on the starting frame are
        // compared here.
        CheckFrame();
        // Holds from frame to frame until a `seconds` event changes it, which is why Feed takes it
        // by reference.
        double seconds = Platform::Engine::HEADLESS_FRAME_SECONDS;
        const std::int64_t end = _recording.End.Frame;
        // With a start at 0 and an end at 3, frames 1, 2 and 3 are fed and run, the events of
        // frame 4 are fed without a run, and the result is 3.
        for (std::int64_t frame = head.StartFrame + 1; frame <= end; ++frame) {
            if (BeforeFrame && !BeforeFrame()) {
                // The frame about to start has not been played, so the one before it is reported.
                throw Interrupted{frame - 1};
            }
            Feed(frame, seconds);
            _engine.RunFrame(seconds);
            // CheckFrame runs within the engine's frame and merely stores what it found; it is
            // thrown here, once RunFrame has returned.
            if (_divergence) {
                throw *_divergence;
            }
            if (AfterFrame) {
                AfterFrame(seconds);
            }
        }
        // What came once the last frame had run, as a press made as the session ended.
        Feed(end + 1, seconds);
        // If the last match was at frame 120 and the end is at 300, the message says "between
        // frames 121 and the end at frame 300". With no match yet, the range begins after the
        // start frame.
        if (const std::string differences = Differences(_recording.End, ProbeState(_host.Automation()));
            !differences.empty()) {
            throw Divergence{"between frames " + std::to_string(std::max(_lastMatched, head.StartFrame) + 1) +
                             " and the end at frame " + std::to_string(end) + ": " + differences};
        }
        return end - head.StartFrame;
    }

    std::int64_t LastMatched() const { return _lastMatched; }

    // For a replay in the window: before each frame (false stops it) and after it, with its length.
    std::function<bool()> BeforeFrame;
    std::function<void(double seconds)> AfterFrame;

private:
    void CheckFrame() {
        const std::int64_t frame = _engine.GetTime().FrameCount;
        // Relies on checkpoints in rising frame order. Several on the same frame are compared in
        // turn.
        while (_check < _recording.Checks.size() && _recording.Checks[_check].Frame <= frame) {
            const Checkpoint& checkpoint = _recording.Checks[_check++];
            // A checkpoint whose frame has already passed is skipped uncompared, because the state
            // it describes is gone. After a first divergence the later ones are skipped too, so
            // the earliest is the one reported.
            if (checkpoint.Frame < frame || _divergence) {
                continue;
            }
            if (const std::string differences = Differences(checkpoint, ProbeState(_host.Automation()));
                !differences.empty()) {
                // Checkpoints are apart: the game went another way somewhere since the last one.
                _divergence = Divergence{
                    "between frames " +
                    std::to_string(std::max(_lastMatched, _recording.Head.StartFrame) + 1) + " and " +
                    std::to_string(frame) + ": at frame " + std::to_string(frame) + " " + differences};
                return;
            }
            _lastMatched = frame;
        }
    }

    // Hands over the events of exactly this frame in file order, before the frame runs. The cursor
    // stops at the first event with another frame number, so one out of order would hold up
    // everything behind it.
    void Feed(std::int64_t frame, double& seconds) {
        Platform::InputState& input = _engine.GetInput();
        Platform::UI::UIEventSystem& events = _host.Frontend().Events();
        const AutomationContext& automation = _host.Automation();
        // Opens the gate in OnPointerEvent: pointer input passes while the recording is being fed
        // and is turned away otherwise.
        _feeding = true;
        for (; _next < _recording.Events.size() && _recording.Events[_next].Frame == frame; ++_next) {
            const Event& e = _recording.Events[_next];
            switch (e.Kind) {
                case EventKind::Down:
                    input.PointerDown(e.Position, e.Finger);
                    break;
                case EventKind::Move:
                    input.PointerMove(e.Position);
                    break;
                case EventKind::Up:
                    input.PointerUp();
                    break;
                case EventKind::Key:
                    events.OnKey(e.Key);
                    break;
                case EventKind::Text:
                    events.OnTextInput(e.Text);
                    break;
                case EventKind::Editing:
                    events.OnTextEditing(e.Text);
                    break;
                case EventKind::Wheel:
                    events.OnWheel(e.Wheel, e.Position);
                    break;
                case EventKind::Focus:
                    if (automation.SetFocused) {
                        automation.SetFocused(e.On);
                    }
                    break;
                case EventKind::Clock:
                    MoveClock(e);
                    break;
                case EventKind::Press:
                case EventKind::Start:
                    Press(e);
                    break;
                case EventKind::Screen:
                    // Kept until the loop is done: later events of this frame still meet the old
                    // size, and the last of several screen events wins.
                    _screenWidth = e.Width;
                    _screenHeight = e.Height;
                    break;
                case EventKind::Seconds:
                    seconds = e.Seconds;
                    break;
            }
        }
        _feeding = false;
        // The recorded screen, whatever size the window showing the replay has.
        input.SetScreenSize(_screenWidth, _screenHeight);
    }

    void MoveClock(const Event& e) {
        const Platform::TimeSpan span = Platform::TimeSpan::FromSeconds(e.Seconds);
        const std::int64_t now = _engine.WallClock().Now().Ticks;
        std::int64_t moved = 0;
        // The overflow test comes first, since a wrapped sum could land back inside the calendar's
        // range. Both tests run before the clock is touched.
        if (__builtin_add_overflow(now, span.Ticks, &moved) || moved < Platform::DateTime::MinValue().Ticks ||
            moved > Platform::DateTime::MaxValue().Ticks) {
            throw Refusal{_file + ":" + std::to_string(e.Line) +
                          ": the clock move would leave the calendar (years 1 to 9999)"};
        }
        if (_host.Automation().AdvanceClock) {
            _host.Automation().AdvanceClock(e.Seconds);
        }
    }

    void Press(const Event& e) {
        // Looks the object up by its path at the moment of the press, because the interface may
        // have changed since the last event.
        Platform::GameObject* object = UiQuery::Find(_engine, e.Text);
        const std::string what = e.Kind == EventKind::Press ? "button" : "start area";
        if (object == nullptr) {
            // A missing object, or one without the expected component, counts as a divergence and
            // not a refusal: the line is playable, but the game is in another state than when it
            // was recorded.
            throw Divergence{"at frame " + std::to_string(e.Frame) + ": the recorded " + what + " " + e.Text +
                             " is not there to press"};
        }
        if (e.Kind == EventKind::Press) {
            if (auto* button = object->GetComponent<Platform::UI::Button>()) {
                button->Press();
                return;
            }
        } else if (auto* start = object->GetComponent<UI::Controls::MenuScreenStartDispatcher>()) {
            start->OnStart();
            return;
        }
        throw Divergence{"at frame " + std::to_string(e.Frame) + ": " + e.Text + " is not a " + what};
    }

    const Recording& _recording;
    GameHost& _host;
    Platform::Engine& _engine;
    const std::string& _file;
    std::size_t _next = 0;
    std::size_t _check = 0;
    // -1 until a checkpoint has matched, which stays distinct from a match at frame 0; PlayReplay
    // mentions a match from 0 upwards.
    std::int64_t _lastMatched = -1;
    std::optional<Divergence> _divergence;
    bool _feeding = false;
    Platform::Engine::HookId _hook = 0;
    int _screenWidth = 0;
    int _screenHeight = 0;
};

// The entry's kind says which of its three value fields counts; the others hold their defaults.
// The host gets this filled store and so starts from the record the session began with.
std::unique_ptr<Platform::IKeyValueStore> RecordFrom(const Header& head) {
    auto store = std::make_unique<Platform::MemoryKeyValueStore>();
    for (const StoredEntry& entry : head.Record) {
        switch (entry.Kind) {
            case Platform::StoredKind::Int:
                store->SetInt(entry.Key, entry.Int);
                break;
            case Platform::StoredKind::Float:
                store->SetFloat(entry.Key, entry.Float);
                break;
            case Platform::StoredKind::String:
                store->SetString(entry.Key, entry.String);
                break;
        }
    }
    return store;
}

}  // namespace

// Returns 0 when the replay matched, EXIT_DIVERGED when the game went another way, and
// EXIT_REFUSED for a recording that cannot be read, belongs to other game data or holds an
// unplayable line. Trouble around the replay, such as a folder that cannot be made, a host that
// does not start or a window closed early, gives 1.
int PlayReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    const std::string file = options.File.string();
    const ReadResult read = ReadRecordingFile(options.File);
    if (!read.Value) {
        err << "swishfall: " << read.Error << "\n";
        return EXIT_REFUSED;
    }
    const Recording& recording = *read.Value;
    std::string error;
    const std::string checksum = GameDataChecksum(options.AssetsDirectory, error);
    // An empty checksum means the data could not be read, with the reason in `error`; it must not
    // reach the comparison below, which would blame the recording.
    if (checksum.empty()) {
        err << "swishfall: " << error << "\n";
        return 1;
    }
    if (checksum != recording.Head.DataChecksum) {
        err << "swishfall: " << file
            << " was recorded on other game data (sha256:" << recording.Head.DataChecksum
            << "); the data files in " << options.AssetsDirectory.string() << " are sha256:" << checksum
            << ", so it cannot be replayed on them\n";
        return EXIT_REFUSED;
    }
    if (recording.Head.GameVersion != options.Version) {
        // Same data, other code: a divergence may be the code's doing rather than the recording's.
        Platform::Log::Warning(file + " was recorded by swishfall " + recording.Head.GameVersion +
                               "; this is " + options.Version);
    }
    // Declared before the host, so the folder is removed after the host that uses it has been
    // destroyed.
    std::optional<ScratchFolder> scratch;
    std::filesystem::path dataDirectory;
    if (options.DataDirectory) {
        dataDirectory = *options.DataDirectory;
        std::error_code code;
        std::filesystem::create_directories(dataDirectory, code);
        if (code) {
            err << "swishfall: the folder " << dataDirectory.string() << " cannot be made: " << code.message()
                << "\n";
            return 1;
        }
    } else {
        scratch.emplace(error);
        if (scratch->Path().empty()) {
            err << "swishfall: " << error << "\n";
            return 1;
        }
        dataDirectory = scratch->Path();
    }
    for (const auto& [name, contents] : recording.Head.DataFiles) {
        std::ofstream stream(dataDirectory / name, std::ios::binary | std::ios::trunc);
        stream << contents;
        // A file that could not be opened ends up here as well, since the failed state stays on
        // the stream through the write and the flush.
        if (!stream.flush()) {
            err << "swishfall: " << (dataDirectory / name).string() << " cannot be written for the replay\n";
            return 1;
        }
    }

    // Seeded before the host exists, so that draws made during its start already come from the
    // recorded sequence.
    Platform::Random::InitState(recording.Head.Seed);
    GameHostOptions hostOptions;
    hostOptions.AssetsDirectory = options.AssetsDirectory;
    hostOptions.DataDirectory = dataDirectory;
    hostOptions.Headless = !options.Window;
    hostOptions.FrameClock = true;
    hostOptions.Version = options.Version;
    hostOptions.SkipTutorial = recording.Head.SkipTutorial;
    hostOptions.SkipNamePopup = recording.Head.SkipNamePopup;
    hostOptions.Language = recording.Head.Language;
    hostOptions.ClockStart = recording.Head.ClockStart;
    std::unique_ptr<GameHost> host =
        GameHost::Start(hostOptions, GameHostParts{RecordFrom(recording.Head), nullptr}, error);
    if (!host) {
        err << "swishfall: " << error << "\n";
        return 1;
    }
    // Set before the first frame is played, so that the recorded presses on an advert's card find
    // one.
    if (recording.Head.AdCard) {
        host->Services().Ads().SetPresenter(std::make_shared<Platform::UI::TestAdPresenter>());
    }
    Player player(recording, *host, file);
    std::unique_ptr<Platform::Window> window;
    if (options.Window) {
        window = std::make_unique<Platform::Window>();
        Platform::WindowSettings settings;
        settings.Width = recording.Head.ScreenWidth;
        settings.Height = recording.Head.ScreenHeight;
        if (!window->Open("Swishfall replay", settings, error)) {
            // Without a window the two frame callbacks stay unset, and the frames run as fast as
            // they can with the same checks.
            out << "No display available (" << error << "); replaying headless instead.\n";
            window.reset();
        }
    }
    if (window) {
        host->Frontend().AttachWindow(*window);
        host->OpenAudioDevice();
        // Keys and typing in the window stay out of the game, as the pointer does.
        window->SetEventSink(nullptr);
        double deadline = window->Seconds();
        player.BeforeFrame = [&window = *window] { return window.PumpEvents(); };
        player.AfterFrame = [&window = *window, &deadline](double seconds) {
            if (!window.IsMinimized()) {
                window.Present();
            }
            // At the recorded pace: deadlines a frame's length apart, so one late wake does not slow the
            // rest.
            deadline = std::max(deadline + seconds, window.Seconds() - seconds);
            window.SleepUntil(deadline);
        };
    }
    // The frontend lets go of the window however the replay ends.
    struct Detach {
        // Declared after the host and the window, so its destructor runs while both still exist,
        // on a return as well as on an exception.
        GameHost& Host;
        std::unique_ptr<Platform::Window>& Shown;
        ~Detach() {
            if (Shown) {
                Host.CloseAudioDevice();
                Host.Frontend().DetachWindow();
            }
        }
    } detach{*host, window};
    try {
        const std::int64_t frames = player.Play();
        out << "replay matched: " << frames << " frames\n";
        return 0;
    } catch (const Interrupted& interrupted) {
        err << "swishfall: the window closed at frame " << interrupted.Frame << " of the replay of " << file
            << ", before its end at frame " << recording.End.Frame << "\n";
        return 1;
    } catch (const Divergence& divergence) {
        err << "swishfall: replay of " << file << " diverged " << divergence.What;
        if (player.LastMatched() >= 0) {
            err << " (the checkpoint at frame " << player.LastMatched() << " matched)";
        }
        err << "\n";
        return EXIT_DIVERGED;
    } catch (const Refusal& refusal) {
        err << "swishfall: " << refusal.What << "\n";
        return EXIT_REFUSED;
    }
}

}  // namespace Swishfall::App::Replay
