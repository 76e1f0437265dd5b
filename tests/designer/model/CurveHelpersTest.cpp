/*
 * Checks the calculations behind curve diagrams: the plot rectangle inside frame and scales, the
 * spacing of grid and scale lines, the memory limits of a panel, the memory a recording takes and
 * the number of curves a block records. The functions are called directly with small rectangles
 * and records, so no window is needed. Most groups are tables of named cases run by one
 * parameterised test. The spacing tests start from the shared record of Diagram, which is chosen
 * so that one value and one unit each take one pixel on their plot.
 */
#include "designer/model/CurveHelpers.h"

#include <gtest/gtest.h>

#include "designer/base/TextResources.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/OnePanel.h"
#include "designer/model/VfCurveDiagram.h"
#include "support/CaseNames.h"

namespace {

// The plot can be narrower than width: plot is what remains after cutting to whole values, while
// width is the room between the scales before that cut.
struct LayoutCase {
    const char* name;
    int frameStyle;
    int axisFlags;
    int blockKind;  // 0 none, 1 trend block of 10 values, 2 archive block, 3 trend block of none
    int pixelsPerValue;
    int valuesPerPixel;
    CurvePlotRect object;
    CurvePlotRect plot;
    int width;
    int height;
};
using test::PrintTo;

class CurveLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CurveLayoutTest, GivesThePlotInsideFrameAndScales)
{
    const LayoutCase& c = GetParam();
    CGraphBlock block;
    // Kind 3 stands for a block with no values, the input that would otherwise lead to a division
    // by zero.
    block.m_sampleCount = c.blockKind == 3 ? 0 : 10;
    block.m_options = c.blockKind == 2 ? CGraphBlock::kOptionLargeSamples : 0;
    CurvePlotRect plot;
    int width = 0;
    int height = 0;
    // In these cases the function returns the pixels per value it was given; the calculated
    // results come through the three pointers.
    EXPECT_EQ(CalcCurveDiagramLayout(c.frameStyle, c.axisFlags, c.blockKind ? &block : nullptr, c.pixelsPerValue,
                                     c.valuesPerPixel, c.object, &plot, &width, &height),
              c.pixelsPerValue);
    EXPECT_EQ(plot, c.plot);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
}

// A raised frame takes 3 pixels on each side and a sunken one 1. With a scale on, the plot loses 3
// above and 4 at the right, 14 at the left for the y scale or else 4, and 14 below for the x scale
// or else 4. Both scales in a raised frame on 200 x 100 thus give 17, 6, 193, 83. A trend block is
// cut to whole values only when its values do not fit: ten at 50 pixels exceed 192, so three of
// them, 150 pixels, remain and the right edge is 4 + 150 = 154.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CurveLayoutTest,
    ::testing::Values(
        LayoutCase{"SunkenWithoutScales", 3, 0, 0, 1, 1, {0, 0, 200, 100}, {1, 1, 199, 99}, 198, 98},
        LayoutCase{"RaisedWithBothScalesFitsWholeValuePairs", 0, 3, 0, 1, 2, {0, 0, 200, 100}, {17, 6, 193, 83}, 176,
                   77},
        LayoutCase{"TrendBlockWiderThanItsValuesTakesTheWidth", 2, 1, 1, 3, 1, {0, 0, 200, 100}, {4, 3, 196, 86},
                   192, 83},
        LayoutCase{"TrendBlockFitsWholeValues", 2, 1, 1, 50, 1, {0, 0, 200, 100}, {4, 3, 154, 86}, 192, 83},
        LayoutCase{"ArchiveBlockWithSeveralPixelsPerValueTakesTheWidth", 2, 0, 2, 7, 1, {0, 0, 100, 50},
                   {0, 0, 100, 50}, 100, 50},
        LayoutCase{"SunkenObjectWithBothScales", 3, 3, 0, 1, 1, {0, 0, 100, 80}, {15, 4, 95, 65}, 80, 61},
        LayoutCase{"NoFrameNoScalesIsTheObject", 2, 0, 0, 1, 1, {7, 9, 50, 60}, {7, 9, 50, 60}, 43, 51},
        LayoutCase{"OnlyXScaleLeavesFourLeftAndFourteenBelow", 2, 1, 0, 1, 1, {0, 0, 100, 80}, {4, 3, 96, 66}, 92,
                   63},
        LayoutCase{"OnlyYScaleLeavesFourteenLeftAndFourBelow", 2, 2, 0, 1, 1, {0, 0, 100, 80}, {14, 3, 96, 76},
                   82, 73},
        LayoutCase{"TrendOfTenValuesFitsFivePixelsPerValueToTheWidth", 2, 0, 1, 5, 1, {0, 0, 95, 50},
                   {0, 0, 95, 50}, 95, 50},
        LayoutCase{"TrendOfTenValuesFitsTenPixelsPerValueToNinety", 2, 0, 1, 10, 1, {0, 0, 95, 50},
                   {0, 0, 90, 50}, 95, 50},
        // A damaged block without values divides as one value.
        LayoutCase{"TrendBlockWithoutValuesTakesTheWidth", 2, 0, 3, 5, 1, {0, 0, 95, 50}, {0, 0, 95, 50}, 95, 50},
        LayoutCase{"TooSmallGivesZeroEdges", 0, 2, 0, 1, 1, {0, 0, 5, 5}, {17, 6, 0, 0}, -19, -6}),
    test::CaseName);

