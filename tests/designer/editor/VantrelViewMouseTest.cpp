/*
 * Sends mouse presses, moves and releases to a mask view and checks what they leave in the
 * document, the current tool and the recording host. Mouse points are window pixels with y down,
 * while object rectangles are in mask units with y up, hence the negative tops and bottoms. The
 * tool outlasts a test step, so it is picked again after a press that fell back to select, kind 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "designer/editor/DrawTool.h"
#include "ToolFixture.h"

namespace test {
namespace {

class VantrelViewMouseTest : public ToolFixture {};

TEST_F(VantrelViewMouseTest, APressBesideTheMaskDrawsNothingAndReturnsToSelect)
{
    UseTool(4);
    Drag({700, 100}, {760, 160});
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_EQ(CurrentKind(), 0);
}

TEST_F(VantrelViewMouseTest, TheMaskEndsAtItsZoomedSize)
{
    MaskViewSettings zoomed = settings;
    zoomed.zoom = 0.5;
    UseSettings(zoomed);
    UseTool(4);
    // At zoom 0.5 the 640 wide mask shows 320 pixels wide, so x 321 is just beside it.
    Press({321, 100});
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_EQ(CurrentKind(), 0);
    UseTool(4);
    Drag({200, 100}, {300, 200});
    ASSERT_EQ(doc.Objects().size(), 1u);
    // Pixels are divided by 0.5: x 200..300 becomes 400..600 and y 100..200 becomes -200..-400.
    // Normalized puts the smaller value first, hence top -400.
    EXPECT_EQ(doc.Objects().front()->m_rect.Normalized(), (MaskRect{400, -400, 600, -200}));
}

TEST_F(VantrelViewMouseTest, AScrolledViewTakesPressesWhereTheMaskIsShown)
{
    MaskViewSettings zoomed = settings;
    zoomed.zoom = 2.0;
    UseSettings(zoomed);
    host.scroll = {400, 0};
    UseTool(4);
    // Window x 860 is mask x 630, still on the mask.
    Drag({860, 100}, {870, 120});
    EXPECT_EQ(doc.Objects().size(), 1u);
}

TEST_F(VantrelViewMouseTest, AnInactiveViewIgnoresTheMouseAndReturnsToSelect)
{
    view.OnActivateView(false);
    UseTool(4);
    Drag({100, 100}, {200, 200});
    view.OnLButtonDblClk(kNoKeys, {100, 100});
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(VantrelViewMouseTest, TheMouseIsHeldAtTheMaskEdgeWhileDragging)
{
    Press({600, 400});
    MoveMouse({900, 700});
    EXPECT_EQ(host.focusRect, (ClientRect{600, 400, 640, 480}));
    // The mouse is held at 0, 0, and the press point 600, 400 stays the fixed corner, now at the
    // lower right.
    MoveMouse({-50, -20});
    EXPECT_EQ(host.focusRect, (ClientRect{0, 0, 600, 400}));
}

TEST_F(VantrelViewMouseTest, ReleasingMakesAResizedObjectValidAgain)
{
    // A text has no border, so nothing keeps its width from reaching 0 while dragged.
    CDrawObj* text = AddAt(2, {100, -100, 200, -150});
    view.Select(text);
    // Handle 4, the middle of the right edge, onto the left edge.
    Press({197, 125});
    MoveMouse({100, 125});
    // The edge lands on the mouse itself. The press was 3 short of the edge at 200, and keeping
    // that gap would give 103.
    EXPECT_EQ(text->m_rect.right, 100);
    EXPECT_EQ(text->m_nEditState, 1);
    Release({100, 125});
    // The release gives the text a width of 10 by moving the right edge; the left one stays at
    // 100.
    EXPECT_EQ(text->m_rect, (MaskRect{100, -100, 110, -150}));
    EXPECT_EQ(text->m_nEditState, 0);
}

TEST_F(VantrelViewMouseTest, LosingTheMouseDuringADragEndsItWhereTheMouseWasLast)
{
    UseTool(4);
    Press({100, 100});
    MoveMouse({150, 140});
    view.OnCaptureLost();
    ASSERT_EQ(doc.Objects().size(), 1u);
    // No release is sent, so the second corner comes from the last move, 150, 140.
    EXPECT_EQ(doc.Objects().front()->m_rect.Normalized(), (MaskRect{100, -140, 150, -100}));
    EXPECT_EQ(doc.Objects().front()->m_nEditState, 0);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(CurrentKind(), 4);
}

TEST_F(VantrelViewMouseTest, LosingTheMouseWithoutADragChangesNothing)
{
    UseTool(4);
    view.OnCaptureLost();
    EXPECT_EQ(CurrentKind(), 4);
    EXPECT_TRUE(doc.Objects().empty());
}

TEST_F(VantrelViewMouseTest, DrawingClearsTheRedrawAllFlagButSelectingKeepsIt)
{
    doc.m_bRedrawAll = 1;
    Press({100, 100});
    Release({100, 100});
    EXPECT_EQ(doc.m_bRedrawAll, 1);
    UseTool(4);
    Press({100, 100});
    EXPECT_EQ(doc.m_bRedrawAll, 0);
}

}  // namespace
}  // namespace test
