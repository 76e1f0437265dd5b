/*
 * Draws bar graph previews on a test page and checks single pixels and pixel counts. The preview
 * tests start from the record of Bargraph and switch on one feature at a time, while DrawBarBands,
 * DrawBarScale and InsetBarArea are also called directly, so that their arithmetic shows without a
 * frame. Mask y grows upward and is negative on the panel, and the unit at y -40 is panel row 39;
 * the expected rows follow from that.
 */
#include "designer/editor/BargraphPreview.h"

#include "RenderFixture.h"
#include "designer/model/VfBargraph.h"
#include "support/CaseNames.h"

namespace {

using namespace test;

// Mask x 10 to 110, y -100 to -10: panel x 10 to 109, rows 10 to 99; single-line frame.
const MaskRect kRect{10, -100, 110, -10};

// A plain bar: no panel function and no scale on either side. The caller switches on what it
// tests.
CVfBargraph Bargraph(int direction)
{
    CVfBargraph record;
    record.m_headStyle = 1;
    record.m_backColor = kSilverIndex;
    record.m_styleByte = direction;
    record.m_inputSwitch = 0;
    record.m_positionSwitchA = 0;
    record.m_positionSwitchB = 0;
    record.m_secondColor = kBlackIndex;
    record.m_countByte = 4;
    // Colour 1 belongs to the upper range, 2 to the middle and 3 to the lower one, whatever the
    // direction.
    record.m_barColor1 = kRedIndex;
    record.m_barColor2 = kGreenIndex;
    record.m_barColor3 = kBlueIndex;
    return record;
}

struct BandCase {
    const char* name;
    int direction;
    // Colours at the upper, middle and lower thirds (directions 0, 1) or at the left,
    // middle and right thirds (2, 3) of the bar.
    QRgb first;
    QRgb middle;
    QRgb last;
};
using test::PrintTo;

class BarBandTest : public RenderTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BarBandTest, ShowsTheThreeRangesInTheDirectionsOrder)
{
    const BandCase& c = GetParam();
    DrawBargraphPreview(m_dc, kRect, 0, Bargraph(c.direction));
    EXPECT_EQ(At(10, 50), kBlack);
    if (c.direction == 2 || c.direction == 3) {
        // The bar lies inside the frame at x 11 to 108, so its thirds are about 32 wide. The
        // samples at 20, 60 and 100 keep well away from the borders between them.
        EXPECT_EQ(At(20, 50), c.first);
        EXPECT_EQ(At(60, 50), c.middle);
        EXPECT_EQ(At(100, 50), c.last);
    } else {
        EXPECT_EQ(At(60, 15), c.first);
        EXPECT_EQ(At(60, 55), c.middle);
        EXPECT_EQ(At(60, 95), c.last);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, BarBandTest,
                         ::testing::Values(BandCase{"UpwardHasTheUpperRangeOnTop", 0, kRed, kGreen, kBlue},
                                           BandCase{"DownwardHasTheLowerRangeOnTop", 1, kBlue, kGreen, kRed},
                                           BandCase{"RightwardHasTheLowerRangeLeft", 2, kBlue, kGreen, kRed},
                                           BandCase{"LeftwardHasTheUpperRangeLeft", 3, kRed, kGreen, kBlue}),
                         test::CaseName);

TEST_F(RenderTest, BandThirdsAreWholeUnitsOfTheArea)
{
    // 10 units high: thirds of 3, the middle band 4.
    DrawBarBands(m_dc, MaskRect{0, -10, 5, 0}, 0, kBlueIndex, kGreenIndex, kRedIndex);
    EXPECT_EQ(Count(QRect(0, 0, 1, 10), kRed), 3);
    EXPECT_EQ(Count(QRect(0, 0, 1, 10), kGreen), 4);
    EXPECT_EQ(Count(QRect(0, 0, 1, 10), kBlue), 3);
    // Row 9 is the lowest, so the first colour passed is that of the lower range. The record
    // counts its colours the other way, from the upper range down.
    EXPECT_EQ(At(0, 9), kBlue);
}

TEST_F(RenderTest, ScaleOnTheFirstSideOfAnUprightBarLiesLeftWithTicksPointingAway)
{
    CVfBargraph record = Bargraph(0);
    record.m_positionSwitchA = 1;
    DrawBargraphPreview(m_dc, kRect, 0, record);
    // Inside the frame the area starts at x 11: the line at 21, the bar from 26.
    EXPECT_EQ(At(21, 50), kBlack);
    EXPECT_EQ(At(22, 50), kSilver);
    EXPECT_EQ(At(26, 50), kGreen);
    EXPECT_EQ(At(25, 50), kSilver);
    // End ticks 8 long to the left at the upper and lower ends.
    EXPECT_EQ(Count(QRect(11, 98, 15, 1), kBlack), 8);
    EXPECT_EQ(At(14, 98), kBlack);
    EXPECT_EQ(At(13, 98), kSilver);
    EXPECT_EQ(At(22, 98), kSilver);
}

TEST_F(RenderTest, ScaleOnTheSecondSideOfALyingBarLiesBelowWithTicksDownward)
{
    CVfBargraph record = Bargraph(2);
    // For a lying bar this switch puts the scale below it, on the side of the smaller y.
    record.m_positionSwitchB = 1;
    DrawBargraphPreview(m_dc, kRect, 0, record);
    // Inside the frame the smaller-y edge is y -99: the line at -89 (panel row 88), the
    // bar above y -84 (row 83).
    EXPECT_EQ(At(50, 88), kBlack);
    EXPECT_EQ(At(50, 83), kGreen);
    EXPECT_EQ(At(50, 84), kSilver);
    // Column 11 is the left end of the line. Its tick covers rows 88 to 95, again with the line
    // counted in.
    EXPECT_EQ(Count(QRect(11, 80, 1, 19), kBlack), 8);
    EXPECT_EQ(At(11, 95), kBlack);
    EXPECT_EQ(At(11, 96), kSilver);
}

TEST_F(RenderTest, ScaleTicksDivideTheLineSoTheLastFallsOnItsEnd)
{
    // Vertical line at x 50 from y -40 to -19: far end -20 (panel row 19).
    DrawBarScale(m_dc, MaskRect{50, -40, 50, -19}, kBlackIndex, 4, false);
    // Start -40 (row 39); steps (20/4=5): -35, -30, -25, -20.
    for (int row : {34, 29, 24}) {
        // Ticks between the ends are 5 long, those at the two ends 8.
        EXPECT_EQ(Count(QRect(50, row, 10, 1), kBlack), 5) << row;
    }
    EXPECT_EQ(Count(QRect(50, 39, 10, 1), kBlack), 8);
    EXPECT_EQ(Count(QRect(50, 19, 10, 1), kBlack), 8);
    // The page is untouched left of the line, so the ticks point to the larger x only.
    EXPECT_EQ(At(49, 34), kMarker);
    EXPECT_EQ(Count(QRect(50, 20, 1, 20), kBlack), 20);
}

TEST_F(RenderTest, ADamagedDivisionCountIsBounded)
{
    // A loop over the full count would keep the test from finishing, so returning at all is part
    // of the check.
    DrawBarScale(m_dc, MaskRect{50, -40, 50, -19}, kBlackIndex, 2000000000, true);
    EXPECT_EQ(At(50, 30), kBlack);
}

TEST(InsetBarArea, OnlyAPanelFunctionTakesRoomOnAllButTheScaleSide)
{
    MaskRect rect{0, -100, 100, 0};
    InsetBarArea(rect, false, kBarSideNone);
    EXPECT_EQ(rect, (MaskRect{0, -100, 100, 0}));
    InsetBarArea(rect, true, kBarSideNone);
    // Each side gives up 4 units. The cases below leave out the side where the scale lies.
    EXPECT_EQ(rect, (MaskRect{4, -96, 96, -4}));
    MaskRect left{0, -100, 100, 0};
    InsetBarArea(left, true, kBarSideLeft);
    EXPECT_EQ(left, (MaskRect{0, -96, 96, -4}));
    MaskRect larger{0, -100, 100, 0};
    InsetBarArea(larger, true, kBarSideLargerY);
    EXPECT_EQ(larger, (MaskRect{4, -96, 96, 0}));
    MaskRect smaller{0, -100, 100, 0};
    InsetBarArea(smaller, true, kBarSideSmallerY);
    EXPECT_EQ(smaller, (MaskRect{4, -100, 96, -4}));
}

TEST_F(RenderTest, APanelFunctionLeavesRoomForTheTouchFrame)
{
    CVfBargraph record = Bargraph(0);
    record.m_inputSwitch = 5;
    DrawBargraphPreview(m_dc, kRect, 0, record);
    // The area inside the frame starts at x 11, and 4 units more put the bar at 15. On the right,
    // 108 less 4 leaves 104 as its last column.
    EXPECT_EQ(At(14, 50), kSilver);
    EXPECT_EQ(At(15, 50), kGreen);
    EXPECT_EQ(At(104, 50), kGreen);
    EXPECT_EQ(At(105, 50), kSilver);
}

}  // namespace
