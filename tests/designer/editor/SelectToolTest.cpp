/*
 * Plays presses, moves and releases through a view to the select tool and checks the objects, the
 * selection, the undo list and what the fake host was told. Client y counts down the screen from 0
 * and mask y goes down into the negative, so a press at (150, 120) lies at mask (150, -120).
 * Expected rectangles are left, top, right, bottom, and objects are held within x 0 to 640 and y 0
 * to -480. What happens between a press and its release is one gesture, which leaves one undo
 * entry for each object it changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/editor/SelectTool.h"
#include "designer/editor/UndoEntry.h"
#include "ToolFixture.h"
#include "support/CaseNames.h"

namespace test {
namespace {

class SelectToolTest : public ToolFixture {};

// ---- Moving ----

struct EdgeCase {
    const char* name;
    ClientPoint to;  // the drag starts at (150, 150)
    int dx;          // how far both objects move
    int dy;
};
using test::PrintTo;

class MoveAgainstEdgeTest : public ToolFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(MoveAgainstEdgeTest, TheFarthestObjectStopsTheWholeSelectionAtTheEdge)
{
    const EdgeCase& c = GetParam();
    // near has the least room to the left (100); far has the least to the right (640 - 600 = 40),
    // upward (20) and downward (480 - 400 = 80). Which object sets the limit therefore depends on
    // the direction.
    CDrawObj* near = AddAt(4, {100, -100, 200, -200});
    CDrawObj* far = AddAt(4, {500, -20, 600, -400});
    // The press at (150, 150) falls inside near, which is already selected, so the drag takes far
    // along with it.
    view.Select(far);
    view.Select(near, true);
    Drag({150, 150}, c.to);
    EXPECT_EQ(near->m_rect, (MaskRect{100 + c.dx, -100 + c.dy, 200 + c.dx, -200 + c.dy}));
    EXPECT_EQ(far->m_rect, (MaskRect{500 + c.dx, -20 + c.dy, 600 + c.dx, -400 + c.dy}));
}

// Right asks for 100 and gets the 40 that far has left; Left asks for -150 and gets near's -100.
// Up asks for 50 and gets 20, Down asks for -150 and gets -80. Inside meets no edge, and its mouse
// y falling from 150 to 140 becomes +10 in the mask.
INSTANTIATE_TEST_SUITE_P(Edges, MoveAgainstEdgeTest,
                         ::testing::Values(EdgeCase{"Right", {250, 150}, 40, 0}, EdgeCase{"Left", {0, 150}, -100, 0},
                                           EdgeCase{"Up", {150, 100}, 0, 20}, EdgeCase{"Down", {150, 300}, 0, -80},
                                           EdgeCase{"Inside", {160, 140}, 10, 10}),
                         test::CaseName);

TEST_F(SelectToolTest, AnObjectFarOutsideTheMaskIsClampedAtOnce)
{
    // Coordinates near the end of the int range, as a damaged file may hold them.
    CDrawObj* outside = AddAt(4, {-2000000000, -10, -1999999900, -60});
    CDrawObj* inside = AddAt(4, {100, -100, 200, -200});
    view.Select(outside);
    // Shift on the unselected object adds it to the selection, so both take part in the move.
    Press({150, 150}, Qt::ShiftModifier);
    MoveMouse({155, 150}, Qt::ShiftModifier);
    Release({155, 150}, Qt::ShiftModifier);
    // The far object pushes the move up to where the inside one meets the right edge.
    EXPECT_EQ(inside->m_rect, (MaskRect{540, -100, 640, -200}));
    // Bringing this object in would need a shift near 2000000000, but the inside one has room for
    // only 640 - 200 = 440, and both must move by the same amount. The mouse itself asked for just
    // 5.
    EXPECT_EQ(outside->m_rect.left, -2000000000 + 440);
}

struct SnapMoveCase {
    const char* name;
    int mouseX;  // the drag starts at x 30; the object's left edge is at 5
    int left;
};

class SnappedMoveTest : public ToolFixture, public ::testing::WithParamInterface<SnapMoveCase> {};

TEST_P(SnappedMoveTest, TheLeftEdgeJumpsFromGridLineToGridLine)
{
    SnapTo(10);
    CDrawObj* object = AddAt(4, {5, -20, 55, -60});
    Press({30, 40});
    // One unit per event, so no single move is as long as the 5 units to the first grid line and
    // the distance has to add up.
    for (int x = 31; x <= GetParam().mouseX; ++x)
        MoveMouse({x, 40});
    EXPECT_EQ(object->m_rect.left, GetParam().left);
    EXPECT_EQ(object->m_rect.top, -20);
}

// The left edge is 5 plus the mouse distance, taken down to a grid line: 5 + 5 = 10 gives 10, 5 +
// 14 = 19 still gives 10, and 5 + 15 = 20 gives 20. At distances 3 and 4 the sum is 8 or 9, no
// line has been reached, and the object stays at 5 instead of falling back to 0.
INSTANTIATE_TEST_SUITE_P(Steps, SnappedMoveTest,
                         ::testing::Values(SnapMoveCase{"ThreeRight", 33, 5}, SnapMoveCase{"FourRight", 34, 5},
                                           SnapMoveCase{"FiveRight", 35, 10}, SnapMoveCase{"FourteenRight", 44, 10},
                                           SnapMoveCase{"FifteenRight", 45, 20}),
                         test::CaseName);

TEST_F(SelectToolTest, ASnappedMoveCollectsTheMouseDistanceUntilTheNextLine)
{
    SnapTo(10);
    CDrawObj* object = AddAt(4, {5, -20, 55, -60});
    Press({30, 40});
    MoveMouse({33, 40});
    EXPECT_EQ(object->m_rect.left, 5);
    // 5 from the press, though only 2 from the last move.
    MoveMouse({35, 40});
    EXPECT_EQ(object->m_rect.left, 10);
}

TEST_F(SelectToolTest, AltAndCtrlTogetherMoveFreelyDespiteSnapping)
{
    SnapTo(10);
    CDrawObj* object = AddAt(4, {5, -20, 55, -60});
    const Qt::KeyboardModifiers both = Qt::AltModifier | Qt::ControlModifier;
    Press({30, 40});
    MoveMouse({33, 40}, both);
    // 5 + 3 = 8, off the grid. With snapping in force the same distance leaves the edge at 5, as
    // the test above shows.
    EXPECT_EQ(object->m_rect.left, 8);
}

TEST_F(SelectToolTest, CtrlOnAnUnselectedObjectSelectsItAndTheDragLeavesACopyBehind)
{
    CDrawObj* original = AddAt(4, {100, -100, 200, -150});
    const size_t entries = doc.UndoCount();
    Press({150, 120}, Qt::ControlModifier);
    MoveMouse({200, 120}, Qt::ControlModifier);
    Release({200, 120}, Qt::ControlModifier);
    ASSERT_EQ(doc.Objects().size(), 2u);
    // The original is the one that moves, by 200 - 150 = 50, and stays selected; the copy takes
    // over the old place.
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{original}));
    EXPECT_EQ(original->m_rect, (MaskRect{150, -100, 250, -150}));
    // The test does not rely on the order of the two in the document: the copy is whichever is not
    // the original.
    const CDrawObj* copy = doc.Objects()[0].get() == original ? doc.Objects()[1].get() : doc.Objects()[0].get();
    EXPECT_EQ(copy->m_rect, (MaskRect{100, -100, 200, -150}));
    // The copy's addition and the original's move.
    EXPECT_EQ(doc.UndoCount(), entries + 2);
}

TEST_F(SelectToolTest, AMoveRecordsOneUndoEntryPerObjectHoweverManySteps)
{
    CDrawObj* a = AddAt(4, {100, -100, 200, -150});
    CDrawObj* b = AddAt(4, {300, -100, 400, -150});
    view.Select(a);
    view.Select(b, true);
    const size_t entries = doc.UndoCount();
    Press({150, 120});
    // These are 29 moves, from 151 to 179. Two objects must still give two entries in all.
    for (int x = 151; x < 180; ++x)
        MoveMouse({x, 125});
    Release({179, 125});
    EXPECT_EQ(doc.UndoCount(), entries + 2);
    EXPECT_EQ(a->m_nEditState, 0);
    // Each object has its own entry, so it takes two undos to put both back.
    doc.OnEditUndo();
    doc.OnEditUndo();
    EXPECT_EQ(a->m_rect, (MaskRect{100, -100, 200, -150}));
    EXPECT_EQ(b->m_rect, (MaskRect{300, -100, 400, -150}));
}

TEST_F(SelectToolTest, TheOtherViewsRepaintAfterAMove)
{
    // Declared before the view that uses it, so it is destroyed after that view.
    FakeMaskViewHost otherHost;
    CVantrelView other{doc, otherHost, &group};
    other.OverrideSettings(settings);
    other.OnInitialUpdate();
    otherHost.invalidatedAll = 0;
    AddAt(4, {100, -100, 200, -150});
    // Adding the object may count as a repaint too; from here on the count belongs to the drag
    // alone.
    otherHost.invalidatedAll = 0;
    Drag({150, 120}, {170, 120});
    EXPECT_EQ(otherHost.invalidatedAll, 1);
}

// ---- Resizing ----

TEST_F(SelectToolTest, AHandleFollowsTheMouseToTheNearestGridPoint)
{
    SnapTo(10);
    CDrawObj* object = AddAt(4, {100, -100, 200, -150});
    view.Select(object);
    // Handle 5, the lower right corner.
    Press({197, 147});
    // The mouse point itself is rounded, 223 to 220 and 176 to 180. The 3 units between the press
    // at 197 and the corner at 200 are not carried along, for 226 would have gone to 230.
    MoveMouse({223, 176});
    Release({223, 176});
    EXPECT_EQ(object->m_rect, (MaskRect{100, -100, 220, -180}));
}

TEST_F(SelectToolTest, ABottomHandleDraggedNearTheTopKeepsOneGridOfHeight)
{
    SnapTo(10);
    CDrawObj* object = AddAt(4, {100, -100, 200, -200});
    view.Select(object);
    // Handle 6, the middle of the lower edge, to within 5 of the top.
    Press({150, 197});
    // 104 rounds to 100, which is the top itself and would leave no height, so the edge stops one
    // grid of 10 below it, at -110.
    MoveMouse({150, 104});
    Release({150, 104});
    EXPECT_EQ(object->m_rect, (MaskRect{100, -100, 200, -110}));
}

TEST_F(SelectToolTest, AResizeRecordsOneUndoEntryEvenWhenItsFirstStepSnapsBack)
{
    SnapTo(10);
    CDrawObj* object = AddAt(4, {100, -100, 200, -150});
    view.Select(object);
    const size_t entries = doc.UndoCount();
    // Handle 1 on a grid point: the first step snaps back onto it.
    Press({100, 100});
    // 102 rounds back to 100, so the rectangle is the same after this step. The later steps must
    // still share one entry that holds the rectangle from before the drag, or the undo below could
    // not restore it.
    MoveMouse({102, 100});
    MoveMouse({130, 100});
    MoveMouse({140, 100});
    Release({140, 100});
    EXPECT_EQ(object->m_rect.left, 140);
    EXPECT_EQ(doc.UndoCount(), entries + 1);
    doc.OnEditUndo();
    EXPECT_EQ(object->m_rect, (MaskRect{100, -100, 200, -150}));
}

TEST_F(SelectToolTest, AResizedHandleStaysInsideTheMask)
{
    CDrawObj* object = AddAt(4, {100, -100, 200, -150});
    view.Select(object);
    Press({197, 147});
    // Far outside in both directions: x is cut to 640 and y to -480.
    MoveMouse({900, 700});
    Release({900, 700});
    EXPECT_EQ(object->m_rect, (MaskRect{100, -100, 640, -480}));
}

TEST_F(SelectToolTest, HoveringOverAHandleShowsItsCursor)
{
    CDrawObj* object = AddAt(4, {100, -100, 200, -150});
    view.Select(object);
    // 3 units off the corner at (200, 150) still counts as being on handle 5.
    Hover({197, 147});
    EXPECT_EQ(host.cursor, object->GetHandleCursor(5));
    Hover({150, 120});
    EXPECT_EQ(host.cursor, Qt::ArrowCursor);
}

// ---- Rubber band ----

TEST_F(SelectToolTest, TheRubberBandSelectsTheObjectsWhollyInsideIt)
{
    CDrawObj* inside = AddAt(4, {100, -100, 150, -150});
    // Overlaps the band from x 180 to 200 but runs on to 300: touching the band is not enough.
    CDrawObj* across = AddAt(4, {180, -100, 300, -150});
    Press({90, 90});
    MoveMouse({200, 200});
    EXPECT_EQ(host.focusRect, (ClientRect{90, 90, 200, 200}));
    Release({200, 200});
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{inside}));
    EXPECT_EQ(host.focusRect, ClientRect{});
    EXPECT_FALSE(view.IsSelected(*across));
}

TEST_F(SelectToolTest, ARubberBandWithShiftAddsToTheSelection)
{
    CDrawObj* kept = AddAt(4, {400, -100, 450, -150});
    CDrawObj* inside = AddAt(4, {100, -100, 150, -150});
    view.Select(kept);
    Drag({90, 90}, {200, 200}, Qt::ShiftModifier);
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{kept, inside}));
}

TEST_F(SelectToolTest, AreaSelectStartsABandEvenOnAnObjectAndIsUsedOnce)
{
    CDrawObj* object = AddAt(4, {100, -100, 150, -150});
    UseTool(1);
    // With tool 1 the press at (120, 120) starts a band although it hits the object. The band back
    // to (90, 90) covers only a corner of it, so nothing is selected and nothing moves.
    Drag({120, 120}, {90, 90});
    EXPECT_EQ(object->m_rect, (MaskRect{100, -100, 150, -150}));
    EXPECT_TRUE(view.Selection().empty());
    EXPECT_EQ(CurrentKind(), 0);
    // The first band put the tool back to 0, so it has to be chosen again.
    UseTool(1);
    Drag({90, 90}, {160, 160});
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{object}));
}

TEST_F(SelectToolTest, AClickOnEmptyGroundEmptiesTheSelection)
{
    CDrawObj* object = AddAt(4, {100, -100, 150, -150});
    view.Select(object);
    Press({400, 400});
    Release({400, 400});
    EXPECT_TRUE(view.Selection().empty());
}

TEST_F(SelectToolTest, ShiftClickOnASelectedObjectDeselectsIt)
{
    CDrawObj* a = AddAt(4, {100, -100, 150, -150});
    CDrawObj* b = AddAt(4, {300, -100, 350, -150});
    view.Select(a);
    view.Select(b, true);
    // Shift takes a selected object out of the selection, whereas on an unselected one it adds, as
    // in the clamping test.
    Press({120, 120}, Qt::ShiftModifier);
    Release({120, 120}, Qt::ShiftModifier);
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{b}));
}

// ---- Double click and properties ----

TEST_F(SelectToolTest, ADoubleClickOpensTheOneSelectedObject)
{
    CDrawObj* object = AddAt(10, {100, -100, 150, -150});
    // The click selects the object; the double click then opens what is selected.
    Press({120, 120});
    Release({120, 120});
    view.OnLButtonDblClk(kNoKeys, {120, 120});
    EXPECT_EQ(host.opened, (std::vector<CDrawObj*>{object}));
}

TEST_F(SelectToolTest, ADoubleClickWithShiftOpensNothing)
{
    CDrawObj* object = AddAt(10, {100, -100, 150, -150});
    view.Select(object);
    view.OnLButtonDblClk(Qt::ShiftModifier, {120, 120});
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(SelectToolTest, ADoubleClickInAMultipleSelectionOpensTheObjectUnderThePoint)
{
    CDrawObj* a = AddAt(10, {100, -100, 150, -150});
    CDrawObj* b = AddAt(10, {300, -100, 350, -150});
    view.Select(a);
    view.Select(b, true);
    // The point hits b. The selection shrinks to b before it opens, and as b was given no group,
    // no list appears.
    view.OnLButtonDblClk(kNoKeys, {320, 120});
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{b}));
    EXPECT_EQ(host.opened, (std::vector<CDrawObj*>{b}));
    EXPECT_EQ(host.groupLists, 0);
}

TEST_F(SelectToolTest, ADoubleClickOnAGroupInAMultipleSelectionOpensTheGroupList)
{
    CDrawObj* a = AddAt(10, {100, -100, 150, -150});
    CDrawObj* b = AddAt(10, {300, -100, 350, -150});
    CDrawObj* c = AddAt(10, {100, -300, 150, -350});
    a->m_nGroupId = 1;
    b->m_nGroupId = 1;
    view.Select(a);
    view.Select(c, true);
    // The point hits b, which is not selected but shares group 1 with a. The selection becomes the
    // whole group, so c drops out, and the list opens in place of a single object.
    view.OnLButtonDblClk(kNoKeys, {320, 120});
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{a, b}));
    EXPECT_EQ(host.groupLists, 1);
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(SelectToolTest, ThePropertiesOfTheToolOpenOnlyASingleSelection)
{
    CDrawObj* a = AddAt(10, {100, -100, 150, -150});
    CDrawObj* b = AddAt(10, {300, -100, 350, -150});
    view.Select(a);
    view.Select(b, true);
    TheSelectTool().OnEditProperties(view);
    EXPECT_TRUE(host.opened.empty());
    // Without the second argument Select replaces the selection, which leaves b alone.
    view.Select(b);
    TheSelectTool().OnEditProperties(view);
    EXPECT_EQ(host.opened, (std::vector<CDrawObj*>{b}));
}

}  // namespace
}  // namespace test
