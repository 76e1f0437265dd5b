/*
 * Pins the rules behind the sheet of a curve diagram. They cover the stored frame style and its
 * radio, the option word shared by lines and dots, the lists padded to 32 curves, and the limits
 * that tie the x axis to plot width and block size. The rules work on plain values or on
 * structures changed in place, so the tests compare what comes back and also what must stay
 * untouched. Several cases feed damaged or extreme input and expect it to be pulled into range.
 */
#include <gtest/gtest.h>

#include "designer/model/GraphBlock.h"
#include "designer/objects/CurveDiagramSheetRules.h"
#include "designer/objects/FrameChoice.h"
#include "support/CaseNames.h"

using namespace CurveSheet;

namespace {

struct FrameCase {
    const char* name;
    int stored;
    int choice;
    // What is stored after the shown radio is written back. It differs from the value read for
    // styles that have no radio of their own.
    int storedBack;
};
using test::PrintTo;

class CurveFrameTest : public testing::TestWithParam<FrameCase> {};

// Reading and writing aren't symmetrical: stored 0, 7 and -1 all show radio 0, and radio 0 is
// stored as 3. An old or damaged style is therefore replaced once the choice is stored.
TEST_P(CurveFrameTest, StyleGivesARadioAndTheRadioItsStyle)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(FrameChoiceShowingSunkenFirst(c.stored), c.choice);
    EXPECT_EQ(StoredFrameOfChoice(c.choice, true), c.storedBack);
}

INSTANTIATE_TEST_SUITE_P(CurveDiagramSheetRules, CurveFrameTest,
                         testing::Values(FrameCase{"Sunken", 3, 0, 3}, FrameCase{"Line", 1, 1, 1},
                                         FrameCase{"None", 2, 2, 2}, FrameCase{"OldRaisedBecomesSunken", 0, 0, 3},
                                         FrameCase{"DamagedHigh", 7, 0, 3}, FrameCase{"DamagedNegative", -1, 0, 3}),
                         test::CaseName);

struct ViewStepCase {
    const char* name;
    int value;
    int delta;
    int valueCount;
    int result;
};

class ViewValueStepTest : public testing::TestWithParam<ViewStepCase> {};

// The step is subtracted and the result kept between 1 and the value count. From 195 a step of -10
// would give 205 and stops at 200; from 5 a step of 5 would give 0 and stops at 1.
TEST_P(ViewValueStepTest, NegativeStepRaisesUpToTheValueCount)
{
    const ViewStepCase& c = GetParam();
    EXPECT_EQ(StepCurveViewValue(c.value, c.delta, c.valueCount), c.result);
}

INSTANTIATE_TEST_SUITE_P(CurveDiagramSheetRules, ViewValueStepTest,
                         testing::Values(ViewStepCase{"UpByOne", 5, -1, 200, 6},
                                         ViewStepCase{"UpBeyondHundred", 100, -10, 200, 110},
                                         ViewStepCase{"UpStopsAtCount", 195, -10, 200, 200},
                                         ViewStepCase{"UpReachingCountExactly", 190, -10, 200, 200},
                                         ViewStepCase{"DownByOne", 5, 1, 200, 4},
                                         ViewStepCase{"DownStopsAtOne", 5, 5, 200, 1},
                                         ViewStepCase{"NoStep", 7, 0, 200, 7}),
                         test::CaseName);

TEST(CurveDiagramSheetRules, BackgroundColourNeedsAFrameOrAScale)
{
    // Frame 2 is the one without a frame, so only here do the two flags decide; frames 0 and 1
    // enable the colour by themselves.
    EXPECT_FALSE(CurveBackColorEnabled(2, false, false));
    EXPECT_TRUE(CurveBackColorEnabled(2, true, false));
    EXPECT_TRUE(CurveBackColorEnabled(2, false, true));
    EXPECT_TRUE(CurveBackColorEnabled(0, false, false));
    EXPECT_TRUE(CurveBackColorEnabled(1, false, false));
}

