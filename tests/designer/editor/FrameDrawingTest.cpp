/*
 * Draws object frames into an image filled with a marker colour and compares single pixels, the
 * returned number and the rectangle, which comes back shrunk to the frame's inside.
 * DrawObjectFrame changes the rectangle it is given, so the tests pass a copy of kRect or one of
 * their own. Mask y grows upwards and panel y downwards, so expected rows come from negated mask
 * values. Further tests cover that mapping itself, the shift for printing, a zoomed painter and
 * the colour lookup.
 */
#include "designer/editor/FrameDrawing.h"

#include "RenderFixture.h"
#include "designer/editor/PanelCoordinates.h"
#include "support/CaseNames.h"

namespace {

using namespace test;

// Mask x 10 to 60, y -60 to -10: panel pixels 10 to 59 in both directions.
const MaskRect kRect{10, -60, 60, -10};

// Here result is the function's return value and inside the rectangle afterwards. The two are
// separate facts: the raised frame returns 3 but takes 4 units off each side, one for the outline
// and three for the bevels.
struct FrameCase {
    const char* name;
    int style;
    int result;
    MaskRect inside;
    // Panel pixels down the middle column from the upper edge: rows 10, 11, 12, 13, 14
    // and from the lower edge: rows 59, 58.
    std::vector<QRgb> fromTop;
    std::vector<QRgb> fromBottom;
};
using test::PrintTo;

class FrameStyleTest : public RenderTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameStyleTest, DrawsTheEdgesAndShrinksToTheInside)
{
    const FrameCase& c = GetParam();
    MaskRect rect = kRect;
    EXPECT_EQ(DrawObjectFrame(m_dc, rect, 0, c.style, false), c.result);
    EXPECT_EQ(rect, c.inside);
    for (size_t i = 0; i < c.fromTop.size(); ++i)
        EXPECT_EQ(At(35, 10 + static_cast<int>(i)), c.fromTop[i]) << "row " << 10 + i;
    for (size_t i = 0; i < c.fromBottom.size(); ++i)
        EXPECT_EQ(At(35, 59 - static_cast<int>(i)), c.fromBottom[i]) << "row " << 59 - i;
    // Left edge like the upper one, right edge like the lower one.
    for (size_t i = 0; i < c.fromTop.size(); ++i)
        EXPECT_EQ(At(10 + static_cast<int>(i), 35), c.fromTop[i]) << "column " << 10 + i;
    for (size_t i = 0; i < c.fromBottom.size(); ++i)
        EXPECT_EQ(At(59 - static_cast<int>(i), 35), c.fromBottom[i]) << "column " << 59 - i;
    // The pixels just outside must stay untouched; 60 is one of them because the right edge is
    // exclusive.
    EXPECT_EQ(At(9, 35), kMarker);
    EXPECT_EQ(At(60, 35), kMarker);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FrameStyleTest,
    ::testing::Values(FrameCase{"RaisedHasAnOutlineAndThreeBevels", 0, 3, MaskRect{14, -56, 56, -14},
                                {kBlack, kWhite, kWhite, kWhite, kMarker}, {kBlack, kGrey, kGrey, kGrey, kMarker}},
                      FrameCase{"SingleLine", 1, 1, MaskRect{11, -59, 59, -11}, {kBlack, kMarker}, {kBlack, kMarker}},
                      FrameCase{"NoFrameDrawsNothing", 2, 1, MaskRect{11, -59, 59, -11}, {kMarker, kMarker},
                                {kMarker}},
                      FrameCase{"SunkenHasAnOutlineAndADarkUpperBevel", 3, 1, MaskRect{12, -58, 58, -12},
                                {kBlack, kGrey, kMarker}, {kBlack, kWhite, kMarker}}),
    test::CaseName);

TEST_F(RenderTest, FrameColoursComeFromTheProjectPalette)
{
    m_dc.colors.frame = kBlueIndex;
    m_dc.colors.lightBevel = kYellowIndex;
    m_dc.colors.darkBevel = kCyanIndex;
    MaskRect rect = kRect;
    DrawObjectFrame(m_dc, rect, 0, 0, false);
    EXPECT_EQ(At(35, 10), kBlue);
    EXPECT_EQ(At(35, 11), kYellow);
    EXPECT_EQ(At(35, 58), kCyan);
}

TEST_F(RenderTest, FrameColoursOutsideThePaletteRangeAreBlackWhiteAndGrey)
{
    // 0xFFFF, 256 and -1 all miss the range 0 to 255, and each role falls back to its own colour,
    // not to a shared default.
    m_dc.colors.frame = 0xFFFF;
    m_dc.colors.lightBevel = 256;
    m_dc.colors.darkBevel = -1;
    MaskRect rect = kRect;
    DrawObjectFrame(m_dc, rect, 0, 0, false);
    EXPECT_EQ(At(35, 10), kBlack);
    EXPECT_EQ(At(35, 11), kWhite);
    EXPECT_EQ(At(35, 58), kGrey);
}

