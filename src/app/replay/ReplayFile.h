#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Vector.h"
#include "platform/render/WindowEvents.h"

// A recorded session as text, one item a line: a header that says what the session started from (the
// game data's checksum, the seed, the clock, the options and the record), then what reached the game's
// input, each with the frame whose input phase took it, the state at checkpoints, and the end.
//
//   swishfall-replay 1
//   game "0.1.0"                       data sha256:<hex>      seed 7        clock 2026-03-01T09:30:00
//   skip-tutorial on|off               skip-name-popup on|off language zh|en|-   ads card|instant
//   screen 540 960                     start-frame 0
//   stored int|float|string "KEY" VALUE                 (the record as the session found it)
//   datafile "NAME" "CONTENTS"                          (a remote configuration file beside the record)
//   events
//   FRAME down X Y FINGER | move X Y | up | key NAME | text "UTF-8" | editing "UTF-8" | wheel DY X Y
//   FRAME focus on|off | clock SECONDS | press "PATH" | start "PATH" | screen W H | seconds S
//   FRAME check NAME "VALUE" ...                        (the state after that frame)
//   FRAME end NAME "VALUE" ...                          (the state once the session ended; the last line)
//
// Strings are quoted with \\, \", \n, \r, \t and \xHH escapes; '#' starts a comment line.
namespace Swishfall::App::Replay {

inline constexpr int FORMAT_VERSION = 1;
inline constexpr std::string_view MAGIC = "swishfall-replay";
// The remote configuration files beside the record, which the service stand-ins read at start.
inline constexpr std::string_view DATA_FILES[] = {"analytics_remote_config.json", "cloud_remote_config.json"};

// Limits on what a file may say, so that a damaged or hostile file cannot make a replay run away.
struct ReplayLimits {
    static constexpr std::int64_t MAX_FRAME = 2147483647;
    // Screen pixels either way, far past any screen.
    static constexpr float MAX_COORDINATE = 1.0e6F;
    static constexpr int MAX_FINGER = 63;
    static constexpr int MAX_SCREEN_SIDE = 16384;
    // The real time one frame may take: a day (a window left behind).
    static constexpr double MAX_FRAME_SECONDS = 86400.0;
    // A clock move spans at most the calendar (years 1 to 9999).
    static constexpr double MAX_CLOCK_SECONDS = 3.2e11;
    static constexpr std::uintmax_t MAX_FILE_BYTES = 512ULL * 1024 * 1024;
    static constexpr std::size_t MAX_DATA_FILE_BYTES = std::size_t{4} * 1024 * 1024;
};

enum class EventKind {
    Down,
    Move,
    Up,
    Key,
    Text,
    Editing,
    Wheel,
    Focus,
    Clock,
    Press,
    Start,
    Screen,
    Seconds
};

struct Event {
    EventKind Kind = EventKind::Up;
    std::int64_t Frame = 0;
    // The file's line, for messages about it.
    int Line = 0;
    Platform::Vector2 Position;
    int Finger = 0;
    float Wheel = 0.0F;
    Platform::KeyCode Key = Platform::KeyCode::Escape;
    // Typed text, or the path of what was pressed.
    std::string Text;
    bool On = false;
    // A clock move, or the real time the frames take from this one on.
    double Seconds = 0.0;
    int Width = 0;
    int Height = 0;
};

struct StoredEntry {
    std::string Key;
    Platform::StoredKind Kind = Platform::StoredKind::Int;
    std::int32_t Int = 0;
    float Float = 0.0F;
    std::string String;
};

// Named readings of the state after a frame, in the order they were written.
struct Checkpoint {
    std::int64_t Frame = 0;
    int Line = 0;
    std::vector<std::pair<std::string, std::string>> Fields;
};

struct Header {
    int Version = FORMAT_VERSION;
    std::string GameVersion;
    std::string DataChecksum;
    std::uint32_t Seed = 0;
    Platform::DateTime ClockStart;
    bool SkipTutorial = false;
    bool SkipNamePopup = false;
    // Empty: the record's own choice.
    std::string Language;
    // Adverts shown as a card to press (scripts and the window) rather than completed at once.
    bool AdCard = false;
    int ScreenWidth = 540;
    int ScreenHeight = 960;
    std::int64_t StartFrame = 0;
    std::vector<StoredEntry> Record;
    std::vector<std::pair<std::string, std::string>> DataFiles;
};

struct Recording {
    Header Head;
    std::vector<Event> Events;
    std::vector<Checkpoint> Checks;
    Checkpoint End;
};

std::string Quote(std::string_view text);
std::string FormatHeader(const Header& header);
std::string FormatEvent(const Event& event);
// A `check` line, or the `end` line.
std::string FormatCheckpoint(const Checkpoint& checkpoint, bool end);

struct ReadResult {
    std::optional<Recording> Value;
    // "FILE:LINE: what was expected, got 'what was found'", or why the file cannot be replayed at all.
    std::string Error;
};
ReadResult ReadRecording(std::string_view text, const std::string& fileName);
ReadResult ReadRecordingFile(const std::filesystem::path& file);

}  // namespace Swishfall::App::Replay