// The baseline has a range of 0 to 100. On a plot 100 wide and 101 high the distances 10 and 20
// then appear unchanged as pixels, because 101 rows leave 100 steps between the first and the
// last. Each test changes only the field it is about.
CVfCurveDiagram Diagram()
{
    CVfCurveDiagram record(1);
    record.m_timeDivider = 1;
    record.m_timeFactor = 1;
    record.m_spacingX1 = 10;
    record.m_spacingY1 = 10;
    record.m_spacingX2 = 20;
    record.m_spacingY2 = 10;
    record.m_optionByte = 0;
    record.m_optionWord2 = 0;
    record.m_optionWord4 = 100;
    return record;
}

TEST(CurveAxisScales, SpacingsDivideThePlotByTheValuesAndTheRange)
{
    const CurveAxisScales scales = CalcCurveAxisScales(CurvePlotRect{0, 0, 100, 101}, 0, Diagram());
    EXPECT_DOUBLE_EQ(scales.xGrid, 10.0);
    EXPECT_DOUBLE_EQ(scales.xScale, 20.0);
    EXPECT_DOUBLE_EQ(scales.yGrid, 10.0);
    EXPECT_DOUBLE_EQ(scales.yScale, 10.0);
    EXPECT_DOUBLE_EQ(scales.yGridOffset, 0.0);
}

TEST(CurveAxisScales, ARangeNotStartingAtZeroOffsetsTheFirstLine)
{
    CVfCurveDiagram record = Diagram();
    record.m_optionWord2 = 25;
    record.m_optionWord4 = 125;
    const CurveAxisScales scales = CalcCurveAxisScales(CurvePlotRect{0, 0, 100, 101}, 0, record);
    EXPECT_DOUBLE_EQ(scales.yScaleOffset, 5.0);
    // The fallback replaces both ends of the range; keeping 25 as the minimum would leave the
    // offset at 5.
    record.m_optionWord4 = 5;  // below the minimum: 0 to 100
    EXPECT_DOUBLE_EQ(CalcCurveAxisScales(CurvePlotRect{0, 0, 100, 101}, 0, record).yScaleOffset, 0.0);
}

TEST(CurveAxisScales, TheMinimumSpacingDoublesSmallSpacings)
{
    // Each spacing is doubled until it reaches 25: 10 goes over 20 to 40, and 20 goes straight to
    // 40. Doubling keeps the lines on multiples of the distance that was set.
    const CurveAxisScales scales = CalcCurveAxisScales(CurvePlotRect{0, 0, 100, 101}, 25, Diagram());
    EXPECT_DOUBLE_EQ(scales.xGrid, 40.0);
    EXPECT_DOUBLE_EQ(scales.xScale, 40.0);
    EXPECT_DOUBLE_EQ(scales.yScale, 40.0);
}

TEST(CurveAxisScales, ADamagedZeroValueCountGivesNoSpacing)
{
    CVfCurveDiagram record = Diagram();
    // A divider of 500 against a plot of 100 pixels leaves no whole value. The result has to be a
    // plain 0, not the outcome of a division by zero.
    record.m_timeDivider = 500;
    const CurveAxisScales scales = CalcCurveAxisScales(CurvePlotRect{0, 0, 100, 101}, 0, record);
    EXPECT_DOUBLE_EQ(scales.xGrid, 0.0);
}

