#include "designer/editor/CurvePreview.h"

#include "RenderFixture.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/VfCurveDiagram.h"

namespace {

using namespace test;

CVfCurveDiagram Diagram(int curves)
{
    CVfCurveDiagram record(1);
    record.m_headStyle = 3;
    record.m_archiveName = "Trend";
    record.m_axisByte = 0;
    record.m_color1 = kBlackIndex;
    record.m_color2 = kBlackIndex;
    record.m_color3 = kBlueIndex;
    record.m_color4 = kRedIndex;
    record.m_color5 = kWhiteIndex;
    record.m_color6 = kSilverIndex;
    record.m_color7 = kWhiteIndex;
    for (int i = 0; i < curves; ++i) {
        record.m_states[static_cast<size_t>(i)]->m_name = "T" + std::to_string(i);
        record.m_states[static_cast<size_t>(i)]->m_foreColor = kGreenIndex;
    }
    return record;
}

CGraphBlock Block(int curves)
{
    CGraphBlock block;
    block.m_name = "Trend";
    block.m_sampleCount = 10;
    for (int i = 0; i < curves; ++i)
        block.m_tagNames.push_back("T" + std::to_string(i));
    return block;
}

// Mask x 0 to 200, y -102 to 0 with a sunken frame: the plot is panel x 1 to 198,
// rows 1 to 100 (100 high).
const MaskRect kRect{0, -102, 200, 0};

TEST_F(RenderTest, CurveDiagramWithThreeCurvesShowsALegend35High)
{
    const CGraphBlock block = Block(3);
    DrawCurveDiagramPreview(m_dc, kRect, 0, Diagram(3), &block, 0);
    // The box is 48 wide from 56 left of the plot's right edge (199), 10 below its top.
    EXPECT_EQ(At(143, 11), kBlack);
    EXPECT_EQ(At(143, 45), kBlack);
    EXPECT_EQ(At(143, 46), kWhite);
    EXPECT_EQ(At(190, 30), kBlack);
    EXPECT_EQ(Count(QRect(147, 11, 6, 40), kGreen), 3 * 36);
    EXPECT_EQ(At(100, 50), kWhite);
}

TEST_F(RenderTest, CurveDiagramWithNineCurvesIn100HighPlotHasNoLegend)
{
    const CGraphBlock block = Block(9);
    DrawCurveDiagramPreview(m_dc, kRect, 0, Diagram(9), &block, 0);
    EXPECT_EQ(CountOther(QRect(1, 1, 198, 100), {kWhite}), 0);
    EXPECT_EQ(Count(QRect(1, 1, 198, 100), kGreen), 0);
    EXPECT_EQ(Count(QRect(1, 1, 198, 100), kBlack), 0);
}

TEST_F(RenderTest, CurveDiagramScalesAndGridsLieAroundThePlot)
{
    CVfCurveDiagram record = Diagram(0);
    record.m_axisByte = 0x31;
    record.m_headStyle = 1;
    DrawCurveDiagramPreview(m_dc, MaskRect{0, -120, 200, 0}, 0, record, nullptr, 0);
    // Inside the frame rows 1 to 118: the X scale 9 units above the lower edge (row 109).
    EXPECT_EQ(At(100, 109), kBlack);
    EXPECT_EQ(At(100, 108), kSilver);
    // The plot starts 4 units right of the frame (x 5) and 3 below it (row 4).
    EXPECT_NE(At(5, 50), kSilver);
    EXPECT_EQ(At(4, 50), kSilver);
    EXPECT_GT(Count(QRect(5, 5, 180, 1), kBlue), 0);
    EXPECT_GT(Count(QRect(50, 4, 1, 100), kRed), 0);
}

TEST_F(RenderTest, CurveDiagramTooSmallForAPlotShowsOnlyItsFrame)
{
    CVfCurveDiagram record = Diagram(0);
    record.m_axisByte = 3;
    DrawCurveDiagramPreview(m_dc, MaskRect{0, -10, 10, 0}, 0, record, nullptr, 0);
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(Count(QRect(0, 0, 10, 10), kSilver), 0);
    EXPECT_EQ(At(5, 5), kMarker);
}

TEST_F(RenderTest, FramelessCurveDiagramShowsTheDottedOutlineInTheEditorOnly)
{
    CVfCurveDiagram record = Diagram(0);
    record.m_headStyle = 2;
    DrawCurveDiagramPreview(m_dc, MaskRect{0, -50, 100, 0}, 0, record, nullptr, 0);
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(At(1, 0), kSilver);
    m_page.fill(kMarker);
    m_painter->begin(&m_page);
    DrawCurveDiagramPreview(m_dc, MaskRect{0, -50, 100, 0}, 1, record, nullptr, 0);
    EXPECT_EQ(At(0, 0), kMarker);
}

}  // namespace

// Every drawing function is reached through the one header the drawing objects include.
#include "designer/editor/ObjectRendering.h"
