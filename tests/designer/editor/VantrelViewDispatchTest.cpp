/*
 * Checks how the mask view handles commands by id: whether an id belongs to it, whether the
 * command is enabled, whether it carries a check mark, and what running it does. Tables of cases
 * drive the tools, the enabling by document and selection, the actions, and the agreement with the
 * view's own predicates; single tests cover paging, undo, marks and ids the view refuses. Running
 * depends on the enabling, so tests first bring mask mode, selection or document into the state a
 * command needs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeMaskViewHost.h"
#include "designer/app/FrameCommands.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/ToolCommands.h"
#include "support/CaseNames.h"

namespace test {
namespace {

using namespace FrameCommand;

// The current tool is shared by every view of the run; each test starts and ends with select.
class DispatchTest : public ViewFixture {
protected:
    DispatchTest() { CDrawTool::ResetSharedState(); }
    ~DispatchTest() override { CDrawTool::ResetSharedState(); }

    // Clears the selection, then adds count new rectangles at x 10, 130, 250 and so on and selects
    // them together. Objects from an earlier call stay in the document, so after SelectObjects(1)
    // and SelectObjects(3) it holds four, with the last three selected.
    void SelectObjects(int count)
    {
        view.Select(nullptr);
        for (int i = 0; i < count; ++i)
            view.Select(Add(4, 10 + 120 * i, -10), true);
    }
};

struct ToolCase {
    const char* name;
    int id;
    int kind;
    bool mode0;
    bool mode1;
    bool mode2;
};
using test::PrintTo;

class ToolDispatchTest : public DispatchTest, public ::testing::WithParamInterface<ToolCase> {};

// Goes from the id to the tool kind, then through the enabling in each mode, and last runs the
// command in mode 0, where each row is enabled. IsViewCommand has to stay true in modes that
// disable the tool: belonging to the view and being enabled are separate answers.
TEST_P(ToolDispatchTest, EnabledByTheMaskModeAndMakesItsKindCurrentWithTheMark)
{
    const ToolCase& c = GetParam();
    EXPECT_EQ(ToolKindOfCommand(c.id), c.kind);
    const bool enabled[] = {c.mode0, c.mode1, c.mode2};
    for (int mode = 0; mode < 3; ++mode) {
        doc.m_nMaskMode = mode;
        EXPECT_TRUE(view.IsViewCommand(c.id));
        EXPECT_EQ(view.IsCommandEnabled(c.id), enabled[mode]) << "mode " << mode;
    }
    doc.m_nMaskMode = 0;
    // Start from a different kind, or the mark would be set already and the change could not be
    // seen: Select starts from kind 1, the others from 0.
    CDrawTool::SetCurrentKind(c.kind == 0 ? 1 : 0);
    EXPECT_FALSE(view.IsCommandChecked(c.id));
    EXPECT_TRUE(view.OnCommand(c.id));
    EXPECT_EQ(CDrawTool::CurrentKind(), c.kind);
    EXPECT_TRUE(view.IsCommandChecked(c.id));
    // Only the current tool carries the mark.
    for (int other : DrawingToolBarButtons()) {
        if (other != c.id) {
            EXPECT_FALSE(view.IsCommandChecked(other)) << other;
        }
    }
}

// The kinds run from 0 to 23 without a gap. Mode 0 enables them all; mode 1 leaves kinds 0 to 8
// and the function key, 18; mode 2 turns off just 17, 19 and 23. A new tool needs a row here and a
// higher tool count in the routing test at the end.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolDispatchTest,
    ::testing::Values(ToolCase{"Select", ToolSelect, 0, true, true, true},
                      ToolCase{"AreaSelect", ToolAreaSelect, 1, true, true, true},
                      ToolCase{"Text", ToolText, 2, true, true, true}, ToolCase{"Line", ToolLine, 3, true, true, true},
                      ToolCase{"Rectangle", ToolRectangle, 4, true, true, true},
                      ToolCase{"RoundRect", ToolRoundRect, 5, true, true, true},
                      ToolCase{"Ellipse", ToolEllipse, 6, true, true, true},
                      ToolCase{"Polygon", ToolPolygon, 7, true, true, true},
                      ToolCase{"Bitmap", ToolBitmap, 8, true, true, true},
                      ToolCase{"MaskChange", ToolMaskChange, 9, true, false, true},
                      ToolCase{"Button", ToolButton, 10, true, false, true},
                      ToolCase{"Switch", ToolSwitch, 11, true, false, true},
                      ToolCase{"FlagDisplay", ToolFlagDisplay, 12, true, false, true},
                      ToolCase{"ValueDisplay", ToolValueDisplay, 13, true, false, true},
                      ToolCase{"ValueEntry", ToolValueEntry, 14, true, false, true},
                      ToolCase{"Bargraph", ToolBargraph, 15, true, false, true},
                      ToolCase{"CurveDiagram", ToolCurveDiagram, 16, true, false, true},
                      ToolCase{"Recipe", ToolRecipe, 17, true, false, false},
                      ToolCase{"FunctionKey", ToolFunctionKey, 18, true, true, true},
                      ToolCase{"ErrorWindow", ToolErrorWindow, 19, true, false, false},
                      ToolCase{"TextDisplay", ToolTextDisplay, 20, true, false, true},
                      ToolCase{"TimeDate", ToolTimeDate, 21, true, false, true},
                      ToolCase{"HelpButton", ToolHelpButton, 22, true, false, true},
                      ToolCase{"HelpWindow", ToolHelpWindow, 23, true, false, false}),
    test::CaseName);

TEST_F(DispatchTest, ADisabledToolCommandLeavesTheCurrentKind)
{
    doc.m_nMaskMode = 1;
    CDrawTool::SetCurrentKind(3);
    EXPECT_FALSE(view.OnCommand(ToolButton));
    EXPECT_EQ(CDrawTool::CurrentKind(), 3);
}

TEST_F(DispatchTest, IdsThatAreNoToolCommandHaveNoKind)
{
    // -1 is the answer for an id without a tool, also for real commands such as Grid and EditCopy.
    // It cannot be 0, which is the select tool.
    for (int id : {0, -1, 32771, Grid, EditCopy})
        EXPECT_EQ(ToolKindOfCommand(id), -1) << id;
    EXPECT_FALSE(IsToolEnabled(-1, 0));
    EXPECT_FALSE(IsToolEnabled(24, 0));
}

struct SelectionRuleCase {
    const char* name;
    int id;
    // The three flags belong to states passed in this order within one test: an empty document,
    // two objects with none selected, then the first one selected.
    bool withoutObjects;
    bool objectsNoneSelected;
    bool oneSelected;
};

class DispatchSelectionRuleTest : public DispatchTest, public ::testing::WithParamInterface<SelectionRuleCase> {};

TEST_P(DispatchSelectionRuleTest, FollowsTheObjectsAndTheSelection)
{
    const SelectionRuleCase& c = GetParam();
    EXPECT_EQ(view.IsCommandEnabled(c.id), c.withoutObjects);
    Add(4);
    Add(6, 200, -200);
    EXPECT_EQ(view.IsCommandEnabled(c.id), c.objectsNoneSelected);
    view.Select(doc.Objects().front().get());
    EXPECT_EQ(view.IsCommandEnabled(c.id), c.oneSelected);
}

// Select All asks for objects; Select None, Delete, Copy and Cut ask for a selection. Undo turns
// on with the objects because adding them leaves undo entries, not because they exist. The rows
// from InsertObject on are enabled even in an empty document.
INSTANTIATE_TEST_SUITE_P(Edit, DispatchSelectionRuleTest,
                         ::testing::Values(SelectionRuleCase{"SelectAll", SelectAll, false, true, true},
                                           SelectionRuleCase{"SelectNone", SelectNone, false, false, true},
                                           SelectionRuleCase{"Delete", EditClear, false, false, true},
                                           SelectionRuleCase{"Copy", EditCopy, false, false, true},
                                           SelectionRuleCase{"Cut", EditCut, false, false, true},
                                           SelectionRuleCase{"Undo", EditUndo, false, true, true},
                                           SelectionRuleCase{"InsertObject", InsertObject, true, true, true},
                                           SelectionRuleCase{"Cancel", CancelTool, true, true, true},
                                           SelectionRuleCase{"Grid", Grid, true, true, true},
                                           SelectionRuleCase{"Snap", SnapToGrid, true, true, true},
                                           SelectionRuleCase{"DisplayOption", DisplayOption, true, true, true},
                                           SelectionRuleCase{"Print", Print, true, true, true},
                                           SelectionRuleCase{"PrintDirect", PrintDirect, true, true, true},
                                           SelectionRuleCase{"PrintPreview", PrintPreview, true, true, true}),
                         test::CaseName);

// Each command reaches its action in the view: two rectangles, 100 x 50 at x 10 and 130,
// both selected, unless the case says otherwise.
struct RunCase {
    const char* name;
    int id;
    std::function<void(CVantrelView&, CVantrelDoc&, FakeMaskViewHost&)> check;
};

class DispatchRunTest : public DispatchTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(DispatchRunTest, TheCommandRunsItsActionInTheView)
{
    SelectObjects(2);
    ASSERT_EQ(view.Selection().size(), 2u);
    EXPECT_TRUE(view.OnCommand(GetParam().id));
    GetParam().check(view, doc, host);
}

INSTANTIATE_TEST_SUITE_P(
    Run, DispatchRunTest,
    ::testing::Values(
        RunCase{"AlignLeft", AlignLeft,
                [](CVantrelView&, CVantrelDoc& doc, FakeMaskViewHost&) {
                    EXPECT_EQ(doc.Objects()[1]->m_rect.left, 10);
                }},
        RunCase{"AlignRight", AlignRight,
                [](CVantrelView&, CVantrelDoc& doc, FakeMaskViewHost&) {
                    // The second rectangle ends at 130 + 100 = 230, and the first moves its right
                    // edge from 110 to there.
                    EXPECT_EQ(doc.Objects()[0]->m_rect.right, 230);
                }},
        RunCase{"SelectNone", SelectNone,
                [](CVantrelView& view, CVantrelDoc&, FakeMaskViewHost&) { EXPECT_TRUE(view.Selection().empty()); }},
        RunCase{"Delete", EditClear,
                [](CVantrelView& view, CVantrelDoc& doc, FakeMaskViewHost&) {
                    EXPECT_TRUE(doc.Objects().empty());
                    EXPECT_TRUE(view.Selection().empty());
                }},
        RunCase{"Copy", EditCopy,
                [](CVantrelView&, CVantrelDoc& doc, FakeMaskViewHost& host) {
                    EXPECT_FALSE(host.clipboard.empty());
                    EXPECT_EQ(doc.Objects().size(), 2u);
                }},
        RunCase{"Group", Group,
                [](CVantrelView&, CVantrelDoc& doc, FakeMaskViewHost&) {
                    // Equal ids alone would also hold for two ungrouped objects, so the first has
                    // to differ from kNoGroup.
                    EXPECT_NE(doc.Objects()[0]->m_nGroupId, CDrawObj::kNoGroup);
                    EXPECT_EQ(doc.Objects()[0]->m_nGroupId, doc.Objects()[1]->m_nGroupId);
                }},
        RunCase{"Cancel", CancelTool,
                [](CVantrelView&, CVantrelDoc&, FakeMaskViewHost&) { EXPECT_EQ(CDrawTool::CurrentKind(), 0); }}),
    test::CaseName);

TEST_F(DispatchTest, SelectAllAndPagingRunInTheView)
{
    Add(4);
    Add(4, 200, -200);
    EXPECT_TRUE(view.OnCommand(SelectAll));
    EXPECT_EQ(view.Selection().size(), 2u);

    doc.SetMaskSize(640, 480, 2);
    view.SetMaskScrollSizes(640, 480, false);
    // With 200 visible of a mask 480 high there is more to see below, which enables NextPage. One
    // page down puts the scroll position at 240; going back returns it to 0, where PreviousPage
    // was disabled.
    host.clientHeight = 200;
    EXPECT_FALSE(view.IsCommandEnabled(PreviousPage)) << "at the top";
    ASSERT_TRUE(view.IsCommandEnabled(NextPage));
    EXPECT_TRUE(view.OnCommand(NextPage));
    EXPECT_EQ(host.scroll.y, 240);
    EXPECT_TRUE(view.OnCommand(PreviousPage));
    EXPECT_EQ(host.scroll.y, 0);
}

TEST_F(DispatchTest, UndoIsEnabledWhileTheDocumentHasAnEntry)
{
    EXPECT_FALSE(view.IsCommandEnabled(EditUndo));
    Add(4);
    EXPECT_TRUE(view.IsCommandEnabled(EditUndo)) << "the addition is an undo entry";
    // Discards the entries without undoing them, so the object stays. That separates two possible
    // rules: Undo has to follow the undo entries, not the presence of objects.
    while (doc.CanUndo())
        doc.RemoveUndoEntry(true);
    EXPECT_FALSE(view.IsCommandEnabled(EditUndo)) << "objects without entries";
}

struct PredicateCase {
    const char* name;
    int id;
    bool (CVantrelView::*predicate)() const;
};

class DispatchPredicateTest : public DispatchTest, public ::testing::WithParamInterface<PredicateCase> {};

// The editing commands take their enabling from the view's rules over the selection and
// the clipboard, whatever the selection: none, one, several, a group and one more.
TEST_P(DispatchPredicateTest, EnablingIsTheViewsRule)
{
    const PredicateCase& c = GetParam();
    const auto check = [&](const char* what) {
        // Both sides are asked anew at each step, so neither can rest on an earlier state. The
        // operator .* binds weaker than a call, hence the parentheses around view.*c.predicate.
        EXPECT_EQ(view.IsCommandEnabled(c.id), (view.*c.predicate)()) << what;
    };
    check("nothing selected");
    SelectObjects(1);
    check("one");
    SelectObjects(3);
    check("three");
    // Objects 0 and 1 come from different SelectObjects calls; equal ids make them a group.
    // Selecting object 0 then stands for the whole group, and object 2 joins it as a second unit.
    doc.Objects()[0]->m_nGroupId = 7;
    doc.Objects()[1]->m_nGroupId = 7;
    view.Select(nullptr);
    view.Select(doc.Objects()[0].get());
    check("one group");
    view.Select(doc.Objects()[2].get(), true);
    check("a group and one more");
    host.clipboardVersion = 300;
    check("objects on the clipboard");
}

// These rows tie each id to its predicate, not to a fixed value. For arranging, aligning, sizing,
// grouping and properties the expected values themselves are set by EnablingTest in
// VantrelViewCommandsTest.cpp.
INSTANTIATE_TEST_SUITE_P(
    Edit, DispatchPredicateTest,
    ::testing::Values(PredicateCase{"Paste", EditPaste, &CVantrelView::CanPaste},
                      PredicateCase{"ToFront", ToFront, &CVantrelView::CanArrange},
                      PredicateCase{"ToBack", ToBack, &CVantrelView::CanArrange},
                      PredicateCase{"OneForward", OneForward, &CVantrelView::CanArrange},
                      PredicateCase{"OneBackward", OneBackward, &CVantrelView::CanArrange},
                      PredicateCase{"AlignLeft", AlignLeft, &CVantrelView::CanAlign},
                      PredicateCase{"AlignRight", AlignRight, &CVantrelView::CanAlign},
                      PredicateCase{"AlignTop", AlignTop, &CVantrelView::CanAlign},
                      PredicateCase{"AlignBottom", AlignBottom, &CVantrelView::CanAlign},
                      PredicateCase{"SameWidth", SameWidth, &CVantrelView::CanMakeSameSize},
                      PredicateCase{"SameHeight", SameHeight, &CVantrelView::CanMakeSameSize},
                      PredicateCase{"Group", Group, &CVantrelView::CanGroup},
                      PredicateCase{"Ungroup", Ungroup, &CVantrelView::CanUngroup},
                      PredicateCase{"Properties", Properties, &CVantrelView::CanEditProperties},
                      PredicateCase{"PreviousPage", PreviousPage, &CVantrelView::CanPreviousPage},
                      PredicateCase{"NextPage", NextPage, &CVantrelView::CanNextPage}),
    test::CaseName);

TEST_F(DispatchTest, GridSnapAndDisplayOptionCarryTheMarkOfTheirSetting)
{
    EXPECT_FALSE(view.IsCommandChecked(Grid));
    EXPECT_FALSE(view.IsCommandChecked(SnapToGrid));
    EXPECT_FALSE(view.IsCommandChecked(DisplayOption));
    MaskViewSettings marked;
    // The grid mark follows the lowest bit of gridFlags: 3 has it and is marked, 2 lacks it and is
    // not, though the other bit is still set.
    marked.gridFlags = 3;
    marked.snapToGrid = true;
    marked.displayOption = true;
    UseSettings(marked);
    EXPECT_TRUE(view.IsCommandChecked(Grid));
    EXPECT_TRUE(view.IsCommandChecked(SnapToGrid));
    EXPECT_TRUE(view.IsCommandChecked(DisplayOption));
    marked.gridFlags = 2;  // drawn over the objects, but not shown
    UseSettings(marked);
    EXPECT_FALSE(view.IsCommandChecked(Grid));
    EXPECT_FALSE(view.IsCommandChecked(EditCopy)) << "a command without a mark";
}

TEST_F(DispatchTest, ThePrintCommandsAreTheViewsButItsWindowRunsThem)
{
    for (int id : {Print, PrintDirect, PrintPreview}) {
        EXPECT_TRUE(view.IsViewCommand(id)) << id;
        EXPECT_TRUE(view.IsCommandEnabled(id)) << id;
        // False does not mean disabled here: the command is enabled, but the view leaves the
        // printing to its window. The result alone does not tell a caller why nothing ran.
        EXPECT_FALSE(view.OnCommand(id)) << id;
    }
}

TEST_F(DispatchTest, ADisabledCommandDoesNotRun)
{
    // OnCommand applies the enabling itself, so a caller that skips IsCommandEnabled still gets
    // false.
    EXPECT_FALSE(view.OnCommand(EditClear)) << "nothing selected";
    EXPECT_FALSE(view.OnCommand(SelectAll)) << "no objects";
}

TEST_F(DispatchTest, CommandsOfTheFrameAreNotTheViews)
{
    for (int id : {ProjectSave, WindowCascade, EditorSettingsButton, Compile, 0, 12345}) {
        EXPECT_FALSE(view.IsViewCommand(id)) << id;
        EXPECT_FALSE(view.IsCommandEnabled(id)) << id;
        EXPECT_FALSE(view.IsCommandChecked(id)) << id;
        EXPECT_FALSE(view.OnCommand(id)) << id;
    }
}

TEST_F(DispatchTest, TheFrameRoutesExactlyTheViewsCommandsToIt)
{
    int routed = 0;
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        const bool frameRoutes = command.handler == CommandHandler::MaskView;
        // Compared both ways: an id the table sends elsewhere must be refused by the view, and one
        // sent to the view must be known to it.
        EXPECT_EQ(view.IsViewCommand(command.id), frameRoutes) << command.id;
        routed += frameRoutes ? 1 : 0;
    }
    // Print 3, tools 24, the editing, arranging and display commands 23, pages 2, insert, cancel.
    EXPECT_EQ(routed, 3 + 24 + 23 + 2 + 2);
}

}  // namespace
}  // namespace test
