/*
 * Drives the polygon tool with mouse events and checks the resulting points, the mouse capture and
 * the current tool. While a polygon is being drawn its last point is provisional and follows the
 * mouse; a press fixes it and starts the next one. However the drawing ends, kind 0 becomes
 * current again. Mask y is the negated client y, so a click at {100, 100} gives the mask point
 * {100, -100}.
 */
#include <gtest/gtest.h>

#include <vector>

#include "designer/editor/DrawPoly.h"
#include "designer/editor/PolygonTool.h"
#include "ToolFixture.h"

namespace test {
namespace {

class PolygonToolTest : public ToolFixture {
protected:
    PolygonToolTest() { UseTool(7); }

    // A press and its release, with the mouse brought there first with the button up.
    void Click(ClientPoint point)
    {
        // The moving point follows only moves made with the button up, so the move must name no
        // button explicitly.
        MoveMouse(point, kNoKeys, Qt::NoButton);
        Press(point);
        Release(point);
    }

    CDrawPoly* Polygon() const
    {
        // Null unless the document holds exactly one object and it is a polygon, so a non-null
        // result also shows that no second object was added.
        return doc.Objects().size() == 1 ? dynamic_cast<CDrawPoly*>(doc.Objects().front().get()) : nullptr;
    }
};

TEST_F(PolygonToolTest, EachClickFixesThePointThatFollowedTheMouse)
{
    Click({100, 100});
    Click({200, 100});
    MoveMouse({200, 200}, kNoKeys, Qt::NoButton);
    CDrawPoly* polygon = Polygon();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points(), (std::vector<MaskPoint>{{100, -100}, {200, -100}, {200, -200}}));
    EXPECT_EQ(polygon->m_rect, (MaskRect{100, -200, 200, -100}));
    EXPECT_TRUE(host.capture);
    EXPECT_EQ(CurrentKind(), 7);
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{polygon}));
}

TEST_F(PolygonToolTest, TheMovingPointStaysWhileTheButtonIsHeld)
{
    Click({100, 100});
    MoveMouse({150, 150});
    // The press at {100, -100} starts the moving point one unit to its right, and the move with
    // the button held leaves it there.
    EXPECT_EQ(Polygon()->Points().back(), (MaskPoint{101, -100}));
}

TEST_F(PolygonToolTest, ADoubleClickEndsThePolygonWithoutItsExtraPoint)
{
    Click({100, 100});
    Click({200, 100});
    Click({200, 200});
    // The third click fixed {200, -200} and started another moving point beside it. The double
    // click drops that point, and the rectangle must not keep its extent either.
    view.OnLButtonDblClk(kNoKeys, {200, 200});
    Release({200, 200});
    CDrawPoly* polygon = Polygon();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points(), (std::vector<MaskPoint>{{100, -100}, {200, -100}, {200, -200}}));
    EXPECT_EQ(polygon->m_rect, (MaskRect{100, -200, 200, -100}));
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(CurrentKind(), 0);
}

TEST_F(PolygonToolTest, AQuickDoubleClickAtTheStartLeavesATwoPointPolygonOnePixelLong)
{
    Press({100, 100});
    Release({100, 100});
    view.OnLButtonDblClk(kNoKeys, {100, 100});
    Release({100, 100});
    CDrawPoly* polygon = Polygon();
    ASSERT_NE(polygon, nullptr);
    // Only one point was fixed, so here the moving point is kept as the second one instead of
    // being dropped.
    EXPECT_EQ(polygon->Points(), (std::vector<MaskPoint>{{100, -100}, {101, -100}}));
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_FALSE(host.capture);
}

TEST_F(PolygonToolTest, ASecondClickOnTheFirstPointRemovesAPolygonWithoutASecondPoint)
{
    Click({100, 100});
    // With a single fixed point there is nothing to close: the object goes away together with its
    // undo step.
    Click({100, 100});
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_TRUE(view.Selection().empty());
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_FALSE(host.capture);
}

