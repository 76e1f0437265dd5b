/*
 * Draws objects through simulated mouse input and checks which are kept, what the undo list holds
 * and which tool is current afterwards. The press makes the object, the moves pull its handle 1,
 * and the release either keeps it with a single undo entry or takes it out again. When the
 * document refuses the object, because a second error window is drawn or the mask is full, the
 * press makes nothing. The release must then leave the existing objects and the undo list alone
 * and still give up the mouse capture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/editor/ShapeTool.h"
#include "designer/editor/UndoEntry.h"
#include "ToolFixture.h"
#include "support/CaseNames.h"

namespace test {
namespace {

class ShapeToolTest : public ToolFixture {};

struct DragCase {
    const char* name;
    int kind;
    int dx;
    int dy;
    bool kept;
};
using test::PrintTo;

class ShapeDragTest : public ToolFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ShapeDragTest, ADragKeepsTheNewObjectOnlyWhenLongEnoughForItsKind)
{
    const DragCase& c = GetParam();
    UseTool(c.kind);
    const ClientPoint from{200, 200};
    const ClientPoint to{200 + c.dx, 200 + c.dy};
    Press(from);
    MoveMouse(to);
    Release(to);
    // A drag that is too short takes the object out together with its undo entry, as if nothing
    // had been drawn, and tool 0 becomes current.
    if (!c.kept) {
        EXPECT_TRUE(doc.Objects().empty());
        EXPECT_FALSE(doc.CanUndo());
        EXPECT_TRUE(view.Selection().empty());
        EXPECT_EQ(CurrentKind(), 0);
        return;
    }
    ASSERT_EQ(doc.Objects().size(), 1u);
    const CDrawObj& object = *doc.Objects().front();
    EXPECT_EQ(object.m_nKind, c.kind);
    // The press point stays as the lower right corner; handle 1 followed the mouse.
    EXPECT_EQ(object.m_rect, (MaskRect{to.x, -to.y, from.x, -from.y}));
    EXPECT_EQ(object.m_nEditState, 0);
    ASSERT_EQ(doc.UndoCount(), 1u);
    EXPECT_EQ(doc.NewestUndoEntry()->m_nAction, CUndoEntry::kAdded);
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{doc.Objects().front().get()}));
}

// A rectangle of 10 by 1 is kept and one of 8 by 8 is not, so area does not decide. 30 by 0 is
// refused for a rectangle, which would have no height, yet is enough for a line. Distances up and
// left count as well as those down and right.
INSTANTIATE_TEST_SUITE_P(
    Drags, ShapeDragTest,
    ::testing::Values(DragCase{"RectangleClick", 4, 0, 0, false}, DragCase{"LineClick", 3, 0, 0, false},
                      DragCase{"RectangleThirtyAcross", 4, 30, 0, false}, DragCase{"LineThirtyAcross", 3, 30, 0, true},
                      DragCase{"LineThirtyDown", 3, 0, 30, true}, DragCase{"RectangleEightByEight", 4, 8, 8, false},
                      DragCase{"TextEightByEight", 2, 8, 8, false}, DragCase{"ButtonEightByEight", 10, 8, 8, false},
                      DragCase{"EllipseEightByEight", 6, 8, 8, false}, DragCase{"LineEightByEight", 3, 8, 8, true},
                      DragCase{"RectangleTenByOne", 4, 10, 1, true}, DragCase{"RectangleUpAndLeft", 4, -30, -20, true},
                      DragCase{"BargraphThirtyByTwenty", 15, 30, 20, true}),
    test::CaseName);

TEST_F(ShapeToolTest, AnEightByEightDragLeavesNothingForEveryKindButTheLine)
{
    // Kind 7 is left out as well as the line, and so are 0 and 1, which draw no object. Each drag
    // must clear away its own object, or the check would fail for the kinds after it too.
    for (int kind : {2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}) {
        UseTool(kind);
        Drag({300, 300}, {308, 308});
        EXPECT_TRUE(doc.Objects().empty()) << "kind " << kind;
    }
    UseTool(3);
    Drag({300, 300}, {308, 308});
    EXPECT_EQ(doc.Objects().size(), 1u);
}

TEST_F(ShapeToolTest, AClickLeavesNoShapeButSelectsWhatLiesUnderThePointAndReturnsToSelect)
{
    CDrawObj* below = AddAt(4, {100, -100, 200, -150});
    const size_t entries = doc.UndoCount();
    UseTool(4);
    Press({150, 120});
    // A click is a drag of no length, so the new rectangle goes and the release selects what lies
    // at (150, 120) instead. The tool falls back to 0 here, although tool 4 stays current after a
    // drawing that is kept.
    Release({150, 120});
    ASSERT_EQ(doc.Objects().size(), 1u);
    EXPECT_EQ(doc.Objects().front().get(), below);
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{below}));
    EXPECT_EQ(doc.UndoCount(), entries);
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_FALSE(host.capture);
}

struct KindAfterCase {
    const char* name;
    int kind;
    int after;
};

class KindAfterDrawingTest : public ToolFixture, public ::testing::WithParamInterface<KindAfterCase> {};

TEST_P(KindAfterDrawingTest, ToolsUsedOnceGiveWayToSelect)
{
    UseTool(GetParam().kind);
    Drag({100, 100}, {200, 160});
    EXPECT_EQ(CurrentKind(), GetParam().after);
}

// Kinds 19, 23 and 1 serve once; the other three stay current. The drag of 100 by 60 has to be
// long enough to keep the object, since a drag that is too short returns to 0 whatever the kind.
INSTANTIATE_TEST_SUITE_P(Kinds, KindAfterDrawingTest,
                         ::testing::Values(KindAfterCase{"ErrorWindow", 19, 0}, KindAfterCase{"HelpWindow", 23, 0},
                                           KindAfterCase{"AreaSelect", 1, 0}, KindAfterCase{"Button", 10, 10},
                                           KindAfterCase{"Rectangle", 4, 4}, KindAfterCase{"Line", 3, 3}),
                         test::CaseName);

TEST_F(ShapeToolTest, SeveralButtonsCanBeDrawnInARow)
{
    // Chosen once for both drags: a kept button must not change the tool.
    UseTool(10);
    Drag({10, 10}, {60, 40});
    Drag({100, 10}, {160, 40});
    EXPECT_EQ(doc.Objects().size(), 2u);
    EXPECT_EQ(CurrentKind(), 10);
}

TEST_F(ShapeToolTest, ANewShapeStartsOnTheNearestGridPointAndItsCornerSnaps)
{
    SnapTo(10);
    UseTool(4);
    Press({103, 107});
    MoveMouse({148, 152});
    Release({148, 152});
    ASSERT_EQ(doc.Objects().size(), 1u);
    // The press goes to (100, 110) and the mouse to (150, 150). Handle 1 was pulled past the press
    // point, so the corners are put in order before comparing: the smaller number comes first,
    // which makes -150 the top and -110 the bottom.
    EXPECT_EQ(doc.Objects().front()->m_rect.Normalized(), (MaskRect{100, -150, 150, -110}));
}

TEST_F(ShapeToolTest, DrawingRecordsOnlyTheAdditionHoweverLongTheDrag)
{
    UseTool(4);
    Press({100, 100});
    // Twenty moves, from (105, 103) to (200, 160), and none of them may add a change entry of its
    // own.
    for (int step = 1; step <= 20; ++step)
        MoveMouse({100 + step * 5, 100 + step * 3});
    Release({200, 160});
    ASSERT_EQ(doc.UndoCount(), 1u);
    EXPECT_EQ(doc.NewestUndoEntry()->m_nAction, CUndoEntry::kAdded);
}

TEST_F(ShapeToolTest, TheCursorOverTheMaskIsTheDrawingCursor)
{
    UseTool(4);
    Hover({50, 50});
    EXPECT_EQ(host.cursor, kDrawingCursor);
}

// ---- Refused objects ----

TEST_F(ShapeToolTest, ASecondErrorWindowIsRefusedAndLeavesNoTrace)
{
    CDrawObj* first = AddAt(19, {10, -10, 200, -100});
    const size_t entries = doc.UndoCount();
    UseTool(19);
    Press({300, 200});
    MoveMouse({304, 203});
    Release({304, 203});
    ASSERT_EQ(doc.Objects().size(), 1u);
    EXPECT_EQ(doc.Objects().front().get(), first);
    EXPECT_EQ(doc.UndoCount(), entries);
    // One message for the whole attempt, although press, move and release all run.
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_FALSE(host.capture);
}

class FullMaskTest : public ToolFixture {
protected:
    FullMaskTest()
    {
        // All of them lie at x 600 to 610, away from the points the tests press, so no press hits
        // one.
        for (size_t i = 0; i < CVantrelDoc::kMaxObjects; ++i)
            AddAt(4, {600, -400, 610, -410});
        // Counted after the filling, which has entries of its own; a refused shape must leave this
        // number as it is.
        entries = doc.UndoCount();
    }
    size_t entries = 0;
};

TEST_F(FullMaskTest, AShortDragAfterARefusedShapeTouchesNothing)
{
    // The newest object and the selected one at once: a release that took either for the new shape
    // would remove it, and the checks below would show that.
    CDrawObj* selected = doc.Objects().back().get();
    view.Select(selected);
    UseTool(4);
    // Too short to keep: the release must not judge an object the press never made.
    Press({100, 100});
    MoveMouse({104, 103});
    Release({104, 103});
    EXPECT_EQ(doc.Objects().size(), CVantrelDoc::kMaxObjects);
    EXPECT_EQ(doc.Objects().back().get(), selected);
    EXPECT_EQ(doc.UndoCount(), entries);
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_FALSE(host.capture);
}

TEST_F(FullMaskTest, ALongDragAfterARefusedShapeLeavesTheSelectionEmpty)
{
    UseTool(4);
    // Long enough to be kept if there were a new object. With none, the release must not select
    // another in its place.
    Drag({100, 100}, {200, 200});
    EXPECT_EQ(doc.Objects().size(), CVantrelDoc::kMaxObjects);
    EXPECT_TRUE(view.Selection().empty());
    EXPECT_EQ(doc.UndoCount(), entries);
    EXPECT_FALSE(host.capture);
}

TEST_F(FullMaskTest, ARefusedPolygonReturnsToSelect)
{
    UseTool(7);
    Press({100, 100});
    // One click is enough: the refusal returns the tool to 0 without waiting for more points.
    Release({100, 100});
    EXPECT_EQ(doc.Objects().size(), CVantrelDoc::kMaxObjects);
    EXPECT_TRUE(view.Selection().empty());
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_FALSE(host.capture);
}

}  // namespace
}  // namespace test
