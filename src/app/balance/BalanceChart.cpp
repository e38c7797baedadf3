/*
 * Draws the balance rows as a bitmap with a caption and four bar charts in a two by two grid.
 * DrawBalanceChart describes each chart as a Panel, with a function that picks one figure from a
 * row, its number format and its goal, and DrawPanel does the same work for each. DrawPanel
 * settles the axis top first, since every height depends on it, and then paints from back to
 * front: goal, grid, bars with labels, and the base line.
 */
#include "app/balance/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "platform/render/Painter.h"
#include "platform/render/TextRenderer.h"

namespace Swishfall::App::Balance {

namespace {

using Platform::Color;
using Platform::Painter;
using Platform::RectF;
using Platform::Vector2;

const Color BACKGROUND = Color::FromBytes(248, 246, 240);
const Color INK = Color::FromBytes(40, 44, 52);
const Color GRID = Color::FromBytes(214, 214, 208);
const Color BAR = Color::FromBytes(232, 120, 40);
const Color MISSING = Color::FromBytes(180, 180, 186);
const Color GOAL = Color::FromBytes(46, 140, 90);

// What a panel shows of each row, and the goal it is tuned to.
struct Panel {
    // The panels are initialised by position, so the order of these fields matters. The text
    // pointers are not copied and must stay valid while the panel is drawn.
    const char* Title;
    std::function<std::optional<double>(const BalanceRow&)> Value;
    // Axis top when the values stay below it.
    double Top = 1.0;
    const char* Format = "%.0f";
    // Applies only to the printed numbers. Top, the goals and what Value returns share the
    // unscaled unit: a win rate of 0.6 with Scale 100 is labelled 60.
    double Scale = 1.0;
    // The goal: a band [Low, High], or a line when they are equal; none when both are negative.
    double GoalLow = -1.0;
    double GoalHigh = -1.0;
    const char* GoalLabel = "";
    // A missing value drawn as a grey bar to the top, labelled so.
    const char* MissingLabel = "-";
};

void Text(Painter& painter, const std::string& text, int size, bool bold, const RectF& box,
          Platform::TextAnchor anchor, Color colour) {
    const Platform::TextBlock block = Platform::TextRenderer::Layout(text, size, bold, 0.0F);
    Platform::TextDrawStyle style;
    style.Fill = colour;
    Platform::TextRenderer::Draw(painter, block, box, anchor, style);
}

std::string Formatted(const char* format, double value) {
    // The format must take exactly one double. Longer results are cut to 31 characters.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A round axis top at or above `value` whose quarters are round too: 1, 2, 4 or 8 times a power of ten.
double NiceTop(double value) {
    if (value <= 0.0) {
        return 1.0;
    }
    // The power of ten at or below the value: 37 gives 10, the steps try 10, 20 and 40, and 40 is
    // returned. The step of 10 serves values above 8 powers, so 90 gives 100.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 4.0, 8.0, 10.0}) {
        if (step * power >= value) {
            return step * power;
        }
    }
    return 10.0 * power;
}

void DrawPanel(Painter& painter, const Panel& panel, const std::vector<BalanceRow>& rows, const RectF& area) {
    Text(painter, panel.Title, 20, true, {area.X0, area.Y0, area.X1, area.Y0 + 34.0F},
         Platform::TextAnchor::MiddleLeft, INK);
    const RectF plot{area.X0 + 56.0F, area.Y0 + 48.0F, area.X1 - 8.0F, area.Y1 - 34.0F};
    double top = panel.Top;
    for (const BalanceRow& row : rows) {
        if (auto v = panel.Value(row)) {
            top = std::max(top, *v);
        }
    }
    // panel.Top is only a minimum: higher values or a higher goal raise the axis. Duel length
    // starts at 60, its goal lifts that to 90, and NiceTop makes it 100. The result is above zero,
    // so yOf can divide by it.
    top = NiceTop(std::max(top, panel.GoalHigh));
    const auto yOf = [&](double v) {
        // y grows downwards, so larger values give smaller y; the clamp keeps everything inside
        // the plot.
        return plot.Y1 - static_cast<float>(std::clamp(v / top, 0.0, 1.0)) * plot.Height();
    };

    if (panel.GoalHigh >= 0.0) {
        const float y0 = yOf(panel.GoalHigh);
        const float y1 = yOf(panel.GoalLow);
        // The band is filled only when its edges are more than 2 pixels apart. For a goal of a
        // single value both edges coincide and the loop below draws one line twice.
        if (y1 - y0 > 2.0F) {
            painter.FillRect({plot.X0, y0, plot.X1, y1}, Platform::Paint::Solid(GOAL.WithAlpha(0.12F)));
        }
        for (float y : {y0, y1}) {
            painter.FillRect({plot.X0, y - 1.0F, plot.X1, y + 1.0F}, Platform::Paint::Solid(GOAL));
        }
        Text(painter, panel.GoalLabel, 16, false, {area.X0, area.Y0, area.X1 - 8.0F, area.Y0 + 34.0F},
             Platform::TextAnchor::MiddleRight, GOAL);
    }
    for (int tick = 0; tick <= 4; ++tick) {
        const double v = top * tick / 4.0;
        const float y = yOf(v);
        painter.FillRect({plot.X0, y - 0.5F, plot.X1, y + 0.5F}, Platform::Paint::Solid(GRID));
        Text(painter, Formatted("%g", v * panel.Scale), 15, false,
             {area.X0, y - 10.0F, plot.X0 - 6.0F, y + 10.0F}, Platform::TextAnchor::MiddleRight, INK);
    }

    // With no rows the division is avoided, and the panel still shows its title, goal and axis.
    const float slot = rows.empty() ? plot.Width() : plot.Width() / static_cast<float>(rows.size());
    // A bar takes 72 % of its slot, up to 52 pixels: a slot of 50 gives a half width of 18, a slot
    // of 100 is capped at 26.
    const float half = std::min(26.0F, slot * 0.36F);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float cx = plot.X0 + slot * (static_cast<float>(i) + 0.5F);
        const std::optional<double> value = panel.Value(rows[i]);
        const float y = value ? yOf(*value) : plot.Y0;
        // At least one pixel high, so a value of zero still leaves a mark.
        const float height = std::max(plot.Y1 - y, 1.0F);
        painter.FillRoundedRect({cx, plot.Y1 - 0.5F * height}, {half, 0.5F * height}, std::min(4.0F, half),
                                0.0F, {Platform::Paint::Solid(value ? BAR : MISSING)});
        const std::string label = value ? Formatted(panel.Format, *value * panel.Scale) : panel.MissingLabel;
        Text(painter, label, 14, false, {cx - slot, y - 20.0F, cx + slot, y - 2.0F},
             Platform::TextAnchor::LowerCenter, INK);
        Text(painter, std::to_string(rows[i].Level), 15, false,
             {cx - slot, plot.Y1 + 4.0F, cx + slot, plot.Y1 + 24.0F}, Platform::TextAnchor::UpperCenter, INK);
    }
    // Painted last, so that it covers the feet of the bars and the grid line at zero.
    painter.FillRect({plot.X0, plot.Y1, plot.X1, plot.Y1 + 1.5F}, Platform::Paint::Solid(INK));
    Text(painter, "level", 14, false, {plot.X0, area.Y1 - 14.0F, plot.X1, area.Y1},
         Platform::TextAnchor::MiddleCenter, INK);
}

}  // namespace

