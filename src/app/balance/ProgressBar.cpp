/*
 * Draws a text progress line over itself by starting each redraw with a carriage return, and
 * blanks it at the end.
 */
#include "app/balance/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace Swishfall::App::Balance {

ProgressBar::ProgressBar(std::ostream& out, int total, bool enabled)
    : _out(out), _total(total), _enabled(enabled), _start(std::chrono::steady_clock::now()) {}

std::string ProgressBar::Line(int done, int total, double seconds) {
    const int clamped = std::clamp(done, 0, std::max(total, 0));
    // Rounds down: 7 of 20 runs fill 10 of the 30 cells. A total of zero shows a full bar instead
    // of dividing by it.
    const int filled = total > 0 ? clamped * WIDTH / total : WIDTH;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(WIDTH - filled), '.');
    char text[96];
    std::snprintf(text, sizeof text, "[%s] %d/%d runs, %.0f s", bar.c_str(), clamped, total, seconds);
    return text;
}

void ProgressBar::Update(int done) {
    // _shown starts at -1, so an update with 0 still draws.
    if (!_enabled || done == _shown) {
        return;
    }
    _shown = done;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    _out << '\r' << Line(done, _total, seconds) << std::flush;
}

void ProgressBar::Finish() {
    if (!_enabled || _shown < 0) {
        return;
    }
    // The eight extra blanks cover elapsed times longer than the single digit measured here.
    _out << '\r' << std::string(Line(_total, _total, 0.0).size() + 8, ' ') << '\r' << std::flush;
}

}  // namespace Swishfall::App::Balance