TEST_F(PolygonToolTest, AClickOnTheFirstPointClosesALongerPolygon)
{
    Click({100, 100});
    Click({200, 100});
    Click({200, 200});
    Click({100, 100});
    CDrawPoly* polygon = Polygon();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points(), (std::vector<MaskPoint>{{100, -100}, {200, -100}, {200, -200}}));
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_FALSE(host.capture);
}

TEST_F(PolygonToolTest, AClickBesideTheMaskEndsThePolygonWithAllItsPoints)
{
    Click({100, 100});
    Click({200, 100});
    MoveMouse({300, 50}, kNoKeys, Qt::NoButton);
    // The press beside the mask fixes nothing at x 700; the moving point stays where the last move
    // left it, at {300, -50}.
    Press({700, 50});
    CDrawPoly* polygon = Polygon();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points(), (std::vector<MaskPoint>{{100, -100}, {200, -100}, {300, -50}}));
    EXPECT_EQ(polygon->m_rect, (MaskRect{100, -100, 300, -50}));
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_FALSE(host.capture);
}

TEST_F(PolygonToolTest, LosingTheMouseEndsThePolygon)
{
    Click({100, 100});
    Click({200, 100});
    view.OnCaptureLost();
    ASSERT_NE(Polygon(), nullptr);
    // Two fixed points and the moving one, which is kept.
    EXPECT_EQ(Polygon()->Points().size(), 3u);
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_FALSE(host.capture);
}

TEST_F(PolygonToolTest, PointsSnapToTheGridButTheClosingClickComparesTheRawPoint)
{
    SnapTo(10);
    // With a grid of 10, {103, 98} snaps to {100, -100}, {152, 98} to {150, -100} and {157, 147}
    // to {160, -150}. The new moving point is one unit right of the raw last press, hence {158,
    // -147}.
    Click({103, 98});
    Click({152, 98});
    Click({157, 147});
    CDrawPoly* polygon = Polygon();
    ASSERT_NE(polygon, nullptr);
    // The moving point snaps as it follows the mouse; a new one starts beside the press.
    EXPECT_EQ(polygon->Points(), (std::vector<MaskPoint>{{100, -100}, {150, -100}, {160, -150}, {158, -147}}));
    // Near the snapped first point but not on it: one more corner.
    Click({103, 98});
    EXPECT_EQ(CurrentKind(), 7);
    Click({100, 100});
    EXPECT_EQ(CurrentKind(), 0);
    // Three corners from the first clicks and one from the click at {103, 98}; the closing click
    // drops the moving point.
    EXPECT_EQ(Polygon()->Points().size(), 4u);
}

TEST_F(PolygonToolTest, TheCancelCommandForgetsThePolygon)
{
    Click({100, 100});
    ThePolygonTool().OnCancel();
    EXPECT_EQ(ThePolygonTool().DrawObj(doc), nullptr);
    EXPECT_EQ(CurrentKind(), 0);
}

TEST_F(PolygonToolTest, APolygonUndoneWhileDrawnIsNoLongerExtended)
{
    Click({100, 100});
    // The undo removes the object while the tool is still drawing it, so DrawObj must not hand it
    // out any more.
    doc.OnEditUndo();
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_EQ(ThePolygonTool().DrawObj(doc), nullptr);
    // The next press starts a new polygon instead of touching the deleted one.
    Click({200, 200});
    ASSERT_NE(Polygon(), nullptr);
    EXPECT_EQ(Polygon()->Points().front(), (MaskPoint{200, -200}));
}

TEST_F(PolygonToolTest, TheFiftyFirstPointEndsThePolygonWithFifty)
{
    // After 49 clicks there are 49 fixed points and the moving one. The fiftieth click fixes that
    // one and would need a 51st point, so a message appears and the polygon ends. Every click has
    // its own x, from 10 to 500, so none lands on the first point and closes the polygon early.
    for (int i = 0; i < 50; ++i)
        Click({10 + i * 10, 100 + (i % 2) * 50});
    CDrawPoly* polygon = Polygon();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points().size(), 50u);
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_FALSE(host.capture);
}

}  // namespace
}  // namespace test