TEST(CurveAxisScales, AYRangeOfFiftyToFiftyFallsBackToZeroToHundred)
{
    CVfCurveDiagram record = Diagram();
    // Equal ends give a span of zero, which cannot be divided by. The spacing of 10 shows that the
    // span of 100 took its place.
    record.m_optionWord2 = 50;
    record.m_optionWord4 = 50;
    const CurveAxisScales scales = CalcCurveAxisScales(CurvePlotRect{0, 0, 100, 101}, 0, record);
    EXPECT_DOUBLE_EQ(scales.yGrid, 10.0);
    EXPECT_DOUBLE_EQ(scales.yGridOffset, 0.0);
}

struct RaiseCase {
    const char* name;
    // Also the spacing before doubling, since one value takes one pixel here; the setting it is
    // raised to is 20.
    int xGridDistance;  // on a plot 100 wide of 100 values: the spacing in pixels
    double raised;
};

class MinimumSpacingTest : public testing::TestWithParam<RaiseCase> {};

TEST_P(MinimumSpacingTest, DoublesUpToTheSetting)
{
    CVfCurveDiagram record = Diagram();
    record.m_spacingX1 = GetParam().xGridDistance;
    const CurveAxisScales scales = CalcCurveAxisScales(CurvePlotRect{0, 0, 100, 101}, 20, record);
    EXPECT_DOUBLE_EQ(scales.xGrid, GetParam().raised);
}

// 3 passes 6 and 12 and stops at 24, while 20 already meets the setting. Zero would not grow by
// doubling; 32 is what doubling from 1 gives. A negative distance would move further away with
// each step, so it has to be left alone or the loop would not reach its end.
INSTANTIATE_TEST_SUITE_P(Spacings, MinimumSpacingTest,
                         testing::Values(RaiseCase{"ThreeBecomesTwentyFour", 3, 24.0},
                                         RaiseCase{"ZeroBecomesThirtyTwo", 0, 32.0},
                                         RaiseCase{"TwentyStays", 20, 20.0},
                                         RaiseCase{"NegativeFromADamagedDistanceStays", -5, -5.0}),
                         test::CaseName);

struct PlotWidthCase {
    const char* name;
    int left, top, right, bottom;
    int width;
};

class CurvePlotWidthTest : public testing::TestWithParam<PlotWidthCase> {};

TEST_P(CurvePlotWidthTest, GivesTheLayoutsWidthOfTheViewRectangle)
{
    const PlotWidthCase& c = GetParam();
    // Sunken frame and both scales take 1 + 14 at the left and 4 + 1 at the right, so a view 100
    // wide leaves 80.
    EXPECT_EQ(CalcCurvePlotWidth(c.left, c.top, c.right, c.bottom, 3, 3, nullptr, 1, 1), c.width);
}

// In view coordinates the bottom lies below the top with a smaller y, hence the negative values.
// Swapped edges are put in order first and give the same 80. A view 10 wide gives 10 - 20 = -10,
// so callers must be ready for a negative width.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, CurvePlotWidthTest,
    testing::Values(PlotWidthCase{"Normal", 10, -20, 110, -100, 80},
                    PlotWidthCase{"LeftAndRightSwapped", 110, -20, 10, -100, 80},
                    PlotWidthCase{"TopAndBottomSwapped", 10, -100, 110, -20, 80},
                    PlotWidthCase{"Narrow", 0, 0, 10, -10, -10}),
    test::CaseName);

struct MemoryLimitCase {
    const char* name;
    uint32_t features;
    int width;
    uint32_t limit;
    uint32_t largeLimit;
};

class MaxArchiveMemoryTest : public testing::TestWithParam<MemoryLimitCase> {};

TEST_P(MaxArchiveMemoryTest, TakesTheLimitOfTheHardware)
{
    COnePanel panel;
    panel.m_features = GetParam().features;
    panel.m_width = GetParam().width;
    EXPECT_EQ(MaxArchiveMemory(&panel), GetParam().limit);
    EXPECT_EQ(MaxArchiveMemory(&panel, true), GetParam().largeLimit);
}

// The kind sits above the low six bits, which leaves those free for the system number: kind 2 with
// system 1 is 128 + 1 = 129.
constexpr uint32_t HardwareKind(uint32_t kind)
{
    return kind << 6;
}

