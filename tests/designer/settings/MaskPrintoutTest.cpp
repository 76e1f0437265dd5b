/*
 * Checks the mask printout in two halves: where the columns of an object kind start and which
 * cells they hold, and which lines of text a cell number yields for a given object. The layout
 * tests need no project and pass plain numbers. The cell tests go through a fixture that first
 * builds the object's mask information and then hands it, with the object and the font metrics, to
 * the printing code. Coordinates are stored with y negative downwards and are expected in print as
 * positive numbers padded to three digits.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <QFont>
#include <QFontMetrics>

#include "designer/editor/EditorTestSupport.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfText.h"
#include "designer/settings/MaskPrintout.h"

// The printed cells of the mask printout and the layout of a kind: columns advance by the
// widths of the columns before them, extra cells name their column and line.

namespace {

using MaskPrint::PackCell;

TEST(MaskPrintLayout, ColumnsAdvanceByTheWidthsBeforeThemAndExtraCellsKeepTheirPlace)
{
    std::vector<unsigned> columns;
    std::vector<unsigned> cells;
    MaskPrint::GetKindPrintLayout(ObjectKind::Line, columns, cells, 100, 10);
    // The fourth argument is the start and the fifth the scale of the widths: from 100 the steps
    // are 140, 140 and 150, which are widths of 14, 14 and 15 times 10.
    EXPECT_EQ(columns, (std::vector<unsigned>{100, 240, 380, 530}));
    EXPECT_EQ(cells, (std::vector<unsigned>{22, 23, 18, 19}));

    MaskPrint::GetKindPrintLayout(ObjectKind::MaskChange, columns, cells, 0, 1);
    ASSERT_EQ(columns.size(), 16u);
    ASSERT_EQ(cells.size(), 19u);
    // Sixteen columns but nineteen cells leave three extra ones from index 16 on. The value is
    // written out here to pin the packing: 13 in the low byte, 7 from bit 8 and 1 from bit 16.
    EXPECT_EQ(cells[16], 13u | (7u << 8) | (1u << 16));
    EXPECT_EQ(cells[18], PackCell(15, 13, 1));
    EXPECT_EQ(columns[2], 20u);

    // Both vectors are still full from the call before, so this also shows that a kind without a
    // layout empties them.
    MaskPrint::GetKindPrintLayout(1, columns, cells, 0, 1);
    EXPECT_TRUE(columns.empty());
    EXPECT_TRUE(cells.empty());
}

class MaskPrintCells : public test::EditorFixture {
protected:
    std::vector<std::string> Lines(unsigned cell, const CDrawObj& object)
    {
        MaskInfoSources sources;
        sources.project = &project;
        // Qt needs a running QGuiApplication before fonts and their metrics can be used, so these
        // tests depend on a test program that creates one.
        const QFont font(QStringLiteral("Arial"), 10);
        return MaskPrint::CellLines(cell, object, GetMaskObjectInfo(object, sources), sources, QFontMetrics(font), 8);
    }
    test::EnglishTexts texts;
};

TEST_F(MaskPrintCells, ALineKeepsTheOrderItWasDrawnInAndAnEllipsePrintsItsCentre)
{
    CDrawObj* line = Add(ObjectKind::Line);
    line->m_rect = MaskRect{300, -90, 20, -10};
    // Cell 22 prints the first stored corner and cell 23 the second, even though the first lies to
    // the right. Normalising the rectangle here would swap the ends of the line.
    EXPECT_EQ(Lines(22, *line), (std::vector<std::string>{"X:300 Y:090"}));
    EXPECT_EQ(Lines(23, *line), (std::vector<std::string>{"X:020 Y:010"}));
    CDrawObj* ellipse = Add(ObjectKind::Ellipse, 10, -10);
    // The ellipse starts at 10, 10 and measures 100 by 50, so its centre is 10 + 50 = 60 and 10 +
    // 25 = 35.
    EXPECT_EQ(Lines(12, *ellipse), (std::vector<std::string>{"X:060 Y:035"}));
    EXPECT_EQ(Lines(0, *ellipse), (std::vector<std::string>{"010/010"}));
    EXPECT_EQ(Lines(1, *ellipse), (std::vector<std::string>{"100x050"}));
}

TEST_F(MaskPrintCells, NoBrushAndNoColourAreToldApart)
{
    CDrawObj* rectangle = Add(ObjectKind::Rectangle);
    rectangle->m_fill.color = CDrawObj::kNoColor;
    EXPECT_EQ(Lines(20, *rectangle), (std::vector<std::string>{LoadResString(33130)}));
    rectangle->m_fill.color = 0xFFFFFFFFu;
    EXPECT_EQ(Lines(20, *rectangle), (std::vector<std::string>{LoadResString(298)}));
    rectangle->m_line.color = 0xFFFFFFFFu;
    EXPECT_EQ(Lines(19, *rectangle), (std::vector<std::string>{LoadResString(298)}));
}

TEST_F(MaskPrintCells, TextStatesAreNumberedFromTwoStatesOnAndLineBreaksBecomeBars)
{
    CDrawObj* object = Add(ObjectKind::Text);
    auto* text = dynamic_cast<CVfText*>(object->Properties());
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->m_states.empty());
    project.m_textLists[0].push_back(std::make_unique<COneText>());
    project.m_textLists[0].back()->m_number = 5;
    project.m_textLists[0].back()->m_text = "Line one\r\nLine two";
    // Exactly one state is left, which prints without a number. The carriage return and line feed
    // together become a single bar, not two.
    text->m_states.resize(1);
    text->m_states[0]->m_value = 5;
    EXPECT_EQ(Lines(6, *object), (std::vector<std::string>{"Line one|Line two"}));
    for (int i = 1; i < 4; ++i) {
        text->m_states.push_back(std::make_unique<CStateVfObject>());
        text->m_states.back()->m_value = 5;
    }
    const std::vector<std::string> lines = Lines(6, *object);
    ASSERT_EQ(lines.size(), 4u);
    // With four states each line carries its index, counted from zero, so the last one is 3.
    EXPECT_EQ(lines[0], " 0:Line one|Line two");
    EXPECT_EQ(lines[3], " 3:Line one|Line two");
}

TEST_F(MaskPrintCells, APolygonPrintsEachPointWithItsYNegated)
{
    CDrawObj* polygon = Add(ObjectKind::Polygon, 0, 0);
    auto* shape = dynamic_cast<CDrawPoly*>(polygon);
    ASSERT_NE(shape, nullptr);
    shape->AddPoint(MaskPoint{5, -7});
    shape->AddPoint(MaskPoint{120, -64});
    ASSERT_GE(shape->Points().size(), 2u);
    const std::vector<std::string> lines = Lines(16, *polygon);
    ASSERT_EQ(lines.size(), shape->Points().size());
    // The expected text is built from the points the shape really holds, so points it had before
    // the two were added do not matter. A stored 5, -7 is expected as 005/007.
    for (size_t i = 0; i < lines.size(); ++i) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%03d/%03d", shape->Points()[i].x, -shape->Points()[i].y);
        EXPECT_EQ(lines[i], expected) << i;
    }
}

}  // namespace