Platform::Bitmap DrawBalanceChart(const std::vector<BalanceRow>& rows, const std::string& caption) {
    Platform::Bitmap bitmap(BALANCE_CHART_WIDTH, BALANCE_CHART_HEIGHT, Platform::ToPixel(BACKGROUND));
    Painter painter(bitmap);
    Text(painter, caption, 24, true, {24.0F, 10.0F, BALANCE_CHART_WIDTH - 24.0F, 50.0F},
         Platform::TextAnchor::MiddleLeft, INK);

    // Kept in a named variable because the last panel holds only its c_str() pointer, which must
    // stay valid until the panels are drawn.
    const std::string missingThrows = ">" + std::to_string(NOVICE_MAX_THROWS);
    const Panel panels[] = {
        {"Skilled player's win rate (%)", [](const BalanceRow& r) { return r.WinRate; }, 1.0, "%.0f", 100.0,
         0.60, 0.95, "goal 60-95 %"},
        {"Duel length, median (game s)", [](const BalanceRow& r) { return r.DuelSeconds; }, 60.0, "%.0f", 1.0,
         90.0, 90.0, "goal on level 1: 90 s"},
        {"Bot: mean game s between its goals", [](const BalanceRow& r) { return r.BotGoalInterval; }, 30.0,
         "%.0f", 1.0, -1.0, -1.0, "", "none"},
        {"Novice: median throws to a first goal", [](const BalanceRow& r) { return r.NoviceMedianThrows; },
         static_cast<double>(NOVICE_MAX_THROWS), "%g", 1.0, 5.0, 5.0, "goal on level 1: 5",
         missingThrows.c_str()},
    };
    const float margin = 24.0F;
    const float top = 64.0F;
    // Two columns share the width left by three margins; the height loses the caption's strip and
    // two margins, one between the rows and one below.
    const float w = (BALANCE_CHART_WIDTH - 3.0F * margin) / 2.0F;
    const float h = (BALANCE_CHART_HEIGHT - top - 2.0F * margin) / 2.0F;
    // The bound must match the number of panels. They fill the grid row by row: panel 2 lands in
    // column 0 of row 1.
    for (int i = 0; i < 4; ++i) {
        const int column = i % 2;
        const int row = i / 2;
        const float x0 = margin + static_cast<float>(column) * (w + margin);
        const float y0 = top + static_cast<float>(row) * (h + margin);
        DrawPanel(painter, panels[i], rows, {x0, y0, x0 + w, y0 + h});
    }
    return bitmap;
}

}  // namespace Swishfall::App::Balance
