#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/FocusNavigation.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// Three columns, three rows (y down), with holes:
//   A B C
//   D . E
//   F G .
constexpr float COLUMN = 200.0F;
constexpr float ROW = 100.0F;

RectF Cell(int column, int row) {
    const float x = static_cast<float>(column) * COLUMN;
    const float y = static_cast<float>(row) * ROW;
    return {x, y, x + 100.0F, y + 50.0F};
}

const std::array<RectF, 7> GRID{Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(0, 1),
                                Cell(2, 1), Cell(0, 2), Cell(1, 2)};
constexpr std::string_view NAMES = "ABCDEFG";

std::string Neighbour(std::size_t from, FocusDirection direction) {
    const std::optional<std::size_t> next = NearestInDirection(GRID, from, direction);
    return next ? std::string(1, NAMES[*next]) : std::string("-");
}

}  // namespace

TEST(FocusNavigation, EachArrowFromEachCellReachesTheNearestThatWay) {
    struct Case {
        char From;
        // Left, right, up, down; '-' for none.
        std::string_view Expected;
    };
    // In-line neighbours win over nearer diagonal ones (D right is E, not B or G); off the line the
    // sideways gap counts double (E down is G, the only one below).
    const std::array<Case, 7> cases{{
        {'A', "-B-D"},
        {'B', "AC-G"},
        {'C', "B--E"},
        {'D', "-EAF"},
        {'E', "D-CG"},
        {'F', "-GD-"},
        {'G', "FEB-"},
    }};
    const std::array<FocusDirection, 4> directions{FocusDirection::Left, FocusDirection::Right,
                                                   FocusDirection::Up, FocusDirection::Down};
    for (const Case& c : cases) {
        const auto from = static_cast<std::size_t>(NAMES.find(c.From));
        for (std::size_t d = 0; d < directions.size(); ++d) {
            EXPECT_EQ(Neighbour(from, directions[d]), std::string(1, c.Expected[d]))
                << "from " << c.From << ", direction " << d;
        }
    }
}

TEST(FocusNavigation, NothingIsAheadOfAnUnknownIndexOrALevelNeighbour) {
    EXPECT_FALSE(NearestInDirection(GRID, GRID.size(), FocusDirection::Right));
    // Side by side at the same height: neither is above or below the other.
    const std::array<RectF, 2> pair{RectF{0, 0, 100, 50}, RectF{200, 0, 300, 50}};
    EXPECT_FALSE(NearestInDirection(pair, 0, FocusDirection::Down));
    EXPECT_FALSE(NearestInDirection(pair, 0, FocusDirection::Up));
}

TEST(FocusNavigation, ReadingOrderGoesByRowsThenLeftToRight) {
    // Shuffled, and the row's second widget sits a little lower than its first.
    const std::array<RectF, 5> rects{RectF{300, 110, 400, 160}, RectF{0, 200, 100, 250},
                                     RectF{200, 0, 300, 50}, RectF{0, 100, 100, 150}, RectF{0, 5, 100, 55}};
    EXPECT_EQ(ReadingOrder(rects), (std::vector<std::size_t>{4, 2, 3, 0, 1}));
    EXPECT_TRUE(ReadingOrder(std::span<const RectF>{}).empty());
}

// Cards in a row, each with a price button on its lower part: from one price, sideways is the next price,
// not the card it lies on, though both are in line and as far ahead.
TEST(FocusNavigation, SidewaysFromAButtonOnACardGoesToTheButtonLevelWithIt) {
    const std::array<RectF, 4> rects{{
        {0.0F, 0.0F, 150.0F, 200.0F},      // left card
        {20.0F, 140.0F, 130.0F, 190.0F},   // its price
        {200.0F, 0.0F, 350.0F, 200.0F},    // right card
        {220.0F, 140.0F, 330.0F, 190.0F},  // its price
    }};
    EXPECT_EQ(NearestInDirection(rects, 3, FocusDirection::Left), std::optional<std::size_t>(1));
    EXPECT_EQ(NearestInDirection(rects, 1, FocusDirection::Right), std::optional<std::size_t>(3));
    EXPECT_EQ(NearestInDirection(rects, 2, FocusDirection::Left), std::optional<std::size_t>(0));
}
