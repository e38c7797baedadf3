#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view ToString(LogLevel level);

// The engine log. Lines go to every sink; the default stderr sink shows Info and above
// (SetConsoleLevel changes that). Thread-safe: the cloud stand-in logs from its worker.
// Sinks are called outside the log's lock, so a sink may itself log (nesting is cut off after a few
// levels so that a sink logging every line cannot recurse forever). A sink being removed may still
// receive a line that another thread began writing before RemoveSink returned.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
};

// Collects every line written while it lives; for tests.
class LogCapture {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(std::string_view fragment) const;
    std::string Joined() const;

private:
    struct State;
    // Shared with the sink, which may outlive this object by one in-flight line on another thread.
    std::shared_ptr<State> _state;
    int _sinkId;
};

}  // namespace Platform
