/*
 * Checks the mask view's drawing by painting into QImage objects and reading pixels back, first as
 * a window and then as a printed page. The fixture holds the settings and the project palette; its
 * helpers change a few fields and hand the whole set to the view, so later calls in a test build
 * on earlier ones. Window tests go through OnDraw, page tests through OnPrint. Mask y values fall
 * downwards, so mask point (10, -10) is pixel (10, 10) at zoom 1 without scrolling. Right and
 * bottom edges are exclusive in pixels.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FakeMaskViewHost.h"
#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawRect.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/VfBitmap.h"
#include "EnglishTexts.h"
#include "support/CaseNames.h"

namespace test {
namespace {

enum Index { kBlackIndex, kWhiteIndex, kRedIndex, kBlueIndex, kGreenIndex };
const QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);

// The 640 x 480 mask of the view fixture painted into an 800 x 600 window, with a small
// project palette; the grid is blue and off unless a test turns it on.
class ViewDrawTest : public ViewFixture {
protected:
    ViewDrawTest()
    {
        // The entries stand in the order of the Index enum, because the tests use those values as
        // colour numbers: entry 2 must be red and entry 3 the blue of the grid. Change both
        // together.
        m_palette.CreatePalette({{0, 0, 0, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}});
        SetProjectPalette(&m_palette);
        doc.m_nBackColor = CVantrelDoc::kNoBackground;
        settings.gridColor = kBlueIndex;
        settings.gridSpacing = 20;
        settings.gridStyle = 1;
        UseSettings(settings);
    }
    // The palette is registered as a pointer to m_palette, so it is taken back before that member
    // is destroyed with the fixture.
    ~ViewDrawTest() override { SetProjectPalette(nullptr); }

    // Style 0 gives dotted lines, 1 solid lines and 2 dots. In the flags, value 1 shows the grid
    // and value 2 puts it over the objects, so the default shows it beneath them. A zoom set
    // before stays in force, since only these two fields change.
    void Grid(int style, int flags = 1)
    {
        settings.gridStyle = style;
        settings.gridFlags = flags;
        UseSettings(settings);
    }
    void Zoom(double zoom)
    {
        settings.zoom = zoom;
        UseSettings(settings);
    }
    QImage Paint(const ClientRect& clip = ClientRect{0, 0, 800, 600})
    {
        QImage window(800, 600, QImage::Format_RGB32);
        // This colour is neither silver nor in the project palette, so a pixel that still has it
        // was not painted.
        window.fill(qRgb(1, 2, 3));
        QPainter painter(&window);
        view.OnDraw(painter, clip);
        return window;
    }
    // The grid alone, as on paper (no outline), at scale 1.
    QImage PaintGridOnly()
    {
        // The page is larger than the 640 x 480 mask, so the tests can look just past its right
        // and bottom edges.
        QImage page(700, 500, QImage::Format_RGB32);
        page.fill(kSilver);
        QPainter painter(&page);
        view.DrawGrid(painter, MaskRect{0, 0, 640, -480}, true, true);
        return page;
    }
    CDrawObj* RedBox(int left, int top, int right, int bottom)
    {
        auto box = std::make_unique<CDrawRect>(MaskRect{left, top, right, bottom}, ObjectKind::Rectangle);
        // Without a border line the fill alone colours the box, so its edge pixels can be tested
        // for red too.
        box->m_bHasLine = 0;
        box->m_bFilled = 1;
        box->m_fill.color = kRedIndex;
        // The plain pointer is taken before the move, which leaves box empty.
        CDrawObj* added = box.get();
        std::unique_ptr<CDrawObj> object = std::move(box);
        EXPECT_TRUE(doc.AddObject(object));
        return added;
    }

    CPalette m_palette;
};

TEST_F(ViewDrawTest, NoBackgroundIsLightGreyAndTheWindowColourLiesAroundTheMask)
{
    const QImage window = Paint();
    EXPECT_EQ(window.pixel(320, 240), kSilver);
    // The surroundings use the application's base colour, which can differ between platforms, so
    // it is asked for instead of written as a constant. Column 700 lies right of the mask, and row
    // 550 in the next check below it.
    EXPECT_EQ(window.pixel(700, 300), QGuiApplication::palette().color(QPalette::Base).rgb());
    EXPECT_EQ(window.pixel(300, 550), QGuiApplication::palette().color(QPalette::Base).rgb());
}

TEST_F(ViewDrawTest, ABackgroundIndexFillsTheMaskWithItsPaletteColour)
{
    doc.m_nBackColor = kGreenIndex;
    EXPECT_EQ(Paint().pixel(320, 240), kGreen);
}

TEST_F(ViewDrawTest, OnlyTheClipIsPainted)
{
    const QImage window = Paint(ClientRect{100, 100, 200, 200});
    EXPECT_EQ(window.pixel(150, 150), kSilver);
    EXPECT_EQ(window.pixel(300, 300), qRgb(1, 2, 3));
}

TEST_F(ViewDrawTest, SolidGridLinesLieEverySpacingAndTheOutlineAroundTheMask)
{
    Grid(1);
    const QImage window = Paint();
    // Row 101 lies between the horizontal lines at 100 and 120, so only a vertical line can make
    // this pixel blue. Column 101 serves the horizontal lines in the same way.
    EXPECT_EQ(window.pixel(20, 101), kBlue);
    EXPECT_EQ(window.pixel(21, 101), kSilver);
    EXPECT_EQ(window.pixel(101, 40), kBlue);
    EXPECT_EQ(window.pixel(101, 41), kSilver);
    // The outline: the mask's first and last column and row.
    EXPECT_EQ(window.pixel(0, 101), kBlue);
    EXPECT_EQ(window.pixel(639, 101), kBlue);
    EXPECT_EQ(window.pixel(101, 479), kBlue);
    EXPECT_EQ(window.pixel(640, 101), QGuiApplication::palette().color(QPalette::Base).rgb());
}

TEST_F(ViewDrawTest, GridLinesAreNeverDrawnAtXZeroOrYZero)
{
    Grid(1);
    const QImage page = PaintGridOnly();
    EXPECT_EQ(page.pixel(0, 51), kSilver);
    EXPECT_EQ(page.pixel(51, 0), kSilver);
    EXPECT_EQ(page.pixel(20, 0), kBlue) << "a vertical line runs from the top edge";
    EXPECT_EQ(page.pixel(20, 479), kBlue);
    EXPECT_EQ(page.pixel(20, 480), kSilver) << "the bottom edge is left out";
    // 640 is 32 spacings of 20, yet no line lies there: the right edge is left out like the bottom
    // one.
    EXPECT_EQ(page.pixel(640, 51), kSilver);
}

TEST_F(ViewDrawTest, TheDotGridSkipsTheColumnXZeroButDrawsTheRowYZero)
{
    Grid(2);
    const QImage page = PaintGridOnly();
    EXPECT_EQ(page.pixel(20, 20), kBlue);
    EXPECT_EQ(page.pixel(21, 20), kSilver);
    EXPECT_EQ(page.pixel(20, 21), kSilver);
    EXPECT_EQ(page.pixel(0, 20), kSilver);
    EXPECT_EQ(page.pixel(0, 0), kSilver);
    EXPECT_EQ(page.pixel(20, 0), kBlue);
}

TEST_F(ViewDrawTest, DotsStayOneDevicePixelAtAZoom)
{
    Grid(2);
    Zoom(2.5);
    const QImage window = Paint();
    // The spacing grows with the zoom, 20 x 2.5 = 50 pixels, but the dot does not: its neighbours
    // at 51 stay silver.
    EXPECT_EQ(window.pixel(50, 50), kBlue);
    EXPECT_EQ(window.pixel(51, 50), kSilver);
    EXPECT_EQ(window.pixel(50, 51), kSilver);
    EXPECT_EQ(window.pixel(100, 50), kBlue);
}

TEST_F(ViewDrawTest, DottedLinesAlternateGridColourAndBackground)
{
    Grid(0);
    const QImage page = PaintGridOnly();
    int blue = 0;
    for (int y = 0; y < 100; ++y)
        blue += page.pixel(40, y) == kBlue ? 1 : 0;
    // Half of 100 rows would also fit longer dashes, such as five on and five off. The next check
    // therefore asks for a change from one row to the next.
    EXPECT_EQ(blue, 50);
    EXPECT_NE(page.pixel(40, 0), page.pixel(40, 1));
}

TEST_F(ViewDrawTest, TheGridIsOffWithTheDisplayOption)
{
    Grid(1);
    settings.displayOption = true;
    UseSettings(settings);
    EXPECT_EQ(Paint().pixel(20, 101), kSilver);
}

TEST_F(ViewDrawTest, AMissingPictureIsReportedOnceAfterThePaintAndNotInIt)
{
    EnglishTexts english;
    // Both objects name the same missing file, so the single message expected below shows that the
    // report is not repeated for the second one.
    for (int x : {10, 200}) {
        std::unique_ptr<CDrawObj> bitmap = std::make_unique<CDrawRect>(MaskRect{x, -10, x + 50, -60}, ObjectKind::Bitmap);
        StateList& states = bitmap->PropertiesAs<CVfBitmap>()->m_states;
        // front() needs at least one state, so one is added when the properties start without any.
        if (states.empty())
            states.push_back(std::make_unique<CStateVfObject>());
        states.front()->m_name = "gone.bmp";
        ASSERT_TRUE(doc.AddObject(bitmap));
    }
    Paint();
    EXPECT_TRUE(messages.Texts().empty()) << "no box inside the paint";
    ASSERT_TRUE(view.HasPictureProblems());
    const int repaints = host.invalidatedAll;
    // The paint only notes the problem. This separate call shows the message, empties the names in
    // both objects and asks for a full repaint, which is why the counter is read just before it.
    view.SettlePictureProblems();
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_FALSE(view.HasPictureProblems());
    EXPECT_GT(host.invalidatedAll, repaints);
    for (const auto& object : doc.Objects())
        EXPECT_TRUE(object->PropertiesAs<CVfBitmap>()->m_states.front()->m_name.empty());
    Paint();
    EXPECT_FALSE(view.HasPictureProblems()) << "a cleared name is not looked for again";
}

struct PageCase {
    const char* name;
    int pages;
    std::vector<int> dividers;
};

// GoogleTest uses this to name the parameter in its output; without it the struct would be shown
// as bytes. It is found through the namespace of its argument and so must stay in the same one.
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class PageDividerTest : public ViewDrawTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageDividerTest, DividersLieAtEachPageBoundaryEvenWithTheGridOff)
{
    doc.SetMaskSize(640, 480, GetParam().pages);
    const QImage window = Paint();
    std::vector<int> rows;
    // Rows 0 and 479 are left out, because they are where the outline lies and it shares the
    // dividers' colour.
    for (int y = 1; y < 479; ++y)
        if (window.pixel(300, y) == kBlue)
            rows.push_back(y);
    EXPECT_EQ(rows, GetParam().dividers);
}

// The height of a page is a whole number of rows: 480 / 3 = 160, and 480 / 7 is cut to 68. The
// dividers are multiples of it, so the second of seven lies at 136, not at 137 as 960 / 7 would
// give, and the last page takes the remaining 72 rows.
INSTANTIATE_TEST_SUITE_P(Pages, PageDividerTest,
                         ::testing::Values(PageCase{"OnePage", 1, {}}, PageCase{"ThreePages", 3, {160, 320}},
                                           PageCase{"SevenPagesOfAWholeBand", 7, {68, 136, 204, 272, 340, 408}}),
                         test::CaseName);

TEST_F(ViewDrawTest, AnObjectIsDrawnAtTheZoom)
{
    RedBox(10, -10, 110, -60);
    Zoom(2.5);
    const QImage window = Paint();
    // The box covers 10 x 2.5 = 25 up to, but not including, 110 x 2.5 = 275 across and 60 x 2.5 =
    // 150 down. The pixels on both sides of these edges are tested.
    EXPECT_EQ(window.pixel(25, 25), kRed);
    EXPECT_EQ(window.pixel(274, 149), kRed);
    EXPECT_EQ(window.pixel(24, 25), kSilver);
    EXPECT_EQ(window.pixel(275, 100), kSilver);
    EXPECT_EQ(window.pixel(100, 150), kSilver);
}

TEST_F(ViewDrawTest, TheScrollPositionMovesTheMask)
{
    RedBox(100, -100, 200, -200);
    host.scroll = {50, 30};
    const QImage window = Paint();
    // The scroll position is subtracted: 100 - 50 = 50 across and 100 - 30 = 70 down.
    EXPECT_EQ(window.pixel(50, 70), kRed);
    EXPECT_EQ(window.pixel(49, 70), kSilver);
}

TEST_F(ViewDrawTest, ObjectsNoInvalidationMarkedAreDrawnInEveryPaint)
{
    RedBox(10, -10, 110, -60);
    // With the redraw marks of the document and of the objects cleared, a paint that trusted them
    // would leave the box out.
    doc.m_bRedrawAll = 0;
    for (const auto& object : doc.Objects())
        object->m_bRedrawMark = 0;
    EXPECT_EQ(Paint().pixel(50, 30), kRed);
}

TEST_F(ViewDrawTest, BitOneOfTheGridFlagsDrawsTheGridOverTheObjects)
{
    RedBox(10, -10, 110, -60);
    Grid(1, 1);
    // Pixel (40, 30) lies inside the box and on the grid line at x 40, so its colour tells which
    // of the two was drawn last.
    EXPECT_EQ(Paint().pixel(40, 30), kRed);
    Grid(1, 3);
    EXPECT_EQ(Paint().pixel(40, 30), kBlue);
}

TEST_F(ViewDrawTest, NewEmbeddedItemsGoTenPixelsIntoTheWindow)
{
    EXPECT_EQ(view.GetInsertRect(), (MaskRect{10, -10, 10, -10}));
    Zoom(2.0);
    host.scroll = {20, 0};
    // The window point (10, 10) is scrolled first and then divided by the zoom: (10 + 20) / 2 = 15
    // and (10 + 0) / 2 = 5. The rectangle has no size.
    EXPECT_EQ(view.GetInsertRect(), (MaskRect{15, -5, 15, -5}));
}

struct ScaleCase {
    const char* name;
    int pageWidth;
    int pageHeight;
    int maskWidth;
    int maskHeight;
    int scale;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class PrintScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PrintScaleTest, IsTheLargestWholeScaleWithTheMarginsAndAtLeastOne)
{
    const ScaleCase& c = GetParam();
    EXPECT_EQ(CVantrelView::PrintScale(MaskPrintPage{c.pageWidth, c.pageHeight, 600}, c.maskWidth, c.maskHeight),
              c.scale);
}

// The mask needs its size plus 40 units of margin on each side, here 720 x 560 units. 1440 x 1120
// holds that exactly twice, and one pixel less in width drops the scale to 1. For 4800 x 6600 the
// width allows 6 and the height 11, so the smaller wins. A page that cannot hold it once still
// gets 1.
INSTANTIATE_TEST_SUITE_P(Pages, PrintScaleTest,
                         ::testing::Values(ScaleCase{"A4At600Dpi", 4800, 6600, 640, 480, 6},
                                           ScaleCase{"ExactlyTwice", 1440, 1120, 640, 480, 2},
                                           ScaleCase{"OnePixelShortOfTwice", 1439, 1120, 640, 480, 1},
                                           ScaleCase{"HeightDecides", 7200, 1200, 640, 480, 2},
                                           ScaleCase{"TooSmallAPage", 500, 400, 640, 480, 1}),
                         test::CaseName);

// A page of 1440 x 1680 printer pixels at 300 dpi: scale 2, footer font 18 units high.
class PrintTest : public ViewDrawTest {
protected:
    QImage Print(int width = 1440, int height = 1680)
    {
        QImage page(width, height, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        view.OnPrint(painter, MaskPrintPage{width, height, 300},
                     MaskPrintFooter{"/projects/press/press.prj", "27.12.2026 10:15", "m1.msk"});
        painter.end();
        return page;
    }
    // Dark pixels of a part of the page.
    static int Dark(const QImage& page, int left, int top, int right, int bottom)
    {
        // The right and bottom limits are exclusive. Silver has the grey value 192, so the mask's
        // background does not count as dark.
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += qGray(page.pixel(x, y)) < 100 ? 1 : 0;
        return count;
    }
    EnglishTexts texts;
};

TEST_F(PrintTest, TheMaskLiesFortyUnitsInAtTheScaleWithoutGridOrOutline)
{
    RedBox(10, -10, 110, -60);
    Grid(1, 1);
    const QImage page = Print();
    // At scale 2 the margin of 40 units is 80 pixels. The mask then ends at column 80 + 1280 - 1 =
    // 1359 and row 80 + 960 - 1 = 1039.
    EXPECT_EQ(page.pixel(79, 79), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(80, 80), kSilver);
    EXPECT_EQ(page.pixel(1359, 1039), kSilver);
    EXPECT_EQ(page.pixel(1360, 1040), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(80 + 20, 80 + 20), kRed);
    // A grid line at x 20 would fall on this column. Row 300 is mask row 110, below the box and
    // between two horizontal lines.
    EXPECT_EQ(page.pixel(80 + 40, 300), kSilver) << "no grid line on paper";
    EXPECT_EQ(page.pixel(80, 300), kSilver) << "no outline on paper";
}

TEST_F(PrintTest, TheFooterShowsPathMaskAndDateAlongTheBottomUnderARule)
{
    const QImage page = Print();
    // The drawing rectangle ends 40 units above the page's bottom: device row 1600.
    const int bandTop = 1600 - 60;
    const int bandBottom = 1600 + 60;
    EXPECT_GT(Dark(page, 80, bandTop, 400, bandBottom), 100) << "project path on the left";
    EXPECT_GT(Dark(page, 1100, bandTop, 1360, bandBottom), 100) << "date and time on the right";
    EXPECT_GT(Dark(page, 600, bandTop, 840, bandBottom), 100) << "mask name in the middle";
    // Nothing dark may lie below the footer, nor, as the next check asks, between the mask's end
    // and the rows where the rule is looked for.
    EXPECT_EQ(Dark(page, 0, bandBottom, 1440, 1680), 0);
    EXPECT_EQ(Dark(page, 0, 1060, 1440, bandTop - 40), 0);
    // The rule runs across the whole width of the drawing rectangle.
    bool rule = false;
    // The drawing rectangle is 1360 - 80 = 1280 pixels wide; asking for 1270 leaves a little room
    // at the ends of the rule.
    for (int y = bandTop - 40; y < 1600 && !rule; ++y)
        rule = Dark(page, 80, y, 1360, y + 1) >= 1270;
    EXPECT_TRUE(rule);
    EXPECT_EQ(LoadResString(43300), "Mask: %s");
}

// The first row from the top on which a dark run covers nine tenths of the width: the
// footer's rule; -1 when there is none.
int RuleRow(const QImage& page)
{
    for (int y = 0; y < page.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 100 ? 1 : 0;
        // Whole numbers avoid rounding: a page 1440 wide needs 1152 dark pixels. A rule between
        // margins of 80 has 1280 and passes, while lines of text stay far below.
        if (dark * 10 >= page.width() * 8)
            return y;
    }
    return -1;
}

// The lowest row that shows the mask's silver background (a hundred pixels of it, more
// than the smoothed edges of the footer's letters have); -1 when none does.
int LowestMaskRow(const QImage& page)
{
    for (int y = page.height() - 1; y >= 0; --y) {
        int silver = 0;
        for (int x = 0; x < page.width(); ++x)
            silver += page.pixel(x, y) == kSilver ? 1 : 0;
        if (silver >= 100)
            return y;
    }
    return -1;
}

struct FramePage {
    const char* name;
    int width;
    int height;
    // The lowest row of the mask when it prints whole; -1 when the page cuts it.
    int maskBottom;
};

void PrintTo(const FramePage& c, std::ostream* out) { *out << c.name; }

class PrintFrameTest : public PrintTest, public ::testing::WithParamInterface<FramePage> {};

TEST_P(PrintFrameTest, NothingOfTheMaskIsDrawnOnOrPastTheFooterRule)
{
    const FramePage& c = GetParam();
    const QImage page = Print(c.width, c.height);
    const int rule = RuleRow(page);
    // Both searches return -1 when they find nothing, so the test stops here rather than compare
    // rows that do not exist.
    ASSERT_GT(rule, 0);
    const int lowest = LowestMaskRow(page);
    ASSERT_GE(lowest, 0);
    // The strip just above the rule and everything below it hold nothing of the mask.
    EXPECT_LT(lowest, rule - 1) << "rule at row " << rule;
    if (c.maskBottom >= 0) {
        EXPECT_EQ(lowest, c.maskBottom) << "the mask prints whole";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrintFrameTest,
    // At 300 dpi: scale 2 would put the mask's lower edge 14 units past the rule; a scale
    // smaller it ends at row 40 + 480 - 1. A page too small even at scale 1 cuts the mask.
    ::testing::Values(FramePage{"TwiceWouldReachTheRule", 1440, 1120, 519}, FramePage{"RoomyPage", 1440, 1680, 1039},
                      FramePage{"TooSmallAPage", 760, 500, -1}),
    test::CaseName);

TEST_F(PrintTest, EndingThePrintoutMeasuresTextsAgain)
{
    CDrawObj* box = RedBox(10, -10, 110, -60);
    // Any value other than -1 would do; -1 is what marks the height as not measured.
    box->m_nCachedTextHeight = 12;
    view.OnEndPrinting();
    EXPECT_EQ(box->m_nCachedTextHeight, -1);
}

}  // namespace
}  // namespace test
