/*
 * Runs the mask geometry functions on small tables of named cases. A row holds the inputs and the
 * expected results; the test copies the inputs into local variables, lets the function change them
 * through pointers and compares. Positions in a mask have y values running down from 0 into the
 * negative, so a mask 480 high ends at -480.
 */
#include "designer/base/MaskObjectGeometry.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// result is 0 for a rectangle already inside the mask and 1 otherwise. With move false the
// expected corners equal the given ones.
struct ClipCase {
    const char* name;
    int left, top, right, bottom;
    bool move;
    int result;
    int expLeft, expTop, expRight, expBottom;
};
using test::PrintTo;

// Moving keeps the size: a bottom of -500 is 20 below the edge at -480, so top and bottom both
// rise by 20. The rectangle from -5 to 700 is 705 wide, more than 640, and is cut to 0 and 640.
const ClipCase kClipCases[] = {
    {"InsideStaysAndGivesZero", 10, -10, 100, -50, true, 0, 10, -10, 100, -50},
    {"WiderThanTheMaskIsCutToIt", -5, -10, 700, -50, true, 1, 0, -10, 640, -50},
    {"BeyondTheRightEdgeMovesLeft", 600, -10, 700, -50, true, 1, 540, -10, 640, -50},
    {"LeftOfTheMaskMovesRight", -30, -10, 20, -50, true, 1, 0, -10, 50, -50},
    {"AboveTheMaskMovesDown", 10, 20, 100, -30, true, 1, 10, 0, 100, -50},
    {"BelowTheMaskMovesUp", 10, -460, 100, -500, true, 1, 10, -440, 100, -480},
    {"WithoutMoveOnlyTells", -5, -10, 700, -50, false, 1, -5, -10, 700, -50},
};

class ClipRectTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipRectTest, RectangleComesBackInsideTheMask)
{
    const ClipCase& c = GetParam();
    int left = c.left, top = c.top, right = c.right, bottom = c.bottom;
    EXPECT_EQ(ClipRectToMask(640, 480, &left, &top, &right, &bottom, c.move), c.result);
    EXPECT_EQ(left, c.expLeft);
    EXPECT_EQ(top, c.expTop);
    EXPECT_EQ(right, c.expRight);
    EXPECT_EQ(bottom, c.expBottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipRectTest, ::testing::ValuesIn(kClipCases),
                         test::CaseName);

TEST(MaskObjectGeometry, CentreOfTheNormalisedRectangleIsAbsolute)
{
    int x = 0, y = 0;
    // The corners are given in reverse order. (110 + 10) / 2 is 60, and (-20 - 70) / 2 is -45,
    // which comes back without its sign.
    GetRectCenter(110, -20, 10, -70, &x, &y);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 45);
}

TEST(MaskObjectGeometry, LineEndsAreGivenEndFirst)
{
    int endX = 0, endY = 0, startX = 0, startY = 0;
    // The second point comes back first, as the end, and both y values lose their sign.
    GetLineEnds(5, -7, 50, -70, &endX, &endY, &startX, &startY);
    EXPECT_EQ(endX, 50);
    EXPECT_EQ(endY, 70);
    EXPECT_EQ(startX, 5);
    EXPECT_EQ(startY, 7);
}

struct GridCase {
    const char* name;
    int x, y;
    bool nearest;
    int moveX, moveY;
    bool yFlag;
    int dx, dy, expMoveX, expMoveY;
};

// Offsets carry the sign of the coordinate: -27 is 3 from the nearest line, -30, giving -3, and 7
// from -20, giving -7. With yFlag a y move of 15 becomes 15 + (-7) = 8.
const GridCase kGridCases[] = {
    {"NearestLineInBothDirections", 23, -27, true, 0, 0, false, 3, -3, 0, 0},
    {"OffsetsFromTheLowerLine", 23, -27, false, 0, 0, false, 3, -7, 0, 0},
    {"OnTheGridNothingMoves", 30, -40, true, 5, -5, false, 0, 0, 5, -5},
    {"PositiveMovesStopOnTheGrid", 23, -27, false, 15, 15, false, 3, -7, 12, 12},
    {"NegativeMovesStopOnTheGrid", 23, -27, false, -15, -15, false, 3, -7, -8, -8},
    {"YFlagAddsTheOffset", 23, -27, false, 0, 15, true, 3, -7, 0, 8},
    {"HalfTheGridRoundsToTheFarLine", 5, -5, true, 0, 0, false, 5, -5, 0, 0},
};

class GridOffsetsTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridOffsetsTest, OffsetsAndMovesOnAGridOfTen)
{
    const GridCase& c = GetParam();
    // No row expects an offset of 99, so a function that failed to write dx or dy would be
    // noticed.
    int dx = 99, dy = 99, moveX = c.moveX, moveY = c.moveY;
    GetGridOffsets(10, c.x, c.y, &dx, &dy, c.nearest, &moveX, &moveY, c.yFlag);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
    EXPECT_EQ(moveX, c.expMoveX);
    EXPECT_EQ(moveY, c.expMoveY);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridOffsetsTest, ::testing::ValuesIn(kGridCases),
                         test::CaseName);

struct SnapCase {
    const char* name;
    int grid, cx, cy, expCx, expCy;
};

// On a grid of 5 the integer half is 2; 12 leaves a remainder of 2, which reaches it, so 12
// becomes 15. Negative sizes mirror positive ones. A grid of 0 must not be divided by.
const SnapCase kSnapCases[] = {
    {"MoreThanHalfRoundsAway", 10, 26, -26, 30, -30},
    {"LessThanHalfRoundsBack", 10, 24, -24, 20, -20},
    {"OddGridHalfRoundsDownSoTwoOfFiveRoundsUp", 5, 12, -12, 15, -15},
    {"SizesOnTheGridStay", 10, 40, -30, 40, -30},
    {"NoGridLeavesTheSize", 0, 26, -26, 26, -26},
};

class SnapSizeTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapSizeTest, SizeIsRoundedToTheGrid)
{
    const SnapCase& c = GetParam();
    int cx = c.cx, cy = c.cy;
    SnapSizeToGrid(c.grid, &cx, &cy);
    EXPECT_EQ(cx, c.expCx);
    EXPECT_EQ(cy, c.expCy);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapSizeTest, ::testing::ValuesIn(kSnapCases),
                         test::CaseName);

struct FontSizeCase {
    const char* name;
    int code, size;
};

// 19 and 7 come back unchanged, the other codes become smaller sizes.
const FontSizeCase kFontSizeCases[] = {
    {"Eleven", 11, 8}, {"Fifteen", 15, 12}, {"Nineteen", 19, 19}, {"Twenty", 20, 16}, {"Forty", 40, 32}, {"Seven", 7, 7},
};

class OldFontSizeTest : public ::testing::TestWithParam<FontSizeCase> {};

TEST_P(OldFontSizeTest, OldCodeBecomesItsSize)
{
    int size = GetParam().code;
    MapOldFontSize(&size);
    EXPECT_EQ(size, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Cases, OldFontSizeTest, ::testing::ValuesIn(kFontSizeCases),
                         test::CaseName);

}  // namespace