// Kinds 0 and 6 fall to the lowest pair of limits, so a kind without a rule of its own gets little
// memory rather than much.
INSTANTIATE_TEST_SUITE_P(
    Panels, MaxArchiveMemoryTest,
    testing::Values(MemoryLimitCase{"HardwareTwo", HardwareKind(2) | 1, 640, 8000000, 64000000},
                    MemoryLimitCase{"HardwareOneSystemZero", HardwareKind(1), 640, 1000000, 14000000},
                    MemoryLimitCase{"HardwareFiveSystemTwo", HardwareKind(5) | 2, 800, 1000000, 14000000},
                    MemoryLimitCase{"HardwareThreeSystemOneAt640", HardwareKind(3) | 1, 640, 160000, 3000000},
                    MemoryLimitCase{"HardwareFourSystemOneAt800", HardwareKind(4) | 1, 800, 80000, 1000000},
                    MemoryLimitCase{"HardwareZero", HardwareKind(0), 640, 80000, 1000000},
                    MemoryLimitCase{"HardwareSix", HardwareKind(6), 640, 80000, 1000000}),
    test::CaseName);

// A missing panel is allowed and counts like the weakest hardware.
TEST(MaxArchiveMemoryTest, WithoutAPanelTheSmallestLimit)
{
    EXPECT_EQ(MaxArchiveMemory(nullptr), 80000u);
}

struct MemorySizeCase {
    const char* name;
    bool archive;
    size_t tags;
    uint32_t values;
    double size;
};

class ArchiveMemorySizeTest : public testing::TestWithParam<MemorySizeCase> {};

TEST_P(ArchiveMemorySizeTest, CountsTheBytesOfTheRecording)
{
    const MemorySizeCase& c = GetParam();
    CGraphBlock block;
    block.m_options = c.archive ? CGraphBlock::kOptionLargeSamples : 0;
    block.m_tagNames.assign(c.tags, "tag");
    block.m_sampleCount = c.values;
    double size = 0.0;
    std::string text;
    ArchiveMemorySize(block, &size, &text);
    EXPECT_DOUBLE_EQ(size, c.size);
    // Both sides go through the same resource text, so the check concerns the number in millions
    // of bytes and not the wording.
    EXPECT_EQ(text, FormatResString(951, {c.size / 1000000.0}));
}

// An archive takes 8 bytes plus 4 per tag for each value: 1000 x (8 + 3 x 4) + 22 = 20022. A trend
// takes one byte per tag and value: 3 x 1000 + 22 = 3022. The largest case needs the product in a
// wider type than 32 bits, where it would wrap.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ArchiveMemorySizeTest,
    testing::Values(MemorySizeCase{"ArchiveOfThreeTags", true, 3, 1000, 20022.0},
                    MemorySizeCase{"TrendOfThreeTags", false, 3, 1000, 3022.0},
                    // 8,000,000 x 1028 + 22 passes 32 bits.
                    MemorySizeCase{"LargestArchivePassesThirtyTwoBits", true, 255, 8000000, 8224000022.0}),
    test::CaseName);

// Either result may be left out. A block without tags and values still takes the fixed 22 bytes,
// and the old content of the text is replaced, not extended.
TEST(ArchiveMemorySizeTest, OutsAreOptional)
{
    CGraphBlock block;
    ArchiveMemorySize(block, nullptr, nullptr);
    std::string text = "old";
    ArchiveMemorySize(block, nullptr, &text);
    EXPECT_EQ(text, FormatResString(951, {22.0 / 1000000.0}));
}

TEST(CountCurvesInBlock, CountsTheCurvesWhoseTagTheBlockRecords)
{
    CVfCurveDiagram record = Diagram();
    record.m_states[0]->m_name = "Level";
    // Differs from the block's "flow" in case only and must still count; "Other" has no
    // counterpart and must not.
    record.m_states[1]->m_name = "FLOW";
    record.m_states[2]->m_name = "Other";
    CGraphBlock block;
    block.m_tagNames = {"level", "flow"};
    // Without an archive name the record belongs to no recording, so matching tags alone count for
    // nothing.
    EXPECT_EQ(CountCurvesInBlock(record, &block), 0);
    record.m_archiveName = "Trend";
    EXPECT_EQ(CountCurvesInBlock(record, &block), 2);
    EXPECT_EQ(CountCurvesInBlock(record, nullptr), 0);
    // A list passed in takes the place of the record's own curves; being empty it gives 0,
    // although the record itself has two matches.
    StateList none;
    EXPECT_EQ(CountCurvesInBlock(record, &block, &none), 0);
}

}  // namespace
