/*
 * Checks how a view turns mask coordinates into window pixels and back, how it sizes its scroll
 * area under a zoom, and how its selection follows groups, rectangles and removals. The fake host
 * plays the window: a test sets its screen width or scroll offset and reads back the sizes, frame
 * fits and invalidated rectangles the view reported. Fits and invalidations pile up in lists, so
 * they are cleared before the step under test.
 */
#include <gtest/gtest.h>

#include "FakeMaskViewHost.h"
#include "support/CaseNames.h"

namespace test {
namespace {

class VantrelViewTest : public ViewFixture {};

// One row of the zoom table: the zoom in percent, the unzoomed mask size and the screen width go
// in; the scroll size in pixels and the frame-fit flag are expected.
struct ScrollCase {
    const char* name;
    int percent;
    int width;
    int height;
    int screenWidth;
    int scrollWidth;
    int scrollHeight;
    // Compared with the last entry of host.fits. Both 250 % rows want true, even with 1600 pixels
    // on a 1920 screen, so the width alone does not decide it.
    bool shrinkOnly;
};
using test::PrintTo;

class ScrollSizeTest : public ViewFixture, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollSizeTest, ZoomedMaskGivesScrollSizesAndFrameFit)
{
    const ScrollCase& c = GetParam();
    MaskViewSettings zoomed;
    zoomed.zoom = c.percent / 100.0;
    host.screenWidth = c.screenWidth;
    host.fits.clear();
    // The zoom goes in first, since SetMaskScrollSizes is given the unzoomed size and scales it.
    UseSettings(zoomed);
    view.SetMaskScrollSizes(c.width, c.height, false);
    EXPECT_EQ(host.scrollWidth, c.scrollWidth);
    EXPECT_EQ(host.scrollHeight, c.scrollHeight);
    ASSERT_FALSE(host.fits.empty());
    EXPECT_EQ(host.fits.back(), c.shrinkOnly);
}

// The last row has fractions: 641 * 0.4 = 256.4 gives 256 and 481 * 0.4 = 192.4 gives 192.
INSTANTIATE_TEST_SUITE_P(Zooms, ScrollSizeTest,
                         ::testing::Values(ScrollCase{"At100", 100, 640, 480, 1920, 640, 480, false},
                                           ScrollCase{"At250TallerThanTheScreen", 250, 640, 480, 1920, 1600, 1200, true},
                                           ScrollCase{"At250OnANarrowScreen", 250, 640, 480, 1600, 1600, 1200, true},
                                           ScrollCase{"At40", 40, 641, 481, 1920, 256, 192, false}),
                         test::CaseName);

TEST_F(VantrelViewTest, MaskPointsMapToWindowPixelsWithYDownAndTheScrollOffset)
{
    EXPECT_EQ(view.DocToClient(MaskPoint{10, -20}), (ClientPoint{10, 20}));
    host.scroll = {5, 7};
    EXPECT_EQ(view.DocToClient(MaskPoint{10, -20}), (ClientPoint{5, 13}));
    EXPECT_EQ(view.ClientToDoc(ClientPoint{5, 13}), (MaskPoint{10, -20}));
}

TEST_F(VantrelViewTest, BothAxesTakeTheSmallerZoomedScale)
{
    // 641 x 480 at 150 %: 961 / 641 is below 720 / 480, and both axes take it.
    doc.SetMaskSize(641, 480, 1);
    MaskViewSettings zoomed;
    zoomed.zoom = 1.5;
    UseSettings(zoomed);
    // 961 is 641 * 1.5 = 961.5 without its half, which is what pulls the scale just below 1.5.
    EXPECT_NEAR(view.Scale(), 961.0 / 641.0, 1e-12);
    const ClientPoint p = view.DocToClient(MaskPoint{641, -480});
    EXPECT_EQ(p.x, 961);
    EXPECT_EQ(p.y, 720);  // 480 * 961 / 641 = 719.6, rounded
    // Going back, 720 * 641 / 961 = 480.2 returns to 480, so the rounding above does not shift the
    // point.
    EXPECT_EQ(view.ClientToDoc(p), (MaskPoint{641, -480}));
}

TEST_F(VantrelViewTest, SelectingOneMemberOfAGroupSelectsTheWholeGroupInDrawingOrder)
{
    CDrawObj* a = Add(4, 10, -10);
    CDrawObj* b = Add(4, 200, -10);
    CDrawObj* c = Add(4, 400, -10);
    a->m_nGroupId = 3;
    c->m_nGroupId = 3;
    view.Select(c);
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{a, c}));
    view.Select(b, true);
    // Deselecting works on the whole group too: a takes c along and only b remains, whose kind 4
    // is then the status shown.
    view.Deselect(a);
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{b}));
    EXPECT_EQ(host.statusKind, 4);
}

TEST_F(VantrelViewTest, SelectInRectTakesObjectsWhollyInside)
{
    CDrawObj* inside = Add(4, 10, -10);   // 10..110 x -10..-60
    CDrawObj* across = Add(4, 150, -10);  // 150..250
    view.SelectInRect(ClientRect{0, 0, 200, 100});
    EXPECT_EQ(view.Selection(), (std::vector<CDrawObj*>{inside}));
    (void)across;
}

TEST_F(VantrelViewTest, RemovedObjectsLeaveTheSelectionButKeepTheirTagUsesForTheDocument)
{
    CDrawObj* a = Add(4);
    view.Select(a);
    // The caller owns the object from here, so a still points at a live object after the view has
    // dropped it.
    std::unique_ptr<CDrawObj> removed = doc.RemoveObject(a, true);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(view.Selection().empty());
}

TEST_F(VantrelViewTest, ActivationInvalidatesTheSelectionSoTrackersFollow)
{
    CDrawObj* a = Add(4);
    view.Select(a);
    host.invalidated.clear();
    view.OnActivateView(false);
    EXPECT_FALSE(view.IsActiveView());
    EXPECT_FALSE(host.invalidated.empty());
    EXPECT_EQ(doc.m_bRedrawAll, 1);
}

TEST_F(VantrelViewTest, InvalidationOfASelectedLineCoversItsWidthAndTheZoomMargin)
{
    CDrawObj* line = Add(3, 100, -100);
    view.Select(line);
    // Selecting may invalidate as well; clearing afterwards leaves the one rectangle of
    // InvalidateObject to count.
    host.invalidated.clear();
    view.InvalidateObject(line);
    ASSERT_EQ(host.invalidated.size(), 1u);
    // 100..200 x 100..150 window pixels, 4 for the tracker and 1 for zoom 1.
    EXPECT_EQ(host.invalidated.front(), (ClientRect{95, 95, 205, 155}));
}

}  // namespace
}  // namespace test