TEST_F(RenderTest, DottedOutlineAlternatesWithItsBackgroundWhenOpaque)
{
    MaskRect rect = kRect;
    EXPECT_EQ(DrawObjectFrame(m_dc, rect, 0, 2, true, true, kSilverIndex), 1);
    EXPECT_EQ(rect, (MaskRect{11, -59, 59, -11}));
    EXPECT_EQ(At(10, 10), kBlack);
    EXPECT_EQ(At(11, 10), kSilver);
    EXPECT_EQ(At(12, 10), kBlack);
    // Black falls on x 10, 12 and so on up to 58, which is 25 of the 50 pixels.
    EXPECT_EQ(Count(QRect(10, 10, 50, 1), kBlack), 25);
    // Counting both colours together leaves open with which of them the dots go on after the
    // corner.
    EXPECT_EQ(Count(QRect(59, 10, 1, 50), kBlack) + Count(QRect(59, 10, 1, 50), kSilver), 50);
    EXPECT_EQ(At(35, 35), kMarker);
}

TEST_F(RenderTest, DottedOutlineLeavesItsGapsWhenTransparentOrWithoutBackground)
{
    MaskRect transparent = kRect;
    DrawObjectFrame(m_dc, transparent, 0, 2, false, true, kSilverIndex);
    // Shares no pixel with the first frame. Its gaps stay for another reason: -1 names no
    // background, although the frame is opaque.
    MaskRect none{100, -160, 150, -110};
    DrawObjectFrame(m_dc, none, 0, 2, true, true, -1);
    EXPECT_EQ(At(10, 10), kBlack);
    EXPECT_EQ(At(11, 10), kMarker);
    EXPECT_EQ(At(100, 110), kBlack);
    EXPECT_EQ(At(101, 110), kMarker);
}

TEST_F(RenderTest, DottedOutlineIsLeftOutWithTheOption)
{
    MaskRect rect = kRect;
    // The result is still 1 but the rectangle keeps its size, unlike style 2 without the dotted
    // outline, which draws nothing and yet takes one unit off each side.
    EXPECT_EQ(DrawObjectFrame(m_dc, rect, 1, 2, true, true, kSilverIndex), 1);
    EXPECT_EQ(rect, kRect);
    EXPECT_EQ(Count(QRect(0, 0, 200, 200), kMarker), 200 * 200);
}

TEST_F(RenderTest, UnnormalisedRectangleIsFramedAsItsNormalisedOne)
{
    // Both pairs of edges are swapped here, and the rectangle comes back in normal order as well
    // as shrunk.
    MaskRect rect{60, -10, 10, -60};
    DrawObjectFrame(m_dc, rect, 0, 1, false);
    EXPECT_EQ(rect, (MaskRect{11, -59, 59, -11}));
    EXPECT_EQ(At(35, 10), kBlack);
    EXPECT_EQ(At(35, 59), kBlack);
}

TEST(PanelCoordinates, MaskRectanglesMapToPanelPixelsWithYNegated)
{
    // The panel top is the negated mask bottom, 10, and the height is the difference of the two,
    // -10 - (-60) = 50.
    EXPECT_EQ(ToPanelRect(MaskRect{10, -60, 60, -10}), QRect(10, 10, 50, 50));
    EXPECT_EQ(ToPanelRect(MaskRect{0, -10, 5, 0}), QRect(0, 0, 5, 10));
    EXPECT_EQ(ToMaskRect(QRect(10, 10, 50, 50)), (MaskRect{10, -60, 60, -10}));
    EXPECT_EQ(ToPanelPoint(MaskPoint{3, -7}), QPoint(3, 7));
}

TEST(PanelCoordinates, APrintedRectangleIsShiftedByTheClipRectanglesLeftAndTop)
{
    // Left 100 and top -500 are added to the edges, so 10 becomes 110 and -60 becomes -560; the
    // 700 and the 20 play no part.
    EXPECT_EQ(PrintShifted(MaskRect{10, -60, 60, -10}, MaskRect{100, -500, 700, 20}),
              (MaskRect{110, -560, 160, -510}));
}

}  // namespace

namespace {

using namespace test;

TEST_F(RenderTest, ThroughAZoomedPainterEveryUnitIsScaled)
{
    m_painter->scale(4.0, 4.0);
    MaskRect rect{10, -40, 40, -10};
    // Device row 100 used below is panel row 25, between the horizontal edges at 10 and 39, so the
    // checks meet the left edge alone.
    DrawObjectFrame(m_dc, rect, 0, 1, false);
    // The outline unit at panel x 10 covers device pixels 40 to 43.
    EXPECT_EQ(At(40, 100), kBlack);
    EXPECT_EQ(At(43, 100), kBlack);
    EXPECT_EQ(At(44, 100), kMarker);
    EXPECT_EQ(At(39, 100), kMarker);
}

TEST_F(RenderTest, OnAPrinterColoursAreThePaletteEntriesAndAnIndexBeyondItEntryZero)
{
    m_dc.printing = true;
    EXPECT_EQ(m_dc.PenColor(kRedIndex).rgb(), kRed);
    EXPECT_EQ(m_dc.PenColor(200).rgb(), kBlack);
    // FaceColor is given a fallback colour, and index 300 comes out as that silver, not as entry
    // zero.
    EXPECT_EQ(m_dc.FaceColor(300, 0xC0C0C0).rgb(), kSilver);
    m_dc.printing = false;
    EXPECT_EQ(m_dc.PenColor(kCyanIndex).rgb(), kCyan);
}

}  // namespace