// One word holds both settings: the dots in bits 0 to 8, step in bit 14, line in bit 15. Each
// function replaces its own part and keeps the other.
TEST(CurveDiagramSheetRules, LineChecksKeepTheDotsAndDotChecksKeepTheLines)
{
    const int options = 0x7FFF & ~0x4000;  // every dot, bits 9 to 13, no step
    // The input is 0x3FFF. The dots 0x01FF stay, bits 9 to 13 are dropped and the line bit is
    // added, which gives 0x81FF.
    EXPECT_EQ(CurveOptionsWithLines(options, true, false), 0x81FF);
    EXPECT_EQ(CurveOptionsWithLines(0xC010, false, true), 0x4010);
    // From 0xFE10 only the two line bits, 0xC000, are kept; the old dot 0x0010 gives way to
    // 0x0101.
    EXPECT_EQ(CurveOptionsWithDots(0xFE00 | 0x0010, 0x0101), 0xC101);
    // Dot bits above bit 8 are cut off, otherwise they would switch on line and step.
    EXPECT_EQ(CurveOptionsWithDots(0x0010, 0xFFFF), 0x01FF);
}

TEST(CurveDiagramSheetRules, TheCheckJustSetClearsTheOther)
{
    bool line = true;
    bool step = true;
    // The last argument tells which check was just set, and that one survives.
    ExcludeLineChecks(line, step, true);
    EXPECT_TRUE(line);
    EXPECT_FALSE(step);
    line = step = true;
    ExcludeLineChecks(line, step, false);
    EXPECT_FALSE(line);
    EXPECT_TRUE(step);
    line = false;
    step = false;
    // Clearing a check doesn't turn the other one on, so both can be off.
    ExcludeLineChecks(line, step, true);
    EXPECT_FALSE(line);
    EXPECT_FALSE(step);
}

TEST(CurveDiagramSheetRules, ShortCurveListsArePaddedWithNewDefinitions)
{
    StateList curves;
    curves.push_back(std::make_unique<CStateVfObject>());
    curves[0]->m_name = "kept";
    curves[0]->m_foreColor = 9;
    PadCurveDefinitions(curves);
    ASSERT_EQ(curves.size(), 32u);
    EXPECT_EQ(curves[0]->m_name, "kept");
    EXPECT_EQ(curves[0]->m_foreColor, 9);
    // A new definition gets its index plus one as colour: 2 at index 1, 32 at index 31. Index 0
    // existed already and keeps its 9.
    EXPECT_EQ(curves[1]->m_foreColor, 2);
    EXPECT_EQ(curves[31]->m_foreColor, 32);
    EXPECT_EQ(curves[31]->m_font, 0x10);
    EXPECT_TRUE(curves[31]->m_name.empty());

    std::vector<std::string> rulerTags = {"a"};
    PadRulerTags(rulerTags);
    ASSERT_EQ(rulerTags.size(), 32u);
    EXPECT_EQ(rulerTags[0], "a");
    std::vector<std::string> longer(40, "x");
    PadRulerTags(longer);
    // Padding only adds; a list that is already longer isn't cut to 32.
    EXPECT_EQ(longer.size(), 40u);
}

struct XAxisCase {
    const char* name;
    CurveXAxisValues in;
    int xGrid, xScale, pixelsPerValue, valuesPerPixel, limit, distanceSpin, pixelsMax;
};

// The input half of a case; the three limits are left out because the function under test works
// them out.
CurveXAxisValues XIn(int plotWidth, int valueCount, bool archive, int grid, int scale, int ppv, int vpp)
{
    CurveXAxisValues v;
    v.plotWidth = plotWidth;
    v.valueCount = valueCount;
    v.archive = archive;
    v.xGridDistance = grid;
    v.xScaleDistance = scale;
    v.pixelsPerValue = ppv;
    v.valuesPerPixel = vpp;
    return v;
}

