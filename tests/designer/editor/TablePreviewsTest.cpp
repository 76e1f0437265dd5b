/*
 * Paints previews of the error window and the recipe table into an image and checks them by
 * counting pixels of known colours: black for frames, red for ordinary text, green and blue for
 * the recipe groups. Where a column width or row height matters, it is worked out from the metrics
 * of the font the records ask for, so the expected places follow the font in use. The sample texts
 * come from a string table that the fixture installs before each test and takes away afterwards.
 */
#include "designer/editor/TablePreviews.h"

#include <QFont>
#include <QFontMetrics>

#include <filesystem>

#include "RenderFixture.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfRecipe.h"
#include "support/CaseNames.h"

namespace {

using namespace test;

CVfErrWindow ErrorWindow()
{
    CVfErrWindow record;
    record.m_headStyle = 1;
    record.m_fontNumber = 0;
    record.m_fontSize = 14;
    // With both of these switches on the preview frames three columns; with both off only the
    // index column is left.
    record.m_columnSwitch1 = 1;
    record.m_columnSwitch2 = 1;
    record.m_timeSwitch = 1;
    return record;
}

// Where the frames' vertical outlines cross a row (a column's left and right edges; two
// columns side by side share one run).
std::vector<int> FrameEdges(const QImage& page, int row, int from, int to)
{
    // Only the first pixel of each black run is kept, so a line two pixels wide counts once. The
    // pixel at from counts without a look to its left, and to itself is not included: 10 to 190
    // ends with 189, the panel's last column.
    std::vector<int> lefts;
    for (int x = from; x < to; ++x)
        if (page.pixel(x, row) == kBlack && (x == from || page.pixel(x - 1, row) != kBlack))
            lefts.push_back(x);
    return lefts;
}

class PreviewTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_EQ(m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
                  platform::StringTable::LoadResult::Ok);
        // The table is handed over as a pointer, so it has to stay alive until TearDown takes it
        // back.
        SetResourceTable(&m_english);
    }
    void TearDown() override
    {
        // Taken back before m_english is destroyed with the fixture, or the pointer would outlive
        // the table. GoogleTest runs this even when the load in SetUp has failed.
        SetResourceTable(nullptr);
        RenderTest::TearDown();
    }

    int TextPixels(const QRect& area) { return Count(area, kRed); }

    platform::StringTable m_english;
};

TEST_F(PreviewTest, ErrorWindowShowsIndexNumberAndTextColumnsOnItsBackground)
{
    // Mask x 10 to 190, y -60 to -10: panel x 10 to 189, rows 10 to 59.
    DrawErrorWindowPreview(m_dc, MaskRect{10, -60, 190, -10}, 0, ErrorWindow());
    Finish();
    EXPECT_EQ(m_page.pixel(100, 40), kSilver);
    // Single-line frames: the index column at 10, then one unit apart the number and
    // text columns (without a catalogue there is no date column).
    const std::vector<int> edges = FrameEdges(m_page, 40, 10, 190);
    ASSERT_EQ(edges.size(), 6u);
    EXPECT_EQ(edges[0], 10);
    // One free pixel lies between two frames, so their edges are 2 apart and count as separate
    // runs; three columns give six.
    EXPECT_EQ(edges[2], edges[1] + 2);
    EXPECT_EQ(edges[5], 189);
    // Each area begins one pixel after the left edge and ends one before the right, so it holds
    // the inside of a column without its frame.
    EXPECT_GT(TextPixels(QRect(edges[0] + 1, 11, edges[1] - edges[0] - 1, 40)), 0);
    EXPECT_GT(TextPixels(QRect(edges[2] + 1, 11, edges[3] - edges[2] - 1, 40)), 0);
    EXPECT_GT(TextPixels(QRect(edges[4] + 1, 11, edges[5] - edges[4] - 1, 40)), 0);
}

TEST_F(PreviewTest, ErrorWindowLeavesOutWhatDoesNotFitAndTheTextWhenItIsWider)
{
    // 30 wide: the index column fits, the number column does not, the text column is
    // too narrow for its sample.
    DrawErrorWindowPreview(m_dc, MaskRect{10, -60, 40, -10}, 0, ErrorWindow());
    Finish();
    const QFontMetrics metrics(m_dc.TextFont(0, 14));
    // The index column is as wide as one digit plus 8, measured in the font of the record, number
    // 0 and size 14.
    const int indexRight = 10 + metrics.horizontalAdvance(QStringLiteral("0")) + 8;
    EXPECT_GT(TextPixels(QRect(11, 11, indexRight - 12, 40)), 0);
    // From just right of the index column to x 38, which leaves out the frame line at 39.
    EXPECT_EQ(TextPixels(QRect(indexRight + 1, 11, 40 - indexRight - 2, 48)), 0);
    // Four edges are two frames: the text column keeps its frame even though its sample is left
    // out.
    EXPECT_EQ(FrameEdges(m_page, 40, 10, 40).size(), 4u);
}

TEST_F(PreviewTest, ErrorWindowWithoutTheTextColumnEndsAfterTheLastColumn)
{
    CVfErrWindow record = ErrorWindow();
    record.m_columnSwitch1 = 0;
    record.m_columnSwitch2 = 0;
    DrawErrorWindowPreview(m_dc, MaskRect{10, -60, 190, -10}, 0, record);
    Finish();
    EXPECT_EQ(FrameEdges(m_page, 40, 10, 190).size(), 2u);
    // Covers x 40 to 187, where the other columns would have put their text.
    EXPECT_EQ(TextPixels(QRect(40, 11, 148, 48)), 0);
}

