#include "designer/model/CurveHelpers.h"

#include <gtest/gtest.h>

#include "designer/model/GraphBlock.h"
#include "designer/model/VfCurveDiagram.h"

namespace {

struct LayoutCase {
    const char* name;
    int frameStyle;
    int axisFlags;
    int blockKind;  // 0 none, 1 trend block of 10 values, 2 archive block
    int pixelsPerValue;
    int valuesPerPixel;
    CurvePlotRect object;
    CurvePlotRect plot;
    int width;
    int height;
};

class CurveLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CurveLayoutTest, GivesThePlotInsideFrameAndScales)
{
    const LayoutCase& c = GetParam();
    CGraphBlock block;
    block.m_sampleCount = 10;
    block.m_options = c.blockKind == 2 ? CGraphBlock::kOptionLargeSamples : 0;
    CurvePlotRect plot;
    int width = 0;
    int height = 0;
    EXPECT_EQ(CalcCurveDiagramLayout(c.frameStyle, c.axisFlags, c.blockKind ? &block : nullptr, c.pixelsPerValue,
                                     c.valuesPerPixel, c.object, &plot, &width, &height),
              c.pixelsPerValue);
    EXPECT_EQ(plot, c.plot);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
}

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
        LayoutCase{"TooSmallGivesZeroEdges", 0, 2, 0, 1, 1, {0, 0, 5, 5}, {17, 6, 0, 0}, -19, -6}),
    [](const auto& info) { return std::string(info.param.name); });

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
    record.m_optionWord4 = 5;  // below the minimum: 0 to 100
    EXPECT_DOUBLE_EQ(CalcCurveAxisScales(CurvePlotRect{0, 0, 100, 101}, 0, record).yScaleOffset, 0.0);
}

TEST(CurveAxisScales, TheMinimumSpacingDoublesSmallSpacings)
{
    const CurveAxisScales scales = CalcCurveAxisScales(CurvePlotRect{0, 0, 100, 101}, 25, Diagram());
    EXPECT_DOUBLE_EQ(scales.xGrid, 40.0);
    EXPECT_DOUBLE_EQ(scales.xScale, 40.0);
    EXPECT_DOUBLE_EQ(scales.yScale, 40.0);
}

TEST(CurveAxisScales, ADamagedZeroValueCountGivesNoSpacing)
{
    CVfCurveDiagram record = Diagram();
    record.m_timeDivider = 500;
    const CurveAxisScales scales = CalcCurveAxisScales(CurvePlotRect{0, 0, 100, 101}, 0, record);
    EXPECT_DOUBLE_EQ(scales.xGrid, 0.0);
}

TEST(CountCurvesInBlock, CountsTheCurvesWhoseTagTheBlockRecords)
{
    CVfCurveDiagram record = Diagram();
    record.m_states[0]->m_name = "Level";
    record.m_states[1]->m_name = "FLOW";
    record.m_states[2]->m_name = "Other";
    CGraphBlock block;
    block.m_tagNames = {"level", "flow"};
    EXPECT_EQ(CountCurvesInBlock(record, &block), 0);
    record.m_archiveName = "Trend";
    EXPECT_EQ(CountCurvesInBlock(record, &block), 2);
    EXPECT_EQ(CountCurvesInBlock(record, nullptr), 0);
    StateList none;
    EXPECT_EQ(CountCurvesInBlock(record, &block, &none), 0);
}

}  // namespace