class CurveXAxisLimitsTest : public testing::TestWithParam<XAxisCase> {};

// For an archive the values per pixel may go up to the value count divided by the plot width,
// rounded up: 1000 / 80 gives 13, so 20 is cut to 13. A trend is held at 1. Pixels per value are
// limited to half the width, 40 for 80 pixels, but not below 1. The distances are cut to the value
// count, and a block with no values counts as one.
TEST_P(CurveXAxisLimitsTest, ValuesAreCutToTheBlockAndThePlot)
{
    const XAxisCase& c = GetParam();
    CurveXAxisValues v = c.in;
    ApplyCurveXAxisLimits(v);
    EXPECT_EQ(v.xGridDistance, c.xGrid);
    EXPECT_EQ(v.xScaleDistance, c.xScale);
    EXPECT_EQ(v.pixelsPerValue, c.pixelsPerValue);
    EXPECT_EQ(v.valuesPerPixel, c.valuesPerPixel);
    EXPECT_EQ(v.valuesPerPixelLimit, c.limit);
    EXPECT_EQ(v.distanceSpinMax, c.distanceSpin);
    // Half the real plot width, not of the capped spin range: a width of 40000 gives 20000 beside
    // a spin maximum of 32000.
    EXPECT_EQ(v.pixelsPerValueMax, c.pixelsMax);
}

INSTANTIATE_TEST_SUITE_P(
    CurveDiagramSheetRules, CurveXAxisLimitsTest,
    testing::Values(XAxisCase{"TrendKeepsValues", XIn(80, 100, false, 10, 10, 2, 1), 10, 10, 2, 1, 1, 80, 40},
                    XAxisCase{"DistancesCutToCount", XIn(80, 8, false, 10, 20, 1, 1), 8, 8, 1, 1, 1, 80, 40},
                    XAxisCase{"ArchiveLimitRoundsUp", XIn(80, 1000, true, 10, 10, 1, 20), 10, 10, 1, 13, 13, 80, 40},
                    XAxisCase{"TrendForcesOneValuePerPixel", XIn(80, 1000, false, 10, 10, 1, 5), 10, 10, 1, 1, 1, 80,
                              40},
                    XAxisCase{"PixelsCutToHalfWidth", XIn(80, 100, false, 10, 10, 50, 1), 10, 10, 40, 1, 1, 80, 40},
                    XAxisCase{"NarrowPlotKeepsOnePixel", XIn(1, 100, true, 10, 10, 3, 1), 10, 10, 1, 1, 100, 1, 1},
                    XAxisCase{"ZeroWidthKeepsRanges", XIn(0, 100, true, 10, 10, 3, 4), 10, 10, 1, 1, 1, 1, 1},
                    XAxisCase{"NoBlockCountsOne", XIn(80, 0, false, 10, 10, 1, 1), 1, 1, 1, 1, 1, 80, 40},
                    XAxisCase{"SpinCapped", XIn(40000, 100, false, 10, 10, 1, 1), 10, 10, 1, 1, 1, 32000, 20000}),
    test::CaseName);

TEST(CurveDiagramSheetRules, ValuesShownByTheFactors)
{
    EXPECT_EQ(CurveValuesShown(80, 1, 1), 80);
    // Whole values only: 80 pixels at 3 per value show 26.
    EXPECT_EQ(CurveValuesShown(80, 3, 1), 26);
    EXPECT_EQ(CurveValuesShown(80, 1, 4), 320);
    // A factor of 0 counts as 1, which avoids a division by zero.
    EXPECT_EQ(CurveValuesShown(80, 0, 1), 80);
}

