/*
 * Drives the list object on a real drawing surface and checks its cursor, its paging and the
 * pixels it leaves. The fixture sizes the list area to four rows and connects hooks that record
 * beeps and the entered text. A test allocates or loads rows, draws them with Execute(true), then
 * moves the cursor through DoListFunction and compares the selected row, the line on the page and
 * the frame. Two parameterised suites cover the refusals at the ends of a list and compare the
 * picture after a move with a fresh draw.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "inspector/core/PasswordFileFixture.h"
#include "inspector/core/UserManager.h"
#include "inspector/screen/ListObject.h"

using namespace screentest;

namespace {

// Two different palette indexes, so that counting pixels by index tells text from background.
constexpr uint8_t kText = 7;
constexpr uint8_t kBack = 9;

// The list object on the test panel, the system style text colour 7 on 9, with a list
// area of four rows at (100, 50).
class ListObjectTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // The fixture's manager takes the global's place for the test; TearDown clears it again
        // before the base class takes its own state down.
        g_maskManager = &manager;
        SListObjectHooks hooks;
        hooks.systemStyle = [] {
            STextStyle style;
            style.textColor = kText;
            style.backColor = kBack;
            return style;
        };
        // Beeps and entered text go into fields instead of to the panel, so a test can compare
        // them after each function.
        hooks.beep = [this](int hertz, int ms) { beeps.push_back({hertz, ms}); };
        hooks.setEnteredText = [this](const std::string& text) { entered = text; };
        list.SetHooks(std::move(hooks));
        // The row height follows from the font and is not known yet. A tall provisional area lets
        // ComputeLayout work it out, and the final area is cut from the result.
        list.SetListArea({100, 50, 299, 1000});
        SListLayout probe;
        ASSERT_TRUE(list.ComputeLayout(probe));
        rowHeight = probe.rowHeight;
        // The corners are inclusive and the border takes one pixel line at the top and one at the
        // bottom. A row height of 20 gives y2 = 50 + 80 + 2 - 1 = 131, which is 82 lines with 80
        // of them for the four rows.
        list.SetListArea({100, 50, 299, static_cast<int16_t>(50 + 4 * rowHeight + 2 - 1)});
    }
    void TearDown() override
    {
        g_maskManager = nullptr;
        ObjectTest::TearDown();
    }
    // A list of archive files (names only) of the count, "F0", "F1" ...
    void Files(int count)
    {
        // Kind and index are set to the same values that AllocItems receives, so that the rows
        // belong to the current list.
        list.SetListKind(listkind::ArchiveLoad);
        list.SetListIndex(0);
        ASSERT_TRUE(list.AllocItems(listkind::ArchiveLoad, 0, count, 0));
        for (int i = 0; i < count; ++i)
            list.Item(i)->SetName("F" + std::to_string(i));
    }
    SListLayout Layout()
    {
        SListLayout layout;
        EXPECT_TRUE(list.ComputeLayout(layout));
        return layout;
    }
    // Pixels of the colour on page line n of the column.
    int OnLine(int color, int column, int line)
    {
        // The layout's rectangles cover the first row only, so a further line is found by stepping
        // down whole row heights from y1.
        const SListLayout layout = Layout();
        const PanelRect r = layout.rects[column];
        const int top = r.y1 + line * layout.rowHeight;
        return CountInside(color, r.x1, top, r.x2 + 1, top + layout.rowHeight);
    }
    // The line whose frame is drawn: text-coloured left edge of the first column.
    int FramedLine(int column)
    {
        // Samples one pixel per line, on the left edge at half the row height, away from the top
        // and bottom edges of the row. Without a frame the result is -1; the loop runs to the end,
        // so the lowest match would win.
        const SListLayout layout = Layout();
        const PanelRect r = layout.rects[column];
        int framed = -1;
        for (int line = 0; line < layout.rowsPerPage; ++line)
            if (Pixel(r.x1, r.y1 + line * layout.rowHeight + layout.rowHeight / 2) == kText)
                framed = line;
        return framed;
    }

    CListObject list;
    // Frequency in hertz and duration in milliseconds, in the order of the calls.
    std::vector<std::pair<int, int>> beeps;
    std::string entered;
    // Measured by SetUp from the probe layout; the value 1 does not outlast it.
    int rowHeight = 1;
};

TEST_F(ListObjectTest, AFreshListHasNoRowsAndNoKind)
{
    // A list of its own, because the fixture's has already been given hooks and an area.
    CListObject fresh;
    EXPECT_FALSE(fresh.IsOpen());
    EXPECT_EQ(fresh.GetListKind(), listkind::None);
    // Index 0 names a real list, so -1 stands for none; the same holds for the marked row.
    EXPECT_EQ(fresh.GetListIndex(), -1);
    EXPECT_EQ(fresh.GetMarkedRow(), -1);
    EXPECT_EQ(fresh.Load(false), 0) << "no kind to fill";
}

TEST_F(ListObjectTest, TheLayoutHasFourRowsOfFiveQuartersOfTheFontHeight)
{
    Files(4);
    const SListLayout layout = Layout();
    EXPECT_EQ(layout.rowsPerPage, 4);
    // The product is taken before the division, so the fraction is dropped only once: a font
    // height of 17 gives 85 / 4 = 21.
    EXPECT_EQ(layout.rowHeight, graphic.GetFontHeight() * 5 / 4);
    EXPECT_FALSE(layout.columns[0]) << "archive files show the name only";
    EXPECT_FALSE(layout.columns[1]);
    // The area runs from 100 to 299 and the border takes one pixel on each side, which leaves 101
    // to 298. The first row starts at 51 and ends at 50 + rowHeight, exactly rowHeight lines with
    // both ends counted.
    EXPECT_EQ(layout.rects[2].x1, 101);
    EXPECT_EQ(layout.rects[2].x2, 298);
    EXPECT_EQ(layout.rects[2].y1, 51);
    EXPECT_EQ(layout.rects[2].y2, 50 + rowHeight);
}

TEST_F(ListObjectTest, FirstRowAndColumnRectangles)
{
    PanelRect rect{10, 20, 40, 90};
    // One pixel goes off the left and right, and twelve lines start below the top border: 21 to 32
    // with both ends counted.
    CListObject::GetFirstRowRect(rect, 12);
    EXPECT_EQ(rect.x1, 11);
    EXPECT_EQ(rect.x2, 39);
    EXPECT_EQ(rect.y1, 21);
    EXPECT_EQ(rect.y2, 32);
    // Taking a pixel off both sides of 10 to 11 would turn the rectangle round, to 11 and 10, so
    // the left edge is left alone.
    PanelRect narrow{10, 20, 11, 90};
    CListObject::GetFirstRowRect(narrow, 5);
    EXPECT_EQ(narrow.x1, 10) << "one pixel wide stays";
    // The right limit 60 lies outside the area and is cut to its edge at 40; the left limit 15
    // lies inside and stays.
    const PanelRect column = CListObject::ColumnRect(15, 60, PanelRect{10, 20, 40, 90});
    EXPECT_EQ(column.x1, 15);
    EXPECT_EQ(column.x2, 40);
    EXPECT_EQ(column.y1, 20);
    EXPECT_EQ(column.y2, 90);
}

// One function that cannot move the cursor from the given row; the name also becomes the suffix of
// the test's name.
struct RefusalCase {
    const char* name;
    int function;
    int selected;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class ListRefusal : public ListObjectTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ListRefusal, AtAnEndTheFunctionBeepsAndLeavesTheSelection)
{
    Files(5);
    // With five rows the last is row 4, so the cases use 4 for the downward functions and 0 for
    // the upward ones.
    list.SetSelectedRow(listkind::ArchiveLoad, 0, GetParam().selected);
    EXPECT_FALSE(list.DoListFunction(GetParam().function));
    EXPECT_EQ(beeps, (std::vector<std::pair<int, int>>{{500, 100}}));
    EXPECT_EQ(list.GetSelectedRow(), GetParam().selected);
    // A refused function must not stay pending, or a later Execute could still run it.
    EXPECT_EQ(list.GetPendingFunction(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ends, ListRefusal,
                         testing::Values(RefusalCase{"DownAtTheLastRow", listfn::Down, 4},
                                         RefusalCase{"PageDownAtTheLastRow", listfn::PageDown, 4},
                                         RefusalCase{"LastAtTheLastRow", listfn::Last, 4},
                                         RefusalCase{"UpAtTheFirstRow", listfn::Up, 0},
                                         RefusalCase{"PageUpAtTheFirstRow", listfn::PageUp, 0},
                                         RefusalCase{"FirstAtTheFirstRow", listfn::First, 0}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(ListObjectTest, AnEmptyListRefusesFunctionsOneToSixAndSevenDrawsTheEmptyPage)
{
    // With no rows there is nothing to move to, so each of the six functions adds one beep. Active
    // is accepted, adds none and draws the page.
    Files(0);
    for (int function = 1; function <= 6; ++function)
        EXPECT_FALSE(list.DoListFunction(function)) << function;
    EXPECT_EQ(beeps.size(), 6u);
    EXPECT_TRUE(list.DoListFunction(listfn::Active));
    EXPECT_EQ(beeps.size(), 6u);
    // The empty selection line is a bar of the text colour, the others background.
    EXPECT_GT(OnLine(kText, 2, 0), 0);
    EXPECT_EQ(OnLine(kText, 2, 1), 0);
    EXPECT_GT(OnLine(kBack, 2, 1), 0);
}

TEST_F(ListObjectTest, TheWholePageOfASelectionOnTheLastPageIsFull)
{
    Files(10);
    list.SetSelectedRow(listkind::ArchiveLoad, 0, 8);
    list.Execute(true);
    EXPECT_EQ(list.GetSelectedRow(), 8);
    EXPECT_EQ(list.GetPagePosition(), 2) << "rows 6 to 9, row 8 on the third line";
    EXPECT_EQ(FramedLine(2), 2);
    // Drawing the list also hands the name of the selected row to the setEnteredText hook.
    EXPECT_EQ(entered, "F8");
}

TEST_F(ListObjectTest, PageDownPastTheBottomLineDrawsANewPageEndingAtTheSelection)
{
    Files(10);
    list.Execute(true);
    ASSERT_TRUE(list.DoListFunction(listfn::Down));
    ASSERT_TRUE(list.DoListFunction(listfn::Down));  // rows 0 to 3, row 2 on the third line
    ASSERT_EQ(list.GetPagePosition(), 2);
    // The cursor goes from row 2 to 2 + 4 = 6, below the last visible row 3. The new page places
    // it on the bottom line, so the top row is 6 - 3 = 3.
    EXPECT_TRUE(list.DoListFunction(listfn::PageDown));
    EXPECT_EQ(list.GetSelectedRow(), 6);
    EXPECT_EQ(list.GetPagePosition(), 3) << "rows 3 to 6";
    EXPECT_EQ(FramedLine(2), 3);
    EXPECT_EQ(entered, "F6");
}

TEST_F(ListObjectTest, DownAndUpInsideThePageMoveTheFrame)
{
    Files(10);
    list.Execute(true);
    EXPECT_EQ(FramedLine(2), 0);
    EXPECT_TRUE(list.DoListFunction(listfn::Down));
    EXPECT_EQ(list.GetSelectedRow(), 1);
    EXPECT_EQ(list.GetPagePosition(), 1);
    EXPECT_EQ(FramedLine(2), 1);
    EXPECT_TRUE(list.DoListFunction(listfn::Up));
    EXPECT_EQ(FramedLine(2), 0);
}

TEST_F(ListObjectTest, LastAndFirstJumpToTheEnds)
{
    Files(10);
    list.Execute(true);
    EXPECT_TRUE(list.DoListFunction(listfn::Last));
    EXPECT_EQ(list.GetSelectedRow(), 9);
    EXPECT_EQ(list.GetPagePosition(), 3);
    // 9 - 4 = 5 lies above the top row 6, so a new page is drawn with row 5 on its first line.
    EXPECT_TRUE(list.DoListFunction(listfn::PageUp));
    EXPECT_EQ(list.GetSelectedRow(), 5);
    EXPECT_EQ(list.GetPagePosition(), 0) << "a new page from the top";
    EXPECT_TRUE(list.DoListFunction(listfn::First));
    EXPECT_EQ(list.GetSelectedRow(), 0);
    EXPECT_EQ(list.GetPagePosition(), 0);
    EXPECT_EQ(entered, "F0");
}

TEST_F(ListObjectTest, APageDownBeyondTheEndSelectsTheLastRowOnItsLine)
{
    Files(3);
    list.Execute(true);
    EXPECT_TRUE(list.DoListFunction(listfn::PageDown));
    EXPECT_EQ(list.GetSelectedRow(), 2);
    EXPECT_EQ(list.GetPagePosition(), 2);
}

TEST_F(ListObjectTest, AnEmptyRecordNameIsShownAsAnUnderscore)
{
    list.SetListKind(listkind::RecipeMarked);
    list.SetListIndex(0);
    ASSERT_TRUE(list.AllocItems(listkind::RecipeMarked, 0, 2, 1));
    list.Item(0)->SetName("");
    list.Execute(true);
    EXPECT_GT(OnLine(kText, 2, 0), 0) << "an underscore";
    const SListLayout layout = Layout();
    EXPECT_TRUE(layout.columns[0]);
    EXPECT_TRUE(layout.columns[1]);
}

TEST_F(ListObjectTest, AUserWithoutLevelShowsAnEmptyLevelColumn)
{
    list.SetListKind(listkind::Users);
    list.SetListIndex(0);
    ASSERT_TRUE(list.AllocItems(listkind::Users, 0, 2, 0));
    list.Item(0)->SetName("ADMIN");
    list.Item(0)->value = 3;
    list.Item(1)->SetName("");
    // The marker for a user without a level differs from level 0, which is a real level and would
    // be drawn as a number.
    list.Item(1)->value = ListItem::kNoLevel;
    list.SetSelectedRow(listkind::Users, 0, 1);
    list.Execute(true);
    const SListLayout layout = Layout();
    EXPECT_FALSE(layout.columns[0]) << "users have no mark column";
    const PanelRect text = layout.rects[2];
    // The level takes the last fifth of the text column. A column 200 pixels wide from 101 would
    // split at 101 + 160 = 261.
    const int split = text.x1 + (text.x2 - text.x1 + 1) * 4 / 5;
    // Row 1 is selected and framed, and the frame has the text colour. Leaving out the outermost
    // pixels keeps it from being counted as a level.
    const auto levelPixels = [&](int line) {
        const int top = text.y1 + line * layout.rowHeight;
        // Inside the frame of a framed line.
        return CountInside(kText, split, top + 1, text.x2, top + layout.rowHeight - 1);
    };
    EXPECT_GT(levelPixels(0), 0) << "level 3";
    EXPECT_EQ(levelPixels(1), 0) << "no level";
}

TEST_F(ListObjectTest, TheMarkedRowSwapsTextAndBackground)
{
    list.SetListKind(listkind::RecipeFiles);
    list.SetListIndex(0);
    ASSERT_TRUE(list.AllocItems(listkind::RecipeFiles, 0, 3, 0));
    // The mark is on row 1 while the cursor stays on row 0, so the swapped colours cannot come
    // from the cursor. Row 2 serves as the ordinary row for comparison.
    list.SetMarkedRow(listkind::RecipeFiles, 0, 1);
    list.Execute(true);
    EXPECT_GT(OnLine(kText, 0, 1), OnLine(kBack, 0, 1));
    EXPECT_GT(OnLine(kBack, 0, 2), OnLine(kText, 0, 2));
}

TEST_F(ListObjectTest, TheUserListIsFilledFromThePasswordFile)
{
    // The project name selects the password file, so both must be in place before the list is
    // loaded.
    g_projectName = "Press";
    test::pwm::PasswordFile(test::pwm::StandardUsers()).WriteTo(folder.Path() / "DATA" / "Press.PWM");
    CUserManager users;
    users.SetSettings(test::pwm::ThreeLevels());
    // The manager is local to this test, so the global is cleared at the end, before the object
    // goes out of scope.
    g_userManager = &users;
    EXPECT_EQ(list.SetList(listkind::Users, 0), 1);
    ASSERT_EQ(list.GetRowCount(), 8);
    EXPECT_EQ(list.Item(2)->Name(), "#02");
    // For a user row the value is the level.
    EXPECT_EQ(list.Item(1)->value, 1u);
    EXPECT_EQ(list.SetList(listkind::Users, 0), 1) << "the same list again";
    g_userManager = nullptr;
}

TEST_F(ListObjectTest, AListThatCannotHoldItsRowsIsReported)
{
    list.SetListKind(listkind::Users);
    EXPECT_FALSE(list.AllocItems(listkind::Users, 0, 40000, 0));
    // A failed allocation must leave the list closed, not open with fewer rows than were asked
    // for.
    EXPECT_FALSE(list.IsOpen());
    EXPECT_TRUE(Reported("No more memory available for function Load User List !"));
}

// A cursor move, drawn in place or as a new page over the old one, leaves the list's
// area as a fresh draw of the same cursor: no dot of the old frame or row stays.
struct CursorMoveCase {
    const char* name;
    // Passed to AllocItems as the row the cursor starts on.
    int startRow;
    int activeRow;  // the row a load makes the one in use, for the function Active
    // Run in this order, and each must be accepted; a refused move would end the test before the
    // pictures are compared.
    std::vector<int> functions;
};

void PrintTo(const CursorMoveCase& move, std::ostream* out)
{
    *out << move.name;
}

// Takes the list area pixel by pixel after the moves and again after a full redraw, and names the
// places where the two differ.
class ListCursorMove : public ListObjectTest, public testing::WithParamInterface<CursorMoveCase> {
protected:
    // A recipe's records in the three columns, with the recipe object on the mask.
    void Records(int count)
    {
        list.Hooks().recipeObjectShown = [](int16_t) { return true; };
        // The three low bits switch on the three columns, so left-over dots are looked for in each
        // of them.
        list.Hooks().columnFlags = [](int16_t) { return uint8_t{0x07}; };
        // Recipe rows take their style from this hook; it returns the same two colours as the
        // system style.
        list.Hooks().rowStyle = [](int16_t, int) {
            STextStyle style;
            style.textColor = kText;
            style.backColor = kBack;
            return style;
        };
        list.SetListKind(listkind::RecipeRecords);
        list.SetListIndex(0);
        ASSERT_TRUE(list.AllocItems(listkind::RecipeRecords, 0, count, GetParam().startRow));
        for (int i = 0; i < count; ++i)
            list.Item(i)->SetName("MOULD " + std::to_string(i));
    }
    // Row by row from the top left corner, the order from which Differences works out the
    // coordinates.
    std::vector<int> AreaPixels()
    {
        const PanelRect area = list.GetListArea();
        std::vector<int> pixels;
        for (int y = area.y1; y <= area.y2; ++y)
            for (int x = area.x1; x <= area.x2; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }
    // The pixels that differ, as "(x,y)" for the failure message.
    std::string Differences(const std::vector<int>& moved, const std::vector<int>& fresh)
    {
        const PanelRect area = list.GetListArea();
        // Both corners belong to the area, hence the 1. With a width of 200, entry 405 is x = 100
        // + 5 and y = 50 + 2.
        const int width = area.x2 - area.x1 + 1;
        std::string out;
        for (size_t i = 0; i < moved.size() && i < fresh.size(); ++i)
            if (moved[i] != fresh[i])
                out += "(" + std::to_string(area.x1 + static_cast<int>(i) % width) + "," +
                       std::to_string(area.y1 + static_cast<int>(i) / width) + ") ";
        return out;
    }
};

TEST_P(ListCursorMove, LeavesTheSamePixelsAsAFreshDrawOfTheNewCursor)
{
    Records(10);
    list.Execute(true);
    // Set after the first draw, so that Active has to bring the cursor to this row itself.
    list.SetActiveRow(listkind::RecipeRecords, 0, GetParam().activeRow);
    for (const int function : GetParam().functions)
        ASSERT_TRUE(list.DoListFunction(function)) << function;
    // Picture and cursor are taken before the second Execute, which draws over them.
    const std::vector<int> moved = AreaPixels();
    const int selected = list.GetSelectedRow();
    const int position = list.GetPagePosition();

    list.Execute(true);
    // Pictures of two different cursors would differ anyway, so the comparison needs the same row
    // on the same line.
    ASSERT_EQ(list.GetSelectedRow(), selected);
    ASSERT_EQ(list.GetPagePosition(), position);
    const std::vector<int> fresh = AreaPixels();
    EXPECT_EQ(Differences(moved, fresh), "");
}

// Row 2 as the start sits on the top line of a page of rows 2 to 5. Up then needs a new page for
// row 1, while Down and PageDown go by row 3 to row 7, past the bottom. PageUp from row 9 leaves
// rows 6 to 9 for row 5. An active row 2 is visible on the first page, an active row 7 is not.
INSTANTIATE_TEST_SUITE_P(
    Moves, ListCursorMove,
    testing::Values(CursorMoveCase{"DownInsideThePage", 0, 0, {listfn::Down}},
                    CursorMoveCase{"UpInsideThePage", 0, 0, {listfn::Down, listfn::Down, listfn::Up}},
                    CursorMoveCase{"UpToANewPage", 2, 2, {listfn::Up}},
                    CursorMoveCase{"TwoDownsInsideThePage", 0, 0, {listfn::Down, listfn::Down}},
                    CursorMoveCase{"ALoadedRecordOnThePage", 0, 2, {listfn::Active}},
                    CursorMoveCase{"ALoadedRecordOnANewPage", 0, 7, {listfn::Active}},
                    CursorMoveCase{"PageDownToANewPage", 2, 2, {listfn::Down, listfn::PageDown}},
                    CursorMoveCase{"PageUpToANewPage", 9, 9, {listfn::PageUp}}),
    [](const testing::TestParamInfo<CursorMoveCase>& info) { return info.param.name; });

TEST_F(ListObjectTest, ANamingListOnlyNotesTheRecipeAndKeepsItsCursorAcrossReloads)
{
    std::vector<int16_t> noted;
    list.Hooks().noteRecipeChange = [&noted](int16_t index) { noted.push_back(index); };
    // Stands in for the loading of records: each load allocates six rows again and asks for a
    // cursor on row 0.
    list.Hooks().fill = [this](uint16_t kind, int16_t index) {
        return list.AllocItems(kind, index, 6, 0);
    };
    ASSERT_TRUE(list.InitCursor(listkind::RecipeNaming, 3));
    // Cursors are kept by kind and index, so preparing recipe 3 says nothing about recipe 4.
    EXPECT_FALSE(list.IsCursorMissing(listkind::RecipeNaming, 3));
    EXPECT_TRUE(list.IsCursorMissing(listkind::RecipeNaming, 4));
    ASSERT_EQ(list.SetList(listkind::RecipeNaming, 3), 1);
    EXPECT_EQ(list.GetRowCount(), 6);
    // Accepted but not yet carried out: the hook gets the recipe's index and the function stays
    // pending until Execute runs it.
    EXPECT_TRUE(list.DoListFunction(listfn::Down));
    EXPECT_EQ(noted, std::vector<int16_t>{3});
    EXPECT_EQ(list.GetPendingFunction(), static_cast<uint32_t>(listfn::Down)) << "the recipe object runs it";
    list.Execute(false);
    EXPECT_EQ(list.GetSelectedRow(), 1);
    list.SetMarkedRow(listkind::RecipeNaming, 3, 4);
    list.SaveCursor(3, 2057);
    // The fill hook asks for row 0 again, so row 1 can only come from the saved cursor.
    ASSERT_EQ(list.Load(true), 1);
    EXPECT_EQ(list.GetSelectedRow(), 1) << "the recipe keeps its position";
    EXPECT_EQ(list.GetMarkedRow(), 4) << "2057 keeps the marked row";
    list.SaveCursor(3, 2049);
    ASSERT_EQ(list.Load(true), 1);
    EXPECT_EQ(list.GetMarkedRow(), -1) << "other functions drop it";
}

}  // namespace
