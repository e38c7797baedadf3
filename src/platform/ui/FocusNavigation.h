#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/Painter.h"

namespace Platform::UI {

enum class FocusDirection { Left, Right, Up, Down };

// Where the arrow keys and the D-pad move the focus among widget rectangles (screen pixels, y down). The
// widgets in a line with `from` across the direction win over the nearer ones off it, so a row or a column
// is followed before a jump (the one most level with `from` among equals); among those off it, the score
// weighs the sideways gap double. Nullopt when nothing lies that way.
std::optional<std::size_t> NearestInDirection(std::span<const RectF> rects, std::size_t from,
                                              FocusDirection direction);

// The indices in reading order: rows from the top (a widget whose middle lies within a row's first widget
// joins that row), left to right within a row. Tab walks this order.
std::vector<std::size_t> ReadingOrder(std::span<const RectF> rects);

}  // namespace Platform::UI