// Only one of the two factors may be above 1. The other is reset, and true returned, only if both
// would be; typing 1 beside a 4 or 7 beside a 1 changes nothing.
TEST(CurveDiagramSheetRules, TypingOneFactorAboveOneResetsTheOther)
{
    int other = 4;
    EXPECT_TRUE(KeepOneCurveFactor(3, other));
    EXPECT_EQ(other, 1);
    other = 4;
    EXPECT_FALSE(KeepOneCurveFactor(1, other));
    EXPECT_EQ(other, 4);
    other = 1;
    EXPECT_FALSE(KeepOneCurveFactor(7, other));
    EXPECT_EQ(other, 1);
}

struct YRangeCase {
    const char* name;
    bool archive;
    int minChoice, maxChoice, yMin, yMax;
    bool valid;
};

class CurveYRangeTest : public testing::TestWithParam<YRangeCase> {};

// A choice of 0 means a constant limit. The minimum must then be below the maximum, and equal
// values are refused. A limit taken from a tag isn't known here, so 50 and 50 pass as soon as one
// side is a tag.
TEST_P(CurveYRangeTest, OnlyConstantLimitsOfArchiveBlocksAreChecked)
{
    const YRangeCase& c = GetParam();
    EXPECT_EQ(CurveYRangeValid(c.archive, c.minChoice, c.maxChoice, c.yMin, c.yMax), c.valid);
}

INSTANTIATE_TEST_SUITE_P(CurveDiagramSheetRules, CurveYRangeTest,
                         testing::Values(YRangeCase{"ArchiveEqual", true, 0, 0, 50, 50, false},
                                         YRangeCase{"ArchiveReversed", true, 0, 0, 60, 50, false},
                                         YRangeCase{"ArchiveAscending", true, 0, 0, 0, 100, true},
                                         YRangeCase{"MinimumFromTag", true, 1, 0, 50, 50, true},
                                         YRangeCase{"MaximumFromTag", true, 0, 1, 50, 50, true},
                                         YRangeCase{"TrendNotChecked", false, 0, 0, 50, 50, true}),
                         test::CaseName);

TEST(CurveDiagramSheetRules, CurvesAreFoundByTagIgnoringCase)
{
    StateList curves;
    PadCurveDefinitions(curves);
    curves[3]->m_name = "Level";
    curves[5]->m_name = "LEVEL";
    // Curves 3 and 5 both match; the lower index is returned.
    EXPECT_EQ(CurveUsingTag(curves, "level"), 3);
    // The padded curves have empty names, yet an empty tag must not match them.
    EXPECT_EQ(CurveUsingTag(curves, ""), -1);
    EXPECT_EQ(CurveUsingTag(curves, "other"), -1);
    curves[3]->m_foreColor = 7;
    curves[3]->m_font = 0x8001;
    // Only the names are cleared; colour and font stay for the next tag given to the curve.
    ClearCurveTags(curves);
    EXPECT_EQ(CurveUsingTag(curves, "level"), -1);
    EXPECT_EQ(curves[3]->m_foreColor, 7);
    EXPECT_EQ(curves[3]->m_font, 0x8001);
}

TEST(CurveDiagramSheetRules, EmptyBlockTagNamesGoBeforeTheLinesAreBuilt)
{
    CGraphBlock block;
    block.m_tagNames = {"", "a", "", "", "b", ""};
    // The result tells whether something was removed; the remaining names keep their order, and a
    // second call finds nothing.
    EXPECT_TRUE(RemoveEmptyBlockTagNames(block));
    EXPECT_EQ(block.m_tagNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(RemoveEmptyBlockTagNames(block));
}

TEST(CurveDiagramSheetRules, ACurveShowsItsTagOnlyWhenTheBlockRecordsIt)
{
    CGraphBlock block;
    block.m_tagNames = {"Flow"};
    // The lookup ignores case, and the text returned has the curve's spelling, not the block's
    // "Flow".
    EXPECT_EQ(CurveTagShown(&block, "flow"), "flow");
    EXPECT_EQ(CurveTagShown(&block, "gone"), "");
    EXPECT_EQ(CurveTagShown(nullptr, "flow"), "");
}

}  // namespace
