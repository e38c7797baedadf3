#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace Swishfall::App::Balance {

// One line that redraws itself in place: how many runs are done, of how many, and for how long. Silent
// when disabled (output that is not a terminal would only fill up with carriage returns).
class ProgressBar {
public:
    static constexpr int WIDTH = 30;

    ProgressBar(std::ostream& out, int total, bool enabled);
    void Update(int done);
    // Clears the line, so what follows starts on a clean one.
    void Finish();

    // The line for `done` of `total` after `seconds`, without the carriage return.
    static std::string Line(int done, int total, double seconds);

private:
    std::ostream& _out;
    int _total;
    bool _enabled;
    int _shown = -1;
    std::chrono::steady_clock::time_point _start;
};

}  // namespace Swishfall::App::Balance
