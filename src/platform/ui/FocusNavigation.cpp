#include "platform/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::UI {

namespace {

struct Axes {
    // Along the direction, positive ahead.
    float Ahead;
    // Gap between the spans across the direction; 0 when they overlap.
    float SideGap;
    // Distance between the middles across the direction.
    float SideOffset;
};

float Gap(float a0, float a1, float b0, float b1) {
    return std::max({0.0F, b0 - a1, a0 - b1});
}

Axes Measure(const RectF& from, const RectF& to, FocusDirection direction) {
    const float dx = 0.5F * (to.X0 + to.X1) - 0.5F * (from.X0 + from.X1);
    const float dy = 0.5F * (to.Y0 + to.Y1) - 0.5F * (from.Y0 + from.Y1);
    switch (direction) {
        case FocusDirection::Left:
            return {-dx, Gap(from.Y0, from.Y1, to.Y0, to.Y1), std::fabs(dy)};
        case FocusDirection::Right:
            return {dx, Gap(from.Y0, from.Y1, to.Y0, to.Y1), std::fabs(dy)};
        case FocusDirection::Up:
            return {-dy, Gap(from.X0, from.X1, to.X0, to.X1), std::fabs(dx)};
        case FocusDirection::Down:
            break;
    }
    return {dy, Gap(from.X0, from.X1, to.X0, to.X1), std::fabs(dx)};
}

}  // namespace

std::optional<std::size_t> NearestInDirection(std::span<const RectF> rects, std::size_t from,
                                              FocusDirection direction) {
    if (from >= rects.size()) {
        return std::nullopt;
    }
    std::optional<std::size_t> best;
    bool bestInLine = false;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (i == from) {
            continue;
        }
        const Axes axes = Measure(rects[from], rects[i], direction);
        // Half a pixel ahead at least, so a widget level with this one is never "ahead" of it.
        if (axes.Ahead < 0.5F) {
            continue;
        }
        const bool inLine = axes.SideGap <= 0.0F;
        // In line, a little weight on the middles' offset picks, of a card and the button on it, the one
        // level with where the focus comes from.
        const float score = inLine ? axes.Ahead + 0.1F * axes.SideOffset : axes.Ahead + 2.0F * axes.SideGap;
        if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            best = i;
            bestInLine = inLine;
            bestScore = score;
        }
    }
    return best;
}

std::vector<std::size_t> ReadingOrder(std::span<const RectF> rects) {
    std::vector<std::size_t> byTop(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        byTop[i] = i;
    }
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return rects[a].Y0 < rects[b].Y0; });
    std::vector<std::size_t> order;
    order.reserve(rects.size());
    std::size_t rowStart = 0;
    while (rowStart < byTop.size()) {
        const RectF& first = rects[byTop[rowStart]];
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < byTop.size()) {
            const RectF& next = rects[byTop[rowEnd]];
            const float middle = 0.5F * (next.Y0 + next.Y1);
            if (middle < first.Y0 || middle > first.Y1) {
                break;
            }
            ++rowEnd;
        }
        std::vector<std::size_t> row(byTop.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                     byTop.begin() + static_cast<std::ptrdiff_t>(rowEnd));
        std::stable_sort(row.begin(), row.end(),
                         [&](std::size_t a, std::size_t b) { return rects[a].X0 < rects[b].X0; });
        order.insert(order.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    return order;
}

}  // namespace Platform::UI