CVfRecipe Recipe(int enable)
{
    CVfRecipe record(1);
    record.m_headStyle = 1;
    // The columns are bits: 1 is the marker, 2 the number and 4 the name, so 5 shows marker and
    // name and 7 shows all three.
    record.m_extension.m_functionSwitches = enable;
    record.m_extension.m_mode = 1;
    record.m_recordCount = 250;
    // Every kind of row has its own colour, so a test can tell them apart by pixels: green for the
    // first group, blue for the second, red for the rest, all on yellow.
    record.m_color1 = kGreenIndex;
    record.m_color2 = kBlueIndex;
    CStateVfObject& state = *record.m_states.front();
    state.m_foreColor = kRedIndex;
    state.m_backColor = kYellowIndex;
    state.m_fontSize = 14;
    return record;
}

int LineHeight(const MaskDC& dc)
{
    // Must use the same size as Recipe(), because the tests place their rows at multiples of this
    // height. The extra gap between lines is not part of it.
    const QFontMetrics metrics(dc.TextFont(0, 14));
    return metrics.ascent() + metrics.descent();
}

TEST_F(PreviewTest, RecipeTableLessThanTwoLinesHighShowsOneRow)
{
    const int line = LineHeight(m_dc);
    // One unit short of two lines: with a line height of 16 the panel is 31 high.
    DrawRecipeTablePreview(m_dc, MaskRect{10, -(10 + 2 * line - 1), 190, -10}, 0, Recipe(7));
    EXPECT_GT(TextPixels(QRect(11, 11, 178, line - 1)), 0);
    // Starts where a second row would begin and stops above the bottom frame. With a line height
    // of 16 that is rows 26 to 39, and the frame lies on row 40.
    EXPECT_EQ(TextPixels(QRect(11, 10 + line, 178, line - 2)), 0);
    EXPECT_EQ(At(100, 12), kYellow);
}

TEST_F(PreviewTest, RecipeTableRowsOfTheGroupsTakeTheGroupColours)
{
    const int line = LineHeight(m_dc);
    CVfRecipe record = Recipe(7);
    record.m_optionC = 2;
    record.m_optionD = 3;
    // Room for three whole lines and 5 units more, so each group gets a row and one ordinary row
    // follows.
    DrawRecipeTablePreview(m_dc, MaskRect{10, -(10 + 3 * line + 5), 190, -10}, 0, record);
    EXPECT_GT(Count(QRect(11, 11, 178, line - 1), kGreen), 0);
    EXPECT_GT(Count(QRect(11, 10 + line, 178, line), kBlue), 0);
    EXPECT_GT(Count(QRect(11, 10 + 2 * line, 178, line), kRed), 0);
    // The group's colour takes the place of the ordinary text colour in this row and is not mixed
    // with it.
    EXPECT_EQ(Count(QRect(11, 11, 178, line - 1), kRed), 0);
}

TEST_F(PreviewTest, RecipeTableWithOnlyTheSecondGroupShowsItInTheFirstRow)
{
    const int line = LineHeight(m_dc);
    CVfRecipe record = Recipe(7);
    // With only this option set no row is kept free for the first group: blue moves up to the
    // first row and red starts in the second.
    record.m_optionD = 3;
    DrawRecipeTablePreview(m_dc, MaskRect{10, -(10 + 3 * line + 5), 190, -10}, 0, record);
    EXPECT_GT(Count(QRect(11, 11, 178, line - 1), kBlue), 0);
    EXPECT_GT(Count(QRect(11, 10 + line, 178, line), kRed), 0);
}

// The sample of the name column is a text of the user-interface language, not English.
TEST_F(PreviewTest, RecipeTableNameColumnShowsTheLibrarysSample)
{
    const QRect nameColumn(11, 11, 178, 48);
    DrawRecipeTablePreview(m_dc, MaskRect{10, -60, 190, -10}, 0, Recipe(4));
    const int english = TextPixels(nameColumn);
    // If the first drawing showed no text, the zero at the end would prove nothing.
    EXPECT_GT(english, 0);

    m_english.Set(47420, "");
    // The second drawing goes onto the same page, so its background has to cover the text of the
    // first. m_dc does not follow m_painter by itself and has to be given the new painter.
    m_painter = std::make_unique<QPainter>(&m_page);
    m_dc.painter = m_painter.get();
    DrawRecipeTablePreview(m_dc, MaskRect{10, -60, 190, -10}, 0, Recipe(4));
    EXPECT_EQ(TextPixels(nameColumn), 0);
}

struct ColumnCase {
    const char* name;
    int enable;
    size_t columns;
};
using test::PrintTo;

class RecipeColumnTest : public PreviewTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(RecipeColumnTest, FramesTheEnabledColumns)
{
    const ColumnCase& c = GetParam();
    DrawRecipeTablePreview(m_dc, MaskRect{10, -60, 190, -10}, 0, Recipe(c.enable));
    Finish();
    // Neighbouring columns share an edge here, unlike those of the error window, so three columns
    // give four runs and not six.
    EXPECT_EQ(FrameEdges(m_page, 55, 10, 190).size(), c.columns + 1);
    // The last column reaches the right edge.
    EXPECT_EQ(m_page.pixel(189, 55), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Enables, RecipeColumnTest,
                         ::testing::Values(ColumnCase{"MarkerOnly", 1, 1}, ColumnCase{"NumberOnly", 2, 1},
                                           ColumnCase{"NameOnly", 4, 1}, ColumnCase{"MarkerAndName", 5, 2},
                                           ColumnCase{"All", 7, 3}),
                         test::CaseName);

}  // namespace
