/*
 * Checks that a drawing tool can be looked up by its kind number, and how the handlers the tools
 * share react to a press, a move, a release and a cancel. The press point, the last point, the
 * press flags, the selection mode and the drag handle are static members of CDrawTool. What one
 * tool object records can therefore be read through another, and it outlives the tool that wrote
 * it until ResetSharedState clears it.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "designer/editor/DrawTool.h"
#include "designer/editor/PolygonTool.h"
#include "designer/editor/SelectTool.h"
#include "designer/editor/ShapeTool.h"
#include "ToolFixture.h"
#include "support/CaseNames.h"

namespace test {
namespace {

class DrawToolTest : public ToolFixture {};

TEST(DrawToolRegistryTest, ToolsAreRegisteredInTheirOrderOneForEachKind)
{
    std::vector<int> kinds;
    for (const CDrawTool* tool : CDrawTool::Tools())
        kinds.push_back(tool->m_nKind);
    // The list holds the kinds 0 to 23 once each, in registration order and not in numeric order,
    // so moving a registration breaks this test.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 3, 4, 8, 2, 10, 9, 11, 14, 18, 12, 13, 20, 21, 22, 23, 16, 17, 19, 15,
                                       5, 6, 7}));
}

TEST(DrawToolRegistryTest, EachKindFindsItsToolOfTheRightClass)
{
    for (int kind = 0; kind <= 23; ++kind) {
        CDrawTool* tool = FindDrawTool(kind);
        ASSERT_NE(tool, nullptr) << kind;
        EXPECT_EQ(tool->m_nKind, kind);
        // Kinds 0 and 1 share one class, kind 7 has its own, and the remaining ones are shape
        // tools.
        if (kind <= 1)
            EXPECT_NE(dynamic_cast<CSelectTool*>(tool), nullptr) << kind;
        else if (kind == 7)
            EXPECT_NE(dynamic_cast<CPolygonTool*>(tool), nullptr);
        else
            EXPECT_NE(dynamic_cast<CShapeTool*>(tool), nullptr) << kind;
    }
    // 24 and -1 lie just outside the range on either side; both give nullptr, not a fallback tool.
    EXPECT_EQ(FindDrawTool(24), nullptr);
    EXPECT_EQ(FindDrawTool(-1), nullptr);
    EXPECT_EQ(FindDrawTool(0), &TheSelectTool());
    EXPECT_EQ(FindDrawTool(7), &ThePolygonTool());
}

TEST_F(DrawToolTest, APressTakesTheMouseAndRemembersWhereAndWithWhichKeys)
{
    CDrawTool& tool = *FindDrawTool(0);
    tool.OnLButtonDown(view, Qt::ShiftModifier, {40, 50});
    EXPECT_TRUE(host.capture);
    EXPECT_EQ(CDrawTool::c_downPoint, (ClientPoint{40, 50}));
    EXPECT_EQ(CDrawTool::c_lastPoint, (ClientPoint{40, 50}));
    EXPECT_EQ(CDrawTool::c_downFlags, Qt::ShiftModifier);
}

struct ReleaseCase {
    const char* name;
    int kind;
    ClientPoint release;  // the press was at (40, 50)
    int after;
};
using test::PrintTo;

class BaseReleaseTest : public ToolFixture, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(BaseReleaseTest, AClickWithoutMovementAndToolsUsedOnceReturnToSelect)
{
    const ReleaseCase& c = GetParam();
    UseTool(c.kind);
    // A plain CDrawTool makes the base handlers run and not the override of a derived class, while
    // the current tool stays the one set by UseTool.
    CDrawTool base(-5);
    base.OnLButtonDown(view, kNoKeys, {40, 50});
    base.OnLButtonUp(view, kNoKeys, c.release);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(CurrentKind(), c.after);
}

// Moving from x 40 to 41 already counts as a drag and keeps kind 4. Kinds 23, 19 and 1 go back to
// 0 even after a drag, while 22 stays.
INSTANTIATE_TEST_SUITE_P(Releases, BaseReleaseTest,
                         ::testing::Values(ReleaseCase{"ClickWithRectangle", 4, {40, 50}, 0},
                                           ReleaseCase{"DragWithRectangle", 4, {41, 50}, 4},
                                           ReleaseCase{"DragWithHelpWindow", 23, {90, 90}, 0},
                                           ReleaseCase{"DragWithErrorWindow", 19, {90, 90}, 0},
                                           ReleaseCase{"DragWithAreaSelect", 1, {90, 90}, 0},
                                           ReleaseCase{"DragWithHelpButton", 22, {90, 90}, 22}),
                         test::CaseName);

TEST_F(DrawToolTest, AMoveRemembersThePointAndShowsTheArrow)
{
    // A different cursor is set first, so the arrow found afterwards must come from the move.
    host.cursor = Qt::CrossCursor;
    FindDrawTool(0)->OnMouseMove(view, kNoKeys, Qt::NoButton, {7, 8});
    EXPECT_EQ(CDrawTool::c_lastPoint, (ClientPoint{7, 8}));
    EXPECT_EQ(host.cursor, Qt::ArrowCursor);
}

TEST_F(DrawToolTest, CancelReturnsToSelect)
{
    UseTool(12);
    FindDrawTool(12)->OnCancel();
    EXPECT_EQ(CurrentKind(), 0);
}

TEST_F(DrawToolTest, ResettingTheSharedStateForgetsAPolygonInProgress)
{
    UseTool(7);
    view.OnLButtonDown(kNoKeys, {100, 100});
    // Makes sure there is a polygon to forget; without it the nullptr check after the reset would
    // prove nothing.
    ASSERT_NE(ThePolygonTool().DrawObj(doc), nullptr);
    CDrawTool::ResetSharedState();
    EXPECT_EQ(ThePolygonTool().DrawObj(doc), nullptr);
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_EQ(CDrawTool::c_selectMode, SelectMode::None);
    EXPECT_EQ(CDrawTool::c_nDragHandle, 0);
}

}  // namespace
}  // namespace test
