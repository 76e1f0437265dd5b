/*
 * Checks the pure geometry behind the colour popup: how many cells of what size a colour count
 * gives, and where the popup goes beside its button. Both calculations run as tables of cases and
 * need no widget. Cell sizes are whole-number divisions of the client area, and the place is
 * worked out from the button, the popup size and the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/app/ui/PaletteGridLayout.h"
#include "support/CaseNames.h"

namespace {

struct GridCase {
    const char* name;
    int count;
    // The count after limiting it to the range 1 to 256.
    int expectedCount;
    int cellWidth;
    int cellHeight;
    int columns;
    int rows;
};
using test::PrintTo;

// The client area is 512 by 130 throughout: truncation shows in the heights.
const GridCase kGridCases[] = {
    {"Two", 2, 2, 256, 130, 2, 1},
    {"Four", 4, 4, 128, 130, 4, 1},
    {"Eight", 8, 8, 64, 130, 8, 1},
    {"Sixteen", 16, 16, 64, 65, 8, 2},
    {"ThirtyTwo", 32, 32, 32, 65, 16, 2},
    {"SixtyFour", 64, 64, 32, 32, 16, 4},
    {"OneHundredTwentyEight", 128, 128, 32, 16, 16, 8},
    {"TwoHundredFiftySix", 256, 256, 16, 16, 32, 8},
    {"UnlistedCountTakesTheFullLayout", 100, 100, 16, 16, 32, 8},
    {"CountAboveThePaletteIsLimited", 1000, 256, 16, 16, 32, 8},
    {"ZeroCountShowsOneColour", 0, 1, 16, 16, 32, 8},
    {"NegativeCountShowsOneColour", -4, 1, 16, 16, 32, 8},
};

class PaletteGridCellsTest : public testing::TestWithParam<GridCase> {};

TEST_P(PaletteGridCellsTest, CountAndCellSizeFollowTheColourCount)
{
    const GridCase& c = GetParam();
    // 64 colours take 16 columns and 4 rows: 512 / 16 = 32 wide, 130 / 4 = 32 high with two pixels
    // left over. A count without a layout of its own uses 32 by 8.
    const PaletteGridCells cells = CPaletteGridLayout::CellsFor(c.count, 512, 130);
    EXPECT_EQ(cells.count, c.expectedCount);
    EXPECT_EQ(cells.cellWidth, c.cellWidth);
    EXPECT_EQ(cells.cellHeight, c.cellHeight);
    EXPECT_EQ(cells.columns, c.columns);
    EXPECT_EQ(cells.rows, c.rows);
}

// The generated names must be unique and made of letters, digits and underscores, or gtest rejects
// the suite.
INSTANTIATE_TEST_SUITE_P(Counts, PaletteGridCellsTest, testing::ValuesIn(kGridCases),
                         test::CaseName);

struct PlaceCase {
    const char* name;
    QRect anchor;
    // Need not begin at 0: a second screen starts at x = 1280, and its right edge gives 2560 - 500
    // = 2060.
    QRect screen;
    QPoint expectedTopLeft;
};

// Popups are 500 by 183.
const PlaceCase kPlaceCases[] = {
    {"BelowTheButton", QRect(100, 100, 60, 22), QRect(0, 0, 1280, 1024), QPoint(100, 122)},
    {"ShiftedLeftAtTheRightEdge", QRect(1000, 100, 60, 22), QRect(0, 0, 1280, 1024), QPoint(780, 122)},
    {"AboveTheButtonAtTheBottomEdge", QRect(100, 900, 60, 22), QRect(0, 0, 1280, 1024), QPoint(100, 717)},
    {"BothEdges", QRect(1200, 950, 60, 22), QRect(0, 0, 1280, 1024), QPoint(780, 767)},
    {"SecondScreenRightEdge", QRect(2500, 100, 60, 22), QRect(1280, 0, 1280, 1024), QPoint(2060, 122)},
    {"SecondScreenStaysOnIt", QRect(1300, 100, 60, 22), QRect(1280, 0, 1280, 1024), QPoint(1300, 122)},
    {"TallerThanRoomAboveIsKeptOnTheTop", QRect(100, 50, 60, 22), QRect(0, 0, 800, 200), QPoint(100, 0)},
    {"WiderThanTheScreenStartsAtItsLeft", QRect(10, 10, 60, 22), QRect(0, 0, 400, 600), QPoint(0, 32)},
};

class PaletteGridPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PaletteGridPlaceTest, PopupStaysOnTheScreen)
{
    const PlaceCase& c = GetParam();
    // Below the button if there is room: 100 + 22 = 122. Otherwise above it: 900 - 183 = 717. If
    // that would be negative, the popup starts at the top of the screen and may cover the button.
    const QRect place = CPaletteGridLayout::PlaceBelow(c.anchor, QSize(500, 183), c.screen);
    EXPECT_EQ(place.topLeft(), c.expectedTopLeft);
    // The popup is moved but never shrunk, even on a screen narrower than itself.
    EXPECT_EQ(place.size(), QSize(500, 183));
}

INSTANTIATE_TEST_SUITE_P(Places, PaletteGridPlaceTest, testing::ValuesIn(kPlaceCases),
                         test::CaseName);

}  // namespace
