/*
 * Checks CGdiGraphicInterface through its public calls, with a RecordingHost standing in for the
 * window so that repaints, beeps, message boxes and timer calls can be counted. Drawing tests set
 * a colour, draw on the active page and read the result back as palette numbers with GetPixel,
 * PixelsOfColor or BoundsOf. Init has to succeed before anything can be drawn, so GraphicTest does
 * it in SetUp, while tests that need another set-up or none build their own interface. Origin and
 * window record belong to a page, but the drawing colour carries over when the active page
 * changes. Edges differ by call: FillRect includes its right and bottom corner, while outlines,
 * lines, ellipses and hit tests leave them out.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QPainter>

#include "GraphicTestSupport.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"

using screentest::BoundsOf;
using screentest::InitPanel;
using screentest::PixelsOfColor;
using screentest::RecordingHost;

namespace {

// Gives a test an interface that is already initialised, with page 0 active and 640 by 480 pixels
// large.
class GraphicTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp makes googletest skip the test body, so a failed Init is reported
    // once and not as a row of wrong pixels.
    void SetUp() override { ASSERT_TRUE(InitPanel(graphic, host)); }

    // The host has to stay declared before the interface: the interface is given its address on
    // construction, and members are destroyed in reverse order, so the host outlives it.
    RecordingHost host;
    CGdiGraphicInterface graphic{&host};
};

// Lets the tests write plain int coordinates. The casts are needed because brace initialisation
// refuses to narrow an int variable to int16_t; a coordinate outside -32768 to 32767 would not
// keep its value.
PanelRect Rect(int x1, int y1, int x2, int y2)
{
    return PanelRect{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                     static_cast<int16_t>(y2)};
}

// One screen size with what Init should derive from it. The strip is page 1, which is 20 pixels
// narrower than the screen in these cases, for example 640 - 20 = 620; vga is the expected result
// of IsVgaOrLarger.
struct PageSizeCase {
    const char* name;
    int width;
    int height;
    int stripWidth;
    int stripHeight;
    int vga;
};

// Found by googletest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const PageSizeCase& c, std::ostream* out)
{
    *out << c.name;
}


// Does not build on GraphicTest, because that fixture has already run Init with its own size and a
// second Init changes nothing.
class InitPageSizeTest : public ::testing::TestWithParam<PageSizeCase> {};

TEST_P(InitPageSizeTest, MakesPagesZeroToThreeAndFiveOfTheScreen)
{
    const PageSizeCase& c = GetParam();
    RecordingHost host;
    CGdiGraphicInterface graphic(&host);
    EXPECT_EQ(graphic.IsReady(), 0);
    ASSERT_TRUE(InitPanel(graphic, host, c.width, c.height));
    EXPECT_EQ(graphic.IsReady(), 1);
    EXPECT_EQ(graphic.GetErrorCode(), GraphicError::Ready);
    // Page 1 has its own size and is checked below. Page 4 is left out because Init does not make
    // it; it comes into being through CreatePage.
    for (int page : {0, 2, 3, 5}) {
        EXPECT_EQ(graphic.GetPageWidth(page), c.width) << page;
        EXPECT_EQ(graphic.GetPageHeight(page), c.height) << page;
    }
    EXPECT_EQ(graphic.GetPageWidth(1), c.stripWidth);
    EXPECT_EQ(graphic.GetPageHeight(1), c.stripHeight);
    EXPECT_EQ(graphic.PageExists(4), 0);
    EXPECT_EQ(graphic.IsVgaOrLarger(), c.vga);
    // Until SwapOverlay is called with a smaller area, the overlay rectangle reaches to the right
    // and bottom end of the screen.
    PanelRect overlay;
    graphic.GetOverlayRect(&overlay);
    EXPECT_EQ(overlay.x2, c.width);
    EXPECT_EQ(overlay.y2, c.height);
}

// WideButLow is wider than 640 but lower than 480 and expects 0, so width alone does not make a
// screen count as VGA. The case names become part of the test names, where googletest demands that
// they are unique.
INSTANTIATE_TEST_SUITE_P(Screens, InitPageSizeTest,
                         ::testing::Values(PageSizeCase{"Vga", 640, 480, 620, 40, 1},
                                           PageSizeCase{"Quarter", 320, 240, 300, 60, 0},
                                           PageSizeCase{"WideButLow", 800, 400, 780, 40, 0}),
                         test::CaseName);

TEST_F(GraphicTest, InitOnAnInitialisedInterfaceReturnsOneAndChangesNothing)
{
    // The pixel is set before the second Init so that a page made anew would show as a lost colour
    // 7. The second call passes no palette, nine patterns and no fonts, yet returns 1: the check
    // for an initialised interface comes before the check of the arguments.
    graphic.SetFillColor(7);
    graphic.FillRect(0, 0, 3, 3);
    EXPECT_EQ(graphic.Init(100, 100, nullptr, 0, nullptr, 9, nullptr, "X", 0), 1);
    EXPECT_EQ(graphic.GetPageWidth(0), 640);
    EXPECT_EQ(graphic.GetPixel(1, 1), 7);
}

// Three patterns are the most that the tests see accepted; with four, Init returns 0, keeps the
// reason in the error code and leaves the interface not ready.
TEST(GraphicInitTest, FourPatternsGiveThePatternError)
{
    RecordingHost host;
    CGdiGraphicInterface graphic(&host);
    const auto palette = screentest::DistinctPalette();
    EXPECT_EQ(graphic.Init(640, 480, palette.data(), 256, nullptr, 4, &host, "Arial", kPanelFontCount), 0);
    EXPECT_EQ(graphic.GetErrorCode(), GraphicError::Pattern);
    EXPECT_EQ(graphic.IsReady(), 0);
    std::string text;
    graphic.GetErrorText(&text, "");
    EXPECT_EQ(text, "Pattern initialization");
}

// The pattern count is a valid 3 here, so that Init gets past the patterns and fails on the font
// count of 0.
TEST(GraphicInitTest, NoFontTableGivesTheSystemFontErrorWithTheFace)
{
    RecordingHost host;
    CGdiGraphicInterface graphic(&host);
    const auto palette = screentest::DistinctPalette();
    EXPECT_EQ(graphic.Init(640, 480, palette.data(), 256, nullptr, 3, &host, "Arial", 0), 0);
    EXPECT_EQ(graphic.GetErrorCode(), GraphicError::SystemFont);
    std::string text;
    graphic.GetErrorText(&text, "Arial");
    EXPECT_EQ(text, "System font not found (Arial)");
}

// The failure is provoked with a page width of 0 while the height stays an ordinary 480. Callers
// learn the reason from GetErrorCode, as the result of Init is the same 0 for each kind of failure
// tested here.
TEST(GraphicInitTest, APageTooLargeGivesTheGraphError)
{
    RecordingHost host;
    CGdiGraphicInterface graphic(&host);
    EXPECT_FALSE(InitPanel(graphic, host, 0, 480));
    EXPECT_EQ(graphic.GetErrorCode(), GraphicError::Graph);
    EXPECT_EQ(graphic.IsReady(), 0);
    std::string text;
    graphic.GetErrorText(&text, "");
    EXPECT_EQ(text, "Graph initialization");
}

TEST_F(GraphicTest, ErrorTextOfAReadyInterface)
{
    std::string text;
    graphic.GetErrorText(&text, "");
    EXPECT_EQ(text, "Graphic interface (GDI) is ready");
}

// SetDrawMode returns the mode that was set before, so the call with 7 answers Copy. The values 0
// and 17 lie outside the accepted range: they return 0 and leave the mode at Xor.
TEST_F(GraphicTest, DrawModeSixteenIsStoredAsCopy)
{
    EXPECT_EQ(graphic.SetDrawMode(16), DrawMode::Copy);
    EXPECT_EQ(graphic.DrawModeValue(), DrawMode::Copy);
    EXPECT_EQ(graphic.SetDrawMode(7), DrawMode::Copy);
    EXPECT_EQ(graphic.SetDrawMode(0), 0);
    EXPECT_EQ(graphic.SetDrawMode(17), 0);
    EXPECT_EQ(graphic.DrawModeValue(), DrawMode::Xor);
}

// Both corners belong to the area: 10 to 12 is three pixels in each direction, so nine in all.
TEST_F(GraphicTest, FillRectFillsBothCorners)
{
    graphic.SetFillColor(4);
    graphic.FillRect(10, 10, 12, 12);
    EXPECT_EQ(BoundsOf(PixelsOfColor(graphic, 4)), QRect(10, 10, 3, 3));
    EXPECT_EQ(PixelsOfColor(graphic, 4).size(), 9u);
}

// With the same corners as a filled rectangle the outline is one pixel smaller each way: 10 to 12
// gives columns and rows 10 and 11. That small one has no interior, so a second, larger rectangle
// is used to look for a fill.
TEST_F(GraphicTest, DrawRectLeavesTheRightAndBottomEdgeOut)
{
    graphic.SetColor(5);
    graphic.DrawRect(10, 10, 12, 12);
    EXPECT_EQ(BoundsOf(PixelsOfColor(graphic, 5)), QRect(10, 10, 2, 2));
    graphic.DrawRect(20, 20, 30, 25);
    EXPECT_EQ(graphic.GetPixel(20, 20), 5);
    EXPECT_EQ(graphic.GetPixel(29, 24), 5);
    EXPECT_EQ(graphic.GetPixel(30, 24), 0);
    EXPECT_EQ(graphic.GetPixel(25, 22), 0) << "an outline has no fill";
}

// Besides the two end points, drawn is the last pixel before the end of the line and notDrawn is a
// pixel just beside the line, which catches a line that is too wide or slanted.
struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    QPoint drawn;
    QPoint notDrawn;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}


// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from GraphicTest.
class LineTest : public GraphicTest, public ::testing::WithParamInterface<LineCase> {};

// The end point is left to the next line, as GDI does it. Going right from 5 to 9 colours pixels 5
// to 8, and pixel 9 stays 0.
TEST_P(LineTest, DrawsFromTheStartButNotTheEndPoint)
{
    const LineCase& c = GetParam();
    graphic.SetColor(3);
    graphic.DrawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(graphic.GetPixel(c.x1, c.y1), 3);
    EXPECT_EQ(graphic.GetPixel(c.drawn.x(), c.drawn.y()), 3);
    EXPECT_EQ(graphic.GetPixel(c.x2, c.y2), 0);
    EXPECT_EQ(graphic.GetPixel(c.notDrawn.x(), c.notDrawn.y()), 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, LineTest,
                         ::testing::Values(LineCase{"Right", 5, 5, 9, 5, {8, 5}, {5, 6}},
                                           LineCase{"Left", 9, 5, 5, 5, {6, 5}, {9, 6}},
                                           LineCase{"Down", 5, 5, 5, 9, {5, 8}, {6, 5}},
                                           LineCase{"Diagonal", 5, 5, 9, 9, {8, 8}, {6, 5}}),
                         test::CaseName);

// Each LineTo leaves the current position at its end point. Pixel (14, 10) is left out by the
// first line and drawn as the start of the second, so a chain has no gaps, but its last point (14,
// 14) stays empty.
TEST_F(GraphicTest, LineToContinuesFromTheCurrentPosition)
{
    graphic.SetColor(6);
    graphic.MoveTo(10, 10);
    graphic.LineTo(14, 10);
    graphic.LineTo(14, 14);
    EXPECT_EQ(graphic.GetPixel(10, 10), 6);
    EXPECT_EQ(graphic.GetPixel(14, 10), 6);
    EXPECT_EQ(graphic.GetPixel(14, 13), 6);
    EXPECT_EQ(graphic.GetPixel(14, 14), 0);
}

// The width is spread evenly around the line: 5 pixels around row 20 are rows 18 to 22. Both
// values given to SetLineSize come back unchanged from GetLineSize.
TEST_F(GraphicTest, AWideLineCoversItsWidth)
{
    graphic.SetColor(8);
    graphic.SetLineSize(1, 5);
    graphic.DrawLine(20, 20, 60, 20);
    EXPECT_EQ(graphic.GetPixel(40, 18), 8);
    EXPECT_EQ(graphic.GetPixel(40, 22), 8);
    EXPECT_EQ(graphic.GetPixel(40, 25), 0);
    int parameter = 0;
    int width = 0;
    graphic.GetLineSize(&parameter, &width);
    EXPECT_EQ(parameter, 1);
    EXPECT_EQ(width, 5);
}

// The origin is subtracted from line coordinates: with an origin of (0, 100), a line at y 100
// lands in row 0 of the page. Text at y 100 stays at 100.
TEST_F(GraphicTest, TheOriginMovesLinesButNotTexts)
{
    graphic.SetActivePage(3);
    graphic.SetOrigin(0, 100);
    graphic.SetColor(2);
    graphic.DrawLine(0, 100, 50, 100);
    EXPECT_EQ(graphic.GetPixel(0, 0), 2);
    EXPECT_EQ(graphic.GetPixel(49, 0), 2);
    EXPECT_EQ(graphic.GetPixel(0, 100), 0);
    graphic.SetColor(9);
    graphic.DrawText(0, 100, "HH");
    const QRect text = BoundsOf(PixelsOfColor(graphic, 9));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.top(), 100);
    // No colour is set again after the change of page. The line on page 0 still comes out in 9,
    // the colour chosen while page 3 was active.
    graphic.SetActivePage(0);
    graphic.DrawLine(0, 100, 50, 100);
    EXPECT_EQ(graphic.GetPixel(0, 100), 9) << "page 0 keeps its own origin";
}

// With the origin applied, (3, 4) would land at (-7, -6), off the page, where GetPixel answers 0.
// The second PutPixel repeats colour 12 in Xor mode; if the mode counted, the pixel would cancel
// itself out.
TEST_F(GraphicTest, PixelsIgnoreTheOriginAndTheDrawMode)
{
    graphic.SetOrigin(10, 10);
    graphic.SetColor(12);
    graphic.PutPixel(3, 4);
    EXPECT_EQ(graphic.GetPixel(3, 4), 12);
    EXPECT_EQ(graphic.GetPixel(-7, -6), 0);
    graphic.SetDrawMode(DrawMode::Xor);
    graphic.PutPixel(3, 4);
    EXPECT_EQ(graphic.GetPixel(3, 4), 12);
}

// InvertRect puts the draw mode back but leaves the fill colour at kInvertColor, so a caller has
// to set its own fill colour again before the next fill.
TEST_F(GraphicTest, InvertRectTwiceRestoresThePage)
{
    graphic.SetFillColor(40);
    graphic.FillRect(0, 0, 20, 20);
    graphic.SetDrawMode(DrawMode::Copy);
    graphic.InvertRect(Rect(5, 5, 10, 10));
    EXPECT_NE(graphic.GetPixel(5, 5), 40);
    EXPECT_EQ(graphic.GetPixel(11, 11), 40);
    EXPECT_EQ(graphic.DrawModeValue(), DrawMode::Copy);
    EXPECT_EQ(graphic.FillColor(), kInvertColor);
    graphic.InvertRect(Rect(5, 5, 10, 10));
    EXPECT_EQ(graphic.GetPixel(5, 5), 40);
    EXPECT_EQ(graphic.GetPixel(10, 10), 40);
}

TEST_F(GraphicTest, XorModeWithColourFifteenInvertsLikeInvertRect)
{
    graphic.SetFillColor(40);
    graphic.FillRect(0, 0, 9, 9);
    graphic.SetDrawMode(DrawMode::Xor);
    graphic.SetFillColor(kInvertColor);
    graphic.FillRect(0, 0, 4, 4);
    // The exclusive or of two palette colours need not be a palette entry, and GetPixel would
    // round it to the nearest one. The raw image is therefore compared, with the alpha byte masked
    // off.
    const QImage* page = graphic.PageImage(0);
    PaletteEntry fifteen;
    PaletteEntry forty;
    graphic.GetPaletteColor(&fifteen, 15);
    graphic.GetPaletteColor(&forty, 40);
    EXPECT_EQ(page->pixel(2, 2) & 0xFFFFFF, (qRgb(fifteen.red ^ forty.red, fifteen.green ^ forty.green,
                                                   fifteen.blue ^ forty.blue) & 0xFFFFFF));
}

// The pattern is a chessboard in which pixels with an odd x + y are drawn, 32 of the 64. The gaps
// keep their colour 0 and are not painted in the fill colour 1.
TEST_F(GraphicTest, FillPatternOneCoversEveryOtherPixelFromThePageCorner)
{
    graphic.SetFillColor(1);
    graphic.FillRectPattern(1, Rect(0, 0, 7, 7), 20);
    EXPECT_EQ(graphic.GetPixel(0, 0), 0);
    EXPECT_EQ(graphic.GetPixel(1, 0), 20);
    EXPECT_EQ(graphic.GetPixel(0, 1), 20);
    EXPECT_EQ(graphic.GetPixel(1, 1), 0);
    EXPECT_EQ(PixelsOfColor(graphic, 20).size(), 32u);
    EXPECT_EQ(graphic.FillColor(), 1) << "the fill colour is restored";
    graphic.FillRect(20, 20, 21, 21);
    EXPECT_EQ(PixelsOfColor(graphic, 1).size(), 4u) << "and the pattern ends with the call";
}

// Pattern 2 covers one pixel in four, 16 of 64. Pattern 3 is drawn from x 8, a multiple of eight,
// so that its first column falls on pixel 8 and 0x88 gives pixels 8 and 12. The highest bit is the
// leftmost pixel.
TEST_F(GraphicTest, FillPatternsTwoAndThreeAsBuiltIn)
{
    graphic.FillRectPattern(2, Rect(0, 0, 7, 7), 21);
    EXPECT_EQ(graphic.GetPixel(1, 0), 21);
    EXPECT_EQ(graphic.GetPixel(1, 1), 0);
    EXPECT_EQ(PixelsOfColor(graphic, 21).size(), 16u);
    graphic.FillRectPattern(3, Rect(8, 0, 15, 7), 22);
    // Row 1 is 0x88: pixels 0 and 4 of each eight.
    EXPECT_EQ(graphic.GetPixel(8, 1), 22);
    EXPECT_EQ(graphic.GetPixel(12, 1), 22);
    EXPECT_EQ(graphic.GetPixel(9, 1), 0);
    // Row 3 is 0x22: pixels 2 and 6.
    EXPECT_EQ(graphic.GetPixel(10, 3), 22);
    EXPECT_EQ(graphic.GetPixel(8, 3), 0);
}

// Valid numbers start at 1, so 0 is refused just like a number beyond the end.
TEST_F(GraphicTest, APatternNumberBeyondThreeDrawsNothing)
{
    for (int pattern : {0, 4, -1}) {
        graphic.FillRectPattern(pattern, Rect(0, 0, 7, 7), 20);
        EXPECT_TRUE(PixelsOfColor(graphic, 20).empty()) << pattern;
    }
}

// Sixteen colours make 0 to 15 the valid range, so 16 is the first number refused. SetColor
// returns the previous colour, and 0 is also its answer to a refusal; the stored colour has to be
// read to tell the two apart.
TEST(GraphicRefusalTest, ColoursBeyondThePaletteAreRefused)
{
    RecordingHost host;
    CGdiGraphicInterface graphic(&host);
    ASSERT_TRUE(InitPanel(graphic, host, 640, 480, 16));
    EXPECT_EQ(graphic.SetColor(3), 0);
    EXPECT_EQ(graphic.SetColor(16), 0);
    EXPECT_EQ(graphic.Color(), 3);
    EXPECT_EQ(graphic.SetFillColor(300), 0);
    EXPECT_EQ(graphic.SetFillColor(-1), 0);
    EXPECT_EQ(graphic.FillColor(), 0);
    // The pixel looked at, (20, 10), lies on the top edge of the triangle. Its line colour 2 is
    // valid, but the refused fill colour stops the outline as well.
    const PanelPoint triangle[] = {{10, 10}, {30, 10}, {20, 30}};
    graphic.DrawPolygon(triangle, 3, false, 2, 200, 1);
    EXPECT_EQ(graphic.GetPixel(20, 10), 0) << "a polygon with a fill colour beyond the palette is not drawn";
}

// SetActivePage returns the page that was active before, so the first 0 means page 0 and the other
// two calls return 0 for a refusal. ActivePage shows the difference: it stays at 3.
TEST_F(GraphicTest, PageNumbersBeyondTheTableAreRefused)
{
    EXPECT_EQ(graphic.SetActivePage(3), 0);
    EXPECT_EQ(graphic.SetActivePage(6), 0);
    EXPECT_EQ(graphic.SetActivePage(-1), 0);
    EXPECT_EQ(graphic.ActivePage(), 3);
    EXPECT_EQ(graphic.CreatePage(6, 10, 10), 0);
    EXPECT_EQ(graphic.DeletePage(7), 0);
    EXPECT_EQ(graphic.GetPageWidth(9), 0);
}

// Creating a page in a used slot replaces the old page without a DeletePage first. Deleting an
// empty slot returns 0.
TEST_F(GraphicTest, PrintPageIsCreatedReplacedAndDeleted)
{
    EXPECT_EQ(graphic.CreatePage(4, 100, 50), 1);
    EXPECT_EQ(graphic.CreatePage(4, 30, 20), 1);
    EXPECT_EQ(graphic.GetPageWidth(4), 30);
    EXPECT_EQ(graphic.DeletePage(4), 1);
    EXPECT_EQ(graphic.DeletePage(4), 0);
    graphic.SetActivePage(4);
    graphic.FillRect(0, 0, 5, 5);
    EXPECT_EQ(graphic.GetPixel(0, 0), 0) << "drawing into an empty slot does nothing";
}

// Defining a number that is in use returns 1, as if it had worked, but the size of 10 stays. To
// change a font, DeleteFont has to come first, as the next test does.
TEST_F(GraphicTest, DefineFontKeepsTheFirstDefinition)
{
    ASSERT_EQ(graphic.DefineFont(5, "Liberation Sans", 10, 0), 1);
    ASSERT_EQ(graphic.SelectFont(5), 1);
    const int small = graphic.GetTextWidth("WWWW");
    EXPECT_EQ(graphic.DefineFont(5, "Liberation Sans", 40, 0), 1);
    EXPECT_EQ(graphic.SelectFont(5), 1);
    EXPECT_EQ(graphic.GetTextWidth("WWWW"), small);
}

// A page refers to its font by number, so the new definition takes effect without another
// SelectFont, on the active page and on page 3 alike.
TEST_F(GraphicTest, ARedefinedFontReachesThePagesThatHoldItsNumber)
{
    ASSERT_EQ(graphic.SelectFont(0), 1);
    const int before = graphic.GetFontHeight();
    EXPECT_EQ(graphic.DeleteFont(0), 1);
    EXPECT_EQ(graphic.DeleteFont(0), 0);
    ASSERT_EQ(graphic.DefineFont(0, "Liberation Sans", 36, 0), 1);
    EXPECT_GT(graphic.GetFontHeight(), before);
    graphic.SetActivePage(3);
    EXPECT_GT(graphic.GetFontHeight(), before) << "every page made with font 0 follows";
}

// Valid numbers run from 0 to kPanelFontCount - 1, so the count itself is the first one refused.
TEST_F(GraphicTest, FontNumbersBeyondTheTableAreRefused)
{
    EXPECT_EQ(graphic.DefineFont(kPanelFontCount, "Arial", 12, 0), 0);
    EXPECT_EQ(graphic.DefineFont(-1, "Arial", 12, 0), 0);
    EXPECT_EQ(graphic.SelectFont(255), 0);
    EXPECT_EQ(graphic.DeleteFont(200), 0);
}

// The return value 0 is the one sign that the selection failed; measuring text still works and
// gives sizes above zero.
TEST_F(GraphicTest, AnUndefinedFontLeavesTheSystemFontOnThePage)
{
    EXPECT_EQ(graphic.SelectFont(50), 0);
    EXPECT_GT(graphic.GetFontHeight(), 0);
    EXPECT_GT(graphic.GetTextWidth("A"), 0);
}

// Text layout relies on these relations: height is ascent plus descent, and capitals do not rise
// above the ascent. An empty text has a width of 0.
TEST_F(GraphicTest, FontMetricsHangTogether)
{
    ASSERT_EQ(graphic.DefineFont(1, "Liberation Sans", 20, 0), 1);
    ASSERT_EQ(graphic.SelectFont(1), 1);
    EXPECT_EQ(graphic.GetFontHeight(), graphic.GetFontAscent() + graphic.GetFontDescent());
    EXPECT_GE(graphic.GetFontHeight(), 20);
    EXPECT_LE(graphic.GetFontCapHeight(), graphic.GetFontAscent());
    EXPECT_GT(graphic.GetFontCapHeight(), 10);
    EXPECT_GT(graphic.GetTextWidth("WW"), graphic.GetTextWidth("W"));
    EXPECT_EQ(graphic.GetTextWidth(""), 0);
}

struct TextAlignCase {
    const char* name;
    int horizontal;
    int vertical;
};

void PrintTo(const TextAlignCase& c, std::ostream* out)
{
    *out << c.name;
}


class TextAlignTest : public GraphicTest, public ::testing::WithParamInterface<TextAlignCase> {};

// SetTextAlign returns the new flags joined by or, unlike SetDrawMode, which returns the previous
// value.
TEST_P(TextAlignTest, TextPixelsLieInTheAlignedBox)
{
    const TextAlignCase& c = GetParam();
    ASSERT_EQ(graphic.DefineFont(1, "Liberation Sans", 20, 0), 1);
    ASSERT_EQ(graphic.SelectFont(1), 1);
    EXPECT_EQ(graphic.SetTextAlign(c.horizontal, c.vertical), c.horizontal | c.vertical);
    graphic.SetColor(9);
    EXPECT_EQ(graphic.DrawText(200, 200, "HIH"), 1);
    const int width = graphic.GetTextWidth("HIH");
    const int height = graphic.GetFontHeight();
    // The expected left edge follows from the measured text width: centred text starts half a
    // width before x 200, right-aligned text a full width before it.
    int left = 200;
    if (c.horizontal == TextAlign::Centre)
        left -= width / 2;
    else if (c.horizontal == TextAlign::Right)
        left -= width;
    // Both vertical shifts go one pixel further up than the height alone demands. With a height of
    // 24, centred text starts at 200 - 13 = 187 and bottom-aligned text at 200 - 25 = 175.
    int top = 200;
    if (c.vertical == TextAlign::VerticalCentre)
        top -= height / 2 + 1;
    else if (c.vertical == TextAlign::Bottom)
        top -= height + 1;
    // The box leaves one column at the sides and two rows above and below as tolerance, since
    // glyphs may reach slightly past their measured size.
    const QRect box(left - 1, top - 2, width + 2, height + 4);
    const auto pixels = PixelsOfColor(graphic, 9);
    // Without a minimum number of pixels the loop below would also pass when no text was drawn.
    ASSERT_GT(pixels.size(), 20u);
    for (const QPoint& p : pixels)
        ASSERT_TRUE(box.contains(p)) << p.x() << "," << p.y();
    // An H fills most of the box's width and the cap height.
    const QRect bounds = BoundsOf(pixels);
    EXPECT_GT(bounds.width(), width * 3 / 4);
    EXPECT_GT(bounds.height(), 10);
}

INSTANTIATE_TEST_SUITE_P(Flags, TextAlignTest,
                         ::testing::Values(TextAlignCase{"LeftTop", TextAlign::Left, TextAlign::Top},
                                           TextAlignCase{"CentreMiddle", TextAlign::Centre, TextAlign::VerticalCentre},
                                           TextAlignCase{"RightBottom", TextAlign::Right, TextAlign::Bottom}),
                         test::CaseName);

// Smoothed text would contain mixed shades. GetPixel would round these to a palette entry and hide
// them, so the raw image is compared with the two exact colours.
TEST_F(GraphicTest, TextKeepsExactlyItsPaletteColour)
{
    graphic.SetFillColor(30);
    graphic.FillRect(0, 0, 200, 100);
    graphic.SetColor(9);
    graphic.DrawText(10, 10, "Antialias?");
    const QImage* page = graphic.PageImage(0);
    PaletteEntry back;
    PaletteEntry ink;
    graphic.GetPaletteColor(&back, 30);
    graphic.GetPaletteColor(&ink, 9);
    for (int y = 0; y <= 100; ++y)
        for (int x = 0; x <= 200; ++x) {
            const QRgb rgb = page->pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(rgb == (qRgb(back.red, back.green, back.blue) & 0xFFFFFF) ||
                        rgb == (qRgb(ink.red, ink.green, ink.blue) & 0xFFFFFF))
                << x << "," << y;
        }
}

// A length of -1 stands for the whole text, and the last argument is the number of lines, here 2.
// The block is centred vertically as well as horizontally.
TEST_F(GraphicTest, TextBoxCentresItsLinesAndStaysInsideTheRectangle)
{
    ASSERT_EQ(graphic.DefineFont(1, "Liberation Sans", 16, 0), 1);
    ASSERT_EQ(graphic.SelectFont(1), 1);
    graphic.SetColor(11);
    const PanelRect box = Rect(100, 100, 300, 200);
    const int height = graphic.DrawTextBox("AB\r\nCD", -1, box, TextAlign::Centre, 0, 2);
    // The last line counts without its descent: with a font height of 20 and a descent of 4, two
    // lines would give 36.
    EXPECT_EQ(height, 2 * graphic.GetFontHeight() - graphic.GetFontDescent());
    const auto pixels = PixelsOfColor(graphic, 11);
    ASSERT_FALSE(pixels.empty());
    const QRect bounds = BoundsOf(pixels);
    // A QRect of 200 by 100 from (100, 100) ends at pixel (299, 199), so the right and bottom edge
    // of the box have to stay empty.
    EXPECT_TRUE(QRect(100, 100, 200, 100).contains(bounds));
    // Two lines: the block's middle is near the rectangle's middle.
    EXPECT_NEAR(bounds.center().y(), 150, 6);
    EXPECT_NEAR(bounds.center().x(), 200, 6);
    EXPECT_GT(bounds.height(), graphic.GetFontHeight()) << "the line break is honoured";
}

// The alignment passed to DrawTextBox remains set afterwards. A caller that wants left-aligned
// text next has to call SetTextAlign again.
TEST_F(GraphicTest, TextBoxAlignmentStaysForDrawText)
{
    graphic.SetColor(11);
    graphic.DrawTextBox("X", 1, Rect(0, 0, 100, 40), TextAlign::Right, 0, 1);
    EXPECT_GT(BoundsOf(PixelsOfColor(graphic, 11)).left(), 70);
    graphic.SetColor(12);
    graphic.DrawText(300, 300, "X");
    EXPECT_LT(BoundsOf(PixelsOfColor(graphic, 12)).right(), 300) << "right aligned at the point";
}

// The 30-pixel font is too high for the 10 rows and the text too long for the 40 columns, so the
// clipping is needed in both directions.
TEST_F(GraphicTest, TextBoxClipsToItsRectangle)
{
    ASSERT_EQ(graphic.DefineFont(1, "Liberation Sans", 30, 0), 1);
    ASSERT_EQ(graphic.SelectFont(1), 1);
    graphic.SetColor(11);
    graphic.DrawTextBox("WWWWWWWWWW", -1, Rect(50, 50, 90, 60), TextAlign::Left, 0, 1);
    const auto pixels = PixelsOfColor(graphic, 11);
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(QRect(50, 50, 40, 10).contains(BoundsOf(pixels)));
}

// Both texts start with the same letter, so equal widths mean that the four W after the given
// length of 1 were left out.
TEST_F(GraphicTest, TextBoxDrawsOnlyTheGivenLength)
{
    graphic.SetColor(11);
    graphic.DrawTextBox("I", -1, Rect(0, 0, 200, 40), TextAlign::Left, 0, 1);
    const int one = BoundsOf(PixelsOfColor(graphic, 11)).width();
    graphic.SetColor(12);
    graphic.DrawTextBox("IWWWW", 1, Rect(0, 50, 200, 90), TextAlign::Left, 0, 1);
    EXPECT_EQ(BoundsOf(PixelsOfColor(graphic, 12)).width(), one);
}

// Unlike FillRect, FillEllipse stays within 10 to 29 for corners 10 and 30. The corner (10, 10)
// lies inside the enclosing rectangle but outside the curve.
TEST_F(GraphicTest, EllipseOutlineAndFillLeaveTheRightAndBottomEdgeOut)
{
    graphic.SetFillColor(13);
    graphic.FillEllipse(Rect(10, 10, 30, 30));
    EXPECT_EQ(graphic.GetPixel(20, 20), 13);
    EXPECT_EQ(graphic.GetPixel(10, 10), 0);
    EXPECT_EQ(graphic.GetPixel(30, 20), 0);
    EXPECT_TRUE(QRect(10, 10, 20, 20).contains(BoundsOf(PixelsOfColor(graphic, 13))));
    graphic.SetColor(14);
    graphic.DrawEllipse(Rect(50, 10, 70, 30));
    EXPECT_EQ(graphic.GetPixel(60, 20), 0) << "an outline has no fill";
    EXPECT_EQ(graphic.GetPixel(50, 20), 14);
    EXPECT_EQ(BoundsOf(PixelsOfColor(graphic, 14)), QRect(50, 10, 20, 20));
}

// The middle of the top side, (30, 10), is filled while the corner (10, 10) is not: the rounding
// takes away just the corners. As with the ellipse, the right edge at x 50 is left out.
TEST_F(GraphicTest, RoundRectCornersStayEmpty)
{
    graphic.SetFillColor(16);
    graphic.FillRoundRect(Rect(10, 10, 50, 40), PanelPoint{16, 16});
    EXPECT_EQ(graphic.GetPixel(30, 25), 16);
    EXPECT_EQ(graphic.GetPixel(30, 10), 16);
    EXPECT_EQ(graphic.GetPixel(10, 10), 0);
    EXPECT_EQ(graphic.GetPixel(50, 25), 0);
    graphic.SetColor(17);
    graphic.DrawRoundRect(Rect(60, 10, 100, 40), PanelPoint{16, 16});
    EXPECT_EQ(graphic.GetPixel(80, 10), 17);
    EXPECT_EQ(graphic.GetPixel(80, 25), 0);
    EXPECT_EQ(graphic.GetPixel(60, 10), 0);
    EXPECT_EQ(BoundsOf(PixelsOfColor(graphic, 17)), QRect(60, 10, 40, 30));
}

// An origin of -100 moves the shape 100 pixels to the right, so its corner (10, 10) is found at
// (110, 10). Line and fill colour come with the call and do not depend on SetColor or
// SetFillColor.
TEST_F(GraphicTest, PolygonFillsInsideAndOutlinesInItsOwnColours)
{
    graphic.SetOrigin(-100, 0);
    graphic.SetDrawMode(DrawMode::Xor);
    const PanelPoint square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    graphic.DrawPolygon(square, 4, false, 18, 19, 0);
    EXPECT_EQ(graphic.GetPixel(120, 20), 19) << "offset by the origin, drawn in copy mode";
    EXPECT_EQ(graphic.GetPixel(110, 10), 18);
    EXPECT_EQ(graphic.GetPixel(130, 30), 18);
    EXPECT_EQ(graphic.GetPixel(131, 20), 0) << "line width 0 is one pixel";
    const PanelPoint other[] = {{50, 10}, {70, 10}, {70, 30}, {50, 30}};
    // The flag true leaves the inside empty, although a valid fill colour is still passed.
    graphic.DrawPolygon(other, 4, true, 18, 19, 1);
    EXPECT_EQ(graphic.GetPixel(160, 20), 0) << "hollow";
    EXPECT_EQ(graphic.GetPixel(150, 20), 18);
}

// The target page comes first and the source page second. The block at (10, 10) on page 3 arrives
// at (100, 50) on page 0.
TEST_F(GraphicTest, CopyPageCopiesAnAreaBetweenPages)
{
    graphic.SetActivePage(3);
    graphic.SetFillColor(23);
    graphic.FillRect(10, 10, 19, 19);
    graphic.CopyPage(0, 3, 10, 10, 20, 20, 100, 50);
    graphic.SetActivePage(0);
    EXPECT_EQ(BoundsOf(PixelsOfColor(graphic, 23)), QRect(100, 50, 10, 10));
}

// The row starts as 25 in pixel 0 and 24 in pixels 1 to 9. Moved by two it has to read 25 in pixel
// 2 and 24 in 3 to 11. Source and target share pixels 2 to 9, so a source pixel must not be
// overwritten before it has been read.
TEST_F(GraphicTest, CopyPageOntoItselfHandlesOverlap)
{
    graphic.SetFillColor(24);
    graphic.FillRect(0, 0, 9, 0);
    graphic.SetFillColor(25);
    graphic.FillRect(0, 0, 0, 0);
    graphic.CopyPage(0, 0, 0, 0, 10, 1, 2, 0);
    EXPECT_EQ(graphic.GetPixel(2, 0), 25);
    EXPECT_EQ(graphic.GetPixel(3, 0), 24);
    EXPECT_EQ(graphic.GetPixel(11, 0), 24);
    EXPECT_EQ(graphic.GetPixel(12, 0), 0);
}

// The calls come in pairs with the same area: the first copies the area to the corner of page 5
// and makes that page active, the second copies it back and returns to page 0.
TEST_F(GraphicTest, SwapOverlayTwiceShowsWhatWasDrawnInPageFive)
{
    graphic.SetFillColor(26);
    graphic.FillRect(0, 0, 99, 99);
    const PanelRect area = Rect(20, 20, 60, 50);
    graphic.SwapOverlay(area);
    EXPECT_EQ(graphic.ActivePage(), 5);
    EXPECT_EQ(graphic.GetPixel(0, 0), 26) << "page 5 starts as a copy of the area";
    // The area is 40 by 30 pixels, so on page 5 it ends at (39, 29) and this pixel lies just
    // outside the copy.
    EXPECT_EQ(graphic.GetPixel(40, 30), 0);
    graphic.SetFillColor(27);
    graphic.FillRect(5, 5, 9, 9);
    graphic.SwapOverlay(area);
    EXPECT_EQ(graphic.ActivePage(), 0);
    // Page 5 starts at the corner (20, 20) of the area, so its pixel (5, 5) returns to (25, 25).
    // The pixel before it, (24, 24), keeps the background.
    EXPECT_EQ(graphic.GetPixel(25, 25), 27);
    EXPECT_EQ(graphic.GetPixel(24, 24), 26);
    EXPECT_EQ(graphic.GetPixel(59, 49), 26);
    EXPECT_EQ(PixelsOfColor(graphic, 27).size(), 25u);
    PanelRect overlay;
    graphic.GetOverlayRect(&overlay);
    EXPECT_EQ(overlay.x1, 20);
    EXPECT_EQ(overlay.y2, 50);
}

// Page 1 is the strip of 620 by 40 pixels, so (619, 39) is its last pixel. Page 0 has to stay
// untouched.
TEST_F(GraphicTest, ClearPageUsesTheFillColour)
{
    graphic.SetActivePage(1);
    graphic.SetFillColor(28);
    graphic.ClearPage();
    EXPECT_EQ(graphic.GetPixel(0, 0), 28);
    EXPECT_EQ(graphic.GetPixel(619, 39), 28);
    graphic.SetActivePage(0);
    EXPECT_EQ(graphic.GetPixel(0, 0), 0);
}

// The count is compared with its value after SetUp, which may have asked for repaints already.
// Code that draws with just PutPixel or LineTo has to get its repaint from elsewhere.
TEST_F(GraphicTest, DrawingAsksTheWindowToRepaintButPixelsDoNot)
{
    const int before = host.repaints;
    graphic.PutPixel(1, 1);
    graphic.MoveTo(0, 0);
    graphic.LineTo(5, 5);
    EXPECT_EQ(host.repaints, before);
    graphic.FillRect(0, 0, 1, 1);
    EXPECT_EQ(host.repaints, before + 1);
}

// The window starts white, so black at (4, 4), where nothing was drawn, proves that the whole page
// is copied and not just the changed pixel.
TEST_F(GraphicTest, PaintShowsPageZero)
{
    graphic.SetFillColor(29);
    graphic.FillRect(3, 3, 3, 3);
    QImage window(640, 480, QImage::Format_RGB32);
    window.fill(Qt::white);
    QPainter painter(&window);
    graphic.Paint(painter);
    painter.end();
    PaletteEntry entry;
    graphic.GetPaletteColor(&entry, 29);
    EXPECT_EQ(window.pixel(3, 3) & 0xFFFFFF, qRgb(entry.red, entry.green, entry.blue) & 0xFFFFFF);
    EXPECT_EQ(window.pixel(4, 4) & 0xFFFFFF, 0u);
}

// Time is read from the host, so the test compares host.now before and after. The wait may run
// past its 100 by less than 20, and more than one pump shows that messages are handled while it
// lasts.
TEST_F(GraphicTest, DelayHoldsTheCycleTimerAndPumpsUntilTheTimeHasPassed)
{
    const int64_t start = host.now;
    EXPECT_EQ(graphic.Delay(100), 1);
    EXPECT_GE(host.now - start, 100);
    EXPECT_LT(host.now - start, 120);
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.starts, 1);
    EXPECT_GT(host.pumps, 1);
}

// The quit comes 30 into a wait of 1000, and Delay has to notice it within 20. One stop without a
// start shows that the timer is not set going again for a program that is ending.
TEST_F(GraphicTest, DelayReturnsZeroWhenTheProgramQuitsAndLeavesTheTimerStopped)
{
    host.quitAt = host.now + 30;
    EXPECT_EQ(graphic.Delay(1000), 0);
    EXPECT_LT(host.now, host.quitAt + 20);
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.starts, 0);
}

TEST_F(GraphicTest, BeepsGoToTheHost)
{
    graphic.Beep(500, 100);
    graphic.Beep(1000, 80);
    EXPECT_EQ(host.beeps, (std::vector<std::pair<int, int>>{{500, 100}, {1000, 80}}));
}

// The owned flag says that the box belongs to the window. The cycle timer is stopped once, and the
// window is asked once to close.
TEST_F(GraphicTest, FatalErrorShowsTheBoxOverTheWindowAndClosesIt)
{
    EXPECT_EQ(graphic.FatalError("Project damaged"), 0);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Project damaged");
    EXPECT_EQ(host.boxes[0].caption, "Fatal Error");
    EXPECT_TRUE(host.boxes[0].owned);
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.closes, 1);
}

// A host is present, but without Init there is no page 0. The message is still shown, while timer
// and window are left alone.
TEST(GraphicFatalErrorTest, BeforePageZeroTheBoxHasNoOwner)
{
    RecordingHost host;
    CGdiGraphicInterface graphic(&host);
    EXPECT_EQ(graphic.FatalError("Too early"), 0);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_FALSE(host.boxes[0].owned);
    EXPECT_EQ(host.closes, 0);
    EXPECT_EQ(host.stops, 0);
}

TEST(GraphicFatalErrorTest, WithoutAWindowHostTheBoxIsTheProgramsErrorBox)
{
    // The graphics exist before the window: a start that fails before it (no project
    // file) still shows its message to the user.
    test::ScriptedMessageSink sink;
    CGdiGraphicInterface graphic;
    EXPECT_EQ(graphic.FatalError("<12> No project file found (*.VFX) !"), 0);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text, "<12> No project file found (*.VFX) !");
    // The style also holds bits other than the icon, so the icon part is masked out before it is
    // compared.
    EXPECT_EQ(sink.Messages()[0].style & platform::MessageStyle::IconMask, platform::MessageStyle::IconError);
}

// Bounds of zero and below have no valid result in the range, so they give 0. For a bound of 7 the
// results are 0 to 6.
TEST_F(GraphicTest, RandomStaysBelowItsBoundAndZeroIsSafe)
{
    EXPECT_EQ(graphic.Random(0), 0);
    EXPECT_EQ(graphic.Random(-5), 0);
    for (int i = 0; i < 200; ++i) {
        const int value = graphic.Random(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
    }
}

struct RectCase {
    const char* name;
    PanelRect first;
    PanelRect second;
    int overlap;
};

void PrintTo(const RectCase& c, std::ostream* out)
{
    *out << c.name;
}


// The fixture is used for its ready interface; the rectangles are compared by their coordinates
// and nothing is drawn.
class IntersectTest : public GraphicTest, public ::testing::WithParamInterface<RectCase> {};

// Both orders are tried, since the answer must not depend on which rectangle comes first.
TEST_P(IntersectTest, OverlapExcludesTheRightAndBottomEdge)
{
    EXPECT_EQ(graphic.IntersectRects(GetParam().first, GetParam().second), GetParam().overlap);
    EXPECT_EQ(graphic.IntersectRects(GetParam().second, GetParam().first), GetParam().overlap);
}

// In Touching, x 10 is the excluded edge of the first rectangle and the first column of the
// second, so they share no pixel. Empty lies within the other rectangle but contains no pixel
// itself, which also gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, IntersectTest,
                         ::testing::Values(RectCase{"Overlapping", Rect(0, 0, 10, 10), Rect(5, 5, 15, 15), 1},
                                           RectCase{"Touching", Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), 0},
                                           RectCase{"Inside", Rect(0, 0, 10, 10), Rect(2, 2, 3, 3), 1},
                                           RectCase{"Apart", Rect(0, 0, 10, 10), Rect(0, 20, 10, 30), 0},
                                           RectCase{"Empty", Rect(0, 0, 10, 10), Rect(5, 5, 5, 5), 0}),
                         test::CaseName);

// The left and top edge belong to the rectangle: 10 to 19 is inside, 9 and 20 are outside.
// Neighbouring rectangles therefore do not both claim a point on their common edge.
TEST_F(GraphicTest, PointInRectExcludesTheRightAndBottomEdge)
{
    const PanelRect r = Rect(10, 10, 20, 20);
    EXPECT_EQ(graphic.PointInRect(10, 10, r), 1);
    EXPECT_EQ(graphic.PointInRect(19, 19, r), 1);
    EXPECT_EQ(graphic.PointInRect(20, 15, r), 0);
    EXPECT_EQ(graphic.PointInRect(15, 20, r), 0);
    EXPECT_EQ(graphic.PointInRect(9, 15, r), 0);
}

// Page 1 still reads 0 after page 0 was given 5, and the values set on page 1 do not overwrite
// those of page 0.
TEST_F(GraphicTest, WindowRecordsBelongToTheirPage)
{
    graphic.SetWindowPos(5, 6);
    graphic.SetWindowSize(70, 80);
    graphic.SetActivePage(1);
    EXPECT_EQ(graphic.GetWindowX(), 0);
    graphic.SetWindowPos(1, 2);
    graphic.SetActivePage(0);
    EXPECT_EQ(graphic.GetWindowX(), 5);
    EXPECT_EQ(graphic.GetWindowY(), 6);
    EXPECT_EQ(graphic.GetWindowHeight(), 80);
}

TEST_F(GraphicTest, PageRectAndPaletteColour)
{
    PanelRect rect;
    graphic.GetPageRect(&rect, 1);
    EXPECT_EQ(rect.x2, 620);
    EXPECT_EQ(rect.y2, 40);
    // Page 4 does not exist here. The rectangle still holds 620 from page 1, so a result of 0
    // shows that it is written for an empty slot too.
    graphic.GetPageRect(&rect, 4);
    EXPECT_EQ(rect.x2, 0);
    PaletteEntry entry;
    graphic.GetPaletteColor(&entry, 10);
    EXPECT_EQ(entry.red, 10);
    EXPECT_EQ(entry.green, 30);
    EXPECT_EQ(entry.blue, 50);
    EXPECT_EQ(graphic.Reserved56(), 0);
    EXPECT_EQ(graphic.Reserved57(), 0);
}

// The distance is the sum of the squared channel differences: for entry 100 that is 1 + 9 + 9 =
// 19. A position outside the page gives 0, which a caller cannot tell from a pixel of colour 0.
TEST_F(GraphicTest, GetPixelGivesTheNearestPaletteColour)
{
    graphic.SetFillColor(100);
    graphic.FillRect(0, 0, 0, 0);
    graphic.SetDrawMode(DrawMode::Xor);
    graphic.SetFillColor(1);
    graphic.FillRect(0, 0, 0, 0);
    // (100, 44, 244) xor (1, 3, 5) is (101, 47, 241), which is no entry: the nearest is
    // entry 100 (distance 19), not entry 101 (101, 47, 249; distance 64).
    EXPECT_EQ(graphic.GetPixel(0, 0), 100);
    EXPECT_EQ(graphic.GetPixel(-1, 0), 0);
}

}  // namespace
