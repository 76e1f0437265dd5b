/*
 * Checks where a report lands on the paper and how a print job runs. The first tests turn margins
 * in 1/100 mm into device pixels. The ReportPrinterJob tests hand a drawing callback to
 * RunPrintJob and read back the PDF it wrote, and the ReportPageSetup tests call PageSetupDialog.
 * m_dialogs answers in place of the user: a test sets the answer beforehand and looks afterwards
 * at what was shown and which files were named. Margins and paper belong to the fixture and are
 * shared with its printer, so values learnt by a job show up there. A PDF is read after its job
 * has returned.
 */
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "designer/base/VantrelSettings.h"
#include "designer/model/ReportPrinter.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/model/ReportPrinting.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using platform::MarginRect;
using platform::PaperSize;
namespace PaperOrientation = platform::PaperOrientation;
using platform::PrinterMetrics;
using platform::ReportPrinter;
using platform::ReportRect;

namespace {

TEST(ReportPrinterMulDiv, RoundsHalfAwayFromZero)
{
    struct Case {
        int number, numerator, denominator, expected;
    };
    // The factors 60000 and 254000 are 600 dpi and the 2540 hundredths of a millimetre in an inch,
    // both times 100: 1000 * 60000 / 254000 is 236.22, which gives 236. The small cases pin ties
    // (2.5 becomes 3, -2.5 becomes -3), a negative denominator, and -1 as the result for a zero
    // denominator.
    const Case cases[] = {
        {1000, 60000, 254000, 236},  // 10 mm at 600 dpi
        {5, 1, 2, 3},        {-5, 1, 2, -3},      {5, -1, 2, -3},  {4, 1, 3, 1},
        {1270, 60000, 254000, 300},  // exactly half an inch
        {7, 3, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(ReportPrinterMargins, SubtractThePhysicalOffset)
{
    // The paper is 5100 x 6600 pixels and device coordinates start 100 pixels inside its edge. A
    // margin counts from the paper's edge, so left is 236 - 100 = 136 and right is 5100 - 236 -
    // 100 = 4764.
    PrinterMetrics metrics{600, 600, 5100, 6600, 100, 100};
    const ReportRect rect = MarginsToDevice(metrics, 1000, 1000, 1000, 1000);
    EXPECT_EQ(rect.left, 236 - 100);
    EXPECT_EQ(rect.top, 236 - 100);
    EXPECT_EQ(rect.right, 5100 - 100 - 236);
    EXPECT_EQ(rect.bottom, 6600 - 100 - 236);
}

TEST(ReportPrinterMargins, EachSideFromItsOwnMargin)
{
    // A4 at 600 dpi on the whole paper: 4961 x 7016 pixels, no offset.
    PrinterMetrics metrics{600, 300, 4961, 3508, 0, 0};
    // left 20 mm, top 10 mm, right 30 mm, bottom 15 mm
    const ReportRect rect = MarginsToDevice(metrics, 2000, 1000, 3000, 1500);
    // Four different margins and two resolutions make a swapped side or axis visible: 20 mm at 600
    // dpi gives 472, while 10 mm at 300 dpi gives 118.
    EXPECT_EQ(rect.left, 472);           // 472.44
    EXPECT_EQ(rect.right, 4961 - 709);   // 708.66
    EXPECT_EQ(rect.top, 118);            // 118.11 at 300 dpi
    EXPECT_EQ(rect.bottom, 3508 - 177);  // 177.17
}

TEST(ReportPrinterMargins, PainterOnTheWholePaper)
{
    test::TempDir folder;
    test::PdfCanvas canvas(folder.Path() / "margins.pdf");
    const PrinterMetrics metrics = platform::ReadPrinterMetrics(canvas.printer);
    EXPECT_EQ(metrics.dpiX, 600);
    EXPECT_EQ(metrics.dpiY, 600);
    // A4 as Qt keeps it, in whole points: 595 x 842.
    EXPECT_NEAR(metrics.physicalWidth, 4958, 1);
    // 842 points * 600 / 72 is 7016.7 and 595 points give 4958.3, so one pixel of tolerance covers
    // the rounding either way.
    EXPECT_NEAR(metrics.physicalHeight, 7017, 1);
    EXPECT_EQ(metrics.offsetX, 0);
    EXPECT_EQ(metrics.offsetY, 0);
    ReportRect rect;
    // The overload for a painter reads the metrics itself, fills the rectangle and answers 1; its
    // result must equal the one from metrics read beforehand.
    EXPECT_EQ(MarginsToDevice(canvas.painter, rect, 2000, 1000, 3000, 1500), 1);
    EXPECT_EQ(rect, MarginsToDevice(metrics, 2000, 1000, 3000, 1500));
    canvas.Finish();
    // Finish has ended the painter, so there is no device left to measure and the call answers 0.
    EXPECT_EQ(MarginsToDevice(canvas.painter, rect, 0, 0, 0, 0), 0);
}

// Member order matters here: m_dialogs needs the folder's path, and m_printer is built from
// m_margins and m_paper, so these come first and outlive it. A test may assign m_margins or
// m_paper in its body; the printer sees the new values and writes back into the same members.
class ReportPrinterJob : public ::testing::Test {
protected:
    test::TempDir m_folder;
    test::ReportTestTexts m_texts;
    test::PdfReportDialogs m_dialogs{m_folder.Path()};
    // left 20 mm, top 10 mm, right 30 mm, bottom 15 mm
    MarginRect m_margins{2000, 1000, 3000, 1500};
    // A4 in 1/100 mm, the unit of the margins too.
    PaperSize m_paper{21000, 29700};
    ReportPrinter m_printer{m_margins, m_paper};
};

TEST_F(ReportPrinterJob, CancelledDialogPrintsNothing)
{
    m_dialogs.acceptPrint = false;
    bool drawn = false;
    EXPECT_FALSE(m_printer.RunPrintJob("Texts", 1, 1, [&](QPainter&) { drawn = true; }));
    EXPECT_FALSE(drawn);
    EXPECT_EQ(m_dialogs.printDialogs, 1);
    // The file has been named although the dialog was cancelled, which lets the test check that
    // nothing was written under that name.
    ASSERT_EQ(m_dialogs.Files().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dialogs.LastFile()));
}

TEST_F(ReportPrinterJob, PrinterThatCannotStartIsReported)
{
    test::ScriptedMessageSink messages;
    // The parent folders do not exist, so the PDF cannot be opened and the job fails after the
    // dialog was accepted. The callback must not run then, and the user gets one message naming
    // the title and the file.
    const std::filesystem::path unwritable = m_folder.Path() / "missing" / "folder" / "job.pdf";
    m_dialogs.forcedFile = unwritable;
    bool drawn = false;
    EXPECT_FALSE(m_printer.RunPrintJob("Texts", 1, 1, [&](QPainter&) { drawn = true; }));
    EXPECT_FALSE(drawn);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "The print job 'Texts' could not be started on '" + unwritable.string() + "'.");
}

TEST_F(ReportPrinterJob, PageSitsInsideTheMarginsByName)
{
    int lineHeight = 0;
    ReportRect lastRow;
    ASSERT_TRUE(m_printer.RunPrintJob("Margins", 1, 1, [&](QPainter& dc) {
        const QFont font = platform::CreateReportFont(*dc.device());
        dc.setFont(font);
        m_printer.StartReport("Margin report");
        // This is a copy because the header and each row move rect.top down, while m_rcReportPage
        // has to stay the full page.
        ReportRect rect = m_printer.m_rcReportPage;
        DrawReportPageHeader(dc, m_printer.m_nHeaderPage, rect, m_printer.m_strHeaderTitle, font);
        lineHeight = platform::ReportLineHeight(dc);
        // The loop fills the page until one more row would cross the bottom. It ends because
        // PrintTableLine moves rect.top; lastRow is taken before that call and so holds the top of
        // the row about to be printed.
        for (int row = 1; rect.top + lineHeight <= rect.bottom; ++row) {
            lastRow = rect;
            PrintTableLine(dc, rect, {rect.left}, "Row" + std::to_string(row), 0, false, false, 0, 0, false);
        }
        // NewReportPage also resets rect to the new page, so the row after it starts below the
        // second header.
        NewReportPage(m_printer, dc, rect, font, m_printer.m_strHeaderTitle, m_printer.m_nHeaderPage);
        PrintTableLine(dc, rect, {rect.left}, "Next", 0, false, false, 0, 0, false);
    }));

    const auto words = test::PdfWords(m_dialogs.LastFile());
    const auto path = test::FindWord(words, "/home/ann/plants/north/Plant.prj");
    ASSERT_TRUE(path);
    // 2000 / 2540 * 72 is 56.7 points from the left edge, and the top margin of 1000 gives 28.3
    // points.
    EXPECT_NEAR(path->xMin, test::HundredthsMmToPoints(2000), 1.5);
    EXPECT_NEAR(path->yMin, test::HundredthsMmToPoints(1000), 2.0);
    // The page number ends the header line at the right margin.
    const auto number = test::FindWord(words, "1");
    // FindWord compares whole words on page 1, so Row1 or Row10 cannot be taken for the page
    // number.
    ASSERT_TRUE(number);
    EXPECT_NEAR(number->xMax, test::HundredthsMmToPoints(21000 - 3000), 1.5);
    // The last row of the page ends above the bottom margin, and one more would not.
    const double bottom = test::HundredthsMmToPoints(29700 - 1500);
    // One pixel is 0.12 points. The bottom margin lies at 28200 / 2540 * 72 = 799.4 points, and
    // the last row must end there or at most one row height above it.
    const double lastBottom = test::PixelsToPoints(lastRow.top + lineHeight);
    EXPECT_LE(lastBottom, bottom + 0.5);
    EXPECT_GT(lastBottom + test::PixelsToPoints(lineHeight), bottom);

    const auto pages = test::PdfPages(m_dialogs.LastFile());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Margin report"), std::string::npos);
    EXPECT_NE(pages[0].find("Page 1"), std::string::npos);
    EXPECT_NE(pages[0].find("Row1"), std::string::npos);
    EXPECT_EQ(pages[0].find("Next"), std::string::npos);
    EXPECT_NE(pages[1].find("Margin report"), std::string::npos);
    EXPECT_NE(pages[1].find("Page 2"), std::string::npos);
    EXPECT_NE(pages[1].find("Next"), std::string::npos);
}

// The settings store the margins as top, bottom, left, right; the printout takes each
// side by its name.
TEST_F(ReportPrinterJob, StoredMarginsPrintEachOnItsOwnSide)
{
    test::TempDir config;
    config.Write("Drovane AG/Vantrel - Panel Design Tool - Rev. 3.0.conf",
                 "[Settings]\n"
                 "Print_Margins=@ByteArray(\\xe8\\x3\\0\\0\\xdc\\x5\\0\\0\\xd0\\x7\\0\\0\\xb8\\xb\\0\\0)\n"
                 "Print_PaperSize=@ByteArray(\\x8R\\0\\0\\x4t\\0\\0)\n");
    // The file has to be in place before Read, which takes the margins and the paper from it.
    platform::VantrelSettings settings(config.Path());
    settings.Read();
    ASSERT_EQ(settings.m_rcPrintMargins, (MarginRect{2000, 1000, 3000, 1500}));
    ASSERT_EQ(settings.m_sizePaper, (PaperSize{21000, 29700}));

    // A second printer is built because m_printer is tied to the fixture's own margins and paper,
    // which would hide a mistake in the stored ones.
    ReportPrinter printer(settings.m_rcPrintMargins, settings.m_sizePaper);
    ReportRect page;
    ASSERT_TRUE(printer.RunPrintJob("Stored", 1, 1, [&](QPainter& dc) {
        // The page is kept before the header is drawn, since the header moves the top of the
        // rectangle it is given.
        page = printer.m_rcReportPage;
        ReportRect rect = page;
        DrawReportPageHeader(dc, printer.m_nHeaderPage, rect, "Stored", platform::CreateReportFont(*dc.device()));
    }));
    // 2000 * 600 / 2540 is 472.4 pixels, and the 1000 of the top margin gives 236.2. Right and
    // bottom are taken off the paper size: 4958 - 709 = 4249 and 7017 - 354 = 6663.
    EXPECT_EQ(page.left, 472);
    EXPECT_EQ(page.top, 236);
    EXPECT_NEAR(page.right, 4958 - 709, 1);
    EXPECT_NEAR(page.bottom, 7017 - 354, 1);
    const auto words = test::PdfWords(m_dialogs.LastFile());
    const auto path = test::FindWord(words, "/home/ann/plants/north/Plant.prj");
    const auto number = test::FindWord(words, "1");
    ASSERT_TRUE(path && number);
    EXPECT_NEAR(path->xMin, test::HundredthsMmToPoints(2000), 1.5);
    EXPECT_NEAR(path->yMin, test::HundredthsMmToPoints(1000), 2.0);
    EXPECT_NEAR(number->xMax, test::HundredthsMmToPoints(21000 - 3000), 1.5);
}

TEST_F(ReportPrinterJob, EveryJobHasItsOwnFileAndStartsAtPageOne)
{
    const auto printReport = [&](const std::string& title, int pages) {
        return m_printer.RunPrintJob(title, 2, 1, [&, title, pages](QPainter& dc) {
            const QFont font = platform::CreateReportFont(*dc.device());
            ReportRect rect = m_printer.m_rcReportPage;
            // Both jobs use the same printer. The first leaves page 3 and its title behind, so
            // these checks in the second job show that RunPrintJob resets both before it calls the
            // callback.
            EXPECT_EQ(m_printer.m_nHeaderPage, 1);
            EXPECT_EQ(m_printer.m_strHeaderTitle, "");
            m_printer.m_strHeaderTitle = title;
            DrawReportPageHeader(dc, m_printer.m_nHeaderPage, rect, title, font);
            // The header above belongs to page 1, so pages - 1 breaks follow: two for "First",
            // none for "Second". NewReportPage counts m_nHeaderPage up.
            for (int page = 1; page < pages; ++page)
                NewReportPage(m_printer, dc, rect, font, title, m_printer.m_nHeaderPage);
        });
    };
    ASSERT_TRUE(printReport("First", 3));
    ASSERT_TRUE(printReport("Second", 1));
    ASSERT_EQ(m_dialogs.Files().size(), 2u);
    const auto first = test::PdfPages(m_dialogs.Files()[0]);
    const auto second = test::PdfPages(m_dialogs.Files()[1]);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NE(first[2].find("Page 3"), std::string::npos);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].find("Second"), std::string::npos);
    EXPECT_NE(second[0].find("Page 1"), std::string::npos);
    EXPECT_EQ(second[0].find("First"), std::string::npos);
    // Landscape was asked for.
    const auto words = test::PdfWords(m_dialogs.Files()[1]);
    const auto number = test::FindWord(words, "1");
    ASSERT_TRUE(number);
    // Turned, the long side of 29700 is the width, so the right margin lies at 26700 / 2540 * 72 =
    // 756.9 points; upright it would be 510.2.
    EXPECT_NEAR(number->xMax, test::HundredthsMmToPoints(29700 - 3000), 1.5);
}

TEST_F(ReportPrinterJob, UnknownPaperSizeIsTakenWithoutADialog)
{
    // A size of zero means the paper is not known yet. The job then learns it from the printer
    // without opening the page setup, and margins that are zero on all sides become 15 mm.
    m_paper = {0, 0};
    m_margins = {0, 0, 0, 0};
    ASSERT_TRUE(m_printer.RunPrintJob("Paper", 1, 1, [](QPainter&) {}));
    EXPECT_EQ(m_dialogs.pageSetups, 0);
    EXPECT_EQ(m_dialogs.printDialogs, 1);
    EXPECT_GT(m_paper.cx, 0);
    EXPECT_GT(m_paper.cy, m_paper.cx);
    EXPECT_EQ(m_margins, (MarginRect{1500, 1500, 1500, 1500}));
}

TEST_F(ReportPrinterJob, KnownPaperSizeSkipsThePageSetup)
{
    // No standard format has this size, so replacing it by a printer's format would be noticed.
    m_paper = {12345, 23456};
    ASSERT_TRUE(m_printer.RunPrintJob("Paper", 1, 1, [](QPainter&) {}));
    EXPECT_EQ(m_paper, (PaperSize{12345, 23456}));
    EXPECT_EQ(m_margins, (MarginRect{2000, 1000, 3000, 1500}));
}

TEST_F(ReportPrinterJob, TheStoredPaperIsThePrintoutsPageInItsOwnOrientation)
{
    m_dialogs.keepPage = true;
    // A5, stored as the page lay: the paper is the same either way round.
    for (const PaperSize stored : {PaperSize{14800, 21000}, PaperSize{21000, 14800}}) {
        for (const int orientation : {PaperOrientation::Portrait, PaperOrientation::Landscape}) {
            // The paper is set again in each round so that a value changed by one job cannot carry
            // over into the next.
            m_paper = stored;
            ASSERT_TRUE(m_printer.RunPrintJob("Paper", orientation, 1, [](QPainter&) {}));
            ASSERT_TRUE(m_dialogs.printLayout.has_value());
            // The print dialog starts with the stored paper and margins.
            EXPECT_EQ(m_dialogs.printLayout->pageSize().id(), QPageSize::A5);
            EXPECT_EQ(m_dialogs.printLayout->orientation(),
                      orientation == PaperOrientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
            const QMarginsF margins = m_dialogs.printLayout->margins(QPageLayout::Millimeter);
            EXPECT_NEAR(margins.left(), 20.0, 0.01);
            EXPECT_NEAR(margins.top(), 10.0, 0.01);
            EXPECT_NEAR(margins.right(), 30.0, 0.01);
            EXPECT_NEAR(margins.bottom(), 15.0, 0.01);
            // A5 is 148 x 210 mm: 419.5 x 595.3 points.
            const QSizeF page = test::PdfPageSize(m_dialogs.LastFile());
            const QSizeF expected = orientation == PaperOrientation::Portrait ? QSizeF(419.5, 595.3)
                                                                               : QSizeF(595.3, 419.5);
            EXPECT_NEAR(page.width(), expected.width(), 1.0) << orientation;
            EXPECT_NEAR(page.height(), expected.height(), 1.0) << orientation;
            // What was stored is kept.
            EXPECT_EQ(m_paper, stored);
            EXPECT_EQ(m_margins, (MarginRect{2000, 1000, 3000, 1500}));
        }
    }
}

// Gives the printer a known page before each test, so that a dialog accepted without a choice
// yields A4. The tests pass margins and paper of their own to PageSetupDialog and leave the
// fixture's alone.
class ReportPageSetup : public ReportPrinterJob {
protected:
    void SetUp() override { m_printer.Printer().setPageSize(QPageSize(QPageSize::A4)); }
};

TEST_F(ReportPageSetup, ZeroMarginsOpenTheDialogWithFifteenMillimetres)
{
    MarginRect margins{0, 0, 0, 0};
    PaperSize paper{0, 0};
    PageSetupDialog(m_printer, 1, 1, margins, paper, true);
    ASSERT_EQ(m_dialogs.pageSetups, 1);
    ASSERT_TRUE(m_dialogs.seenLayout);
    const QMarginsF seen = m_dialogs.seenLayout->margins(QPageLayout::Millimeter);
    EXPECT_NEAR(seen.left(), 15.0, 1e-6);
    EXPECT_NEAR(seen.top(), 15.0, 1e-6);
    EXPECT_NEAR(seen.right(), 15.0, 1e-6);
    EXPECT_NEAR(seen.bottom(), 15.0, 1e-6);
    // The 15 mm are not just shown: accepting the dialog stores them as 1500 on each side,
    // together with the paper.
    EXPECT_EQ(margins, (MarginRect{1500, 1500, 1500, 1500}));
    EXPECT_EQ(paper, (PaperSize{21000, 29700}));
}

TEST_F(ReportPageSetup, DialogStartsWithTheGivenSides)
{
    MarginRect margins{2000, 1000, 3000, 1500};
    PaperSize paper;
    PageSetupDialog(m_printer, 1, 1, margins, paper, true);
    ASSERT_TRUE(m_dialogs.seenLayout);
    const QMarginsF seen = m_dialogs.seenLayout->margins(QPageLayout::Millimeter);
    EXPECT_NEAR(seen.left(), 20.0, 1e-6);
    EXPECT_NEAR(seen.top(), 10.0, 1e-6);
    EXPECT_NEAR(seen.right(), 30.0, 1e-6);
    EXPECT_NEAR(seen.bottom(), 15.0, 1e-6);
}

TEST_F(ReportPageSetup, OkTakesTheChosenSidesAndPaper)
{
    // QMarginsF and MarginRect both run left, top, right, bottom, so 10, 20, 30, 40 mm become
    // 1000, 2000, 3000, 4000. A5 lying on its side gives 21000 x 14800.
    m_dialogs.chosenLayout = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                         QMarginsF(10, 20, 30, 40), QPageLayout::Millimeter);
    MarginRect margins{1500, 1500, 1500, 1500};
    PaperSize paper;
    PageSetupDialog(m_printer, 2, 1, margins, paper, true);
    EXPECT_EQ(margins, (MarginRect{1000, 2000, 3000, 4000}));
    EXPECT_EQ(paper, (PaperSize{21000, 14800}));
}

TEST_F(ReportPageSetup, TheGivenOrientationStays)
{
    m_dialogs.chosenLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    MarginRect margins{1500, 1500, 1500, 1500};
    PaperSize paper;
    // Orientation 2 is landscape and wins over the upright page chosen in the dialog: the paper
    // comes back as 29700 x 21000.
    PageSetupDialog(m_printer, 2, 1, margins, paper, true);
    EXPECT_EQ(paper, (PaperSize{29700, 21000}));
}

TEST_F(ReportPageSetup, InchesAreConvertedToHundredthsOfMillimetres)
{
    m_dialogs.chosenLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(1.0, 0.5, 0.25, 2.0), QPageLayout::Inch);
    MarginRect margins{1500, 1500, 1500, 1500};
    PaperSize paper;
    PageSetupDialog(m_printer, 1, 1, margins, paper, true);
    // One inch is 2540 hundredths of a millimetre, so 0.25 inch is 635; Letter, 8.5 x 11 inches,
    // is 21590 x 27940.
    EXPECT_EQ(margins, (MarginRect{2540, 1270, 635, 5080}));
    EXPECT_EQ(paper, (PaperSize{21590, 27940}));
}

TEST_F(ReportPageSetup, CancelLeavesMarginsAndPaperUntouched)
{
    m_dialogs.acceptPageSetup = false;
    MarginRect margins{0, 0, 0, 0};
    // No real paper is 1 x 2, so any write on cancel would show. Nor may the 15 mm offered in
    // place of zero margins reach the caller.
    PaperSize paper{1, 2};
    PageSetupDialog(m_printer, 1, 1, margins, paper, true);
    EXPECT_EQ(m_dialogs.pageSetups, 1);
    EXPECT_EQ(margins, (MarginRect{0, 0, 0, 0}));
    EXPECT_EQ(paper, (PaperSize{1, 2}));
}

TEST_F(ReportPageSetup, WithoutShowingOnlyThePaperIsLearnt)
{
    struct Case {
        MarginRect given;
        MarginRect expected;
    };
    // The default of 1500 steps in where no side is positive, as for -3, 0, 0, 0. One positive
    // side is enough to keep the whole set: 100, 0, 0, 0 stays as it is.
    const Case cases[] = {
        {{0, 0, 0, 0}, {1500, 1500, 1500, 1500}},
        {{-3, 0, 0, 0}, {1500, 1500, 1500, 1500}},
        {{100, 0, 0, 0}, {100, 0, 0, 0}},
        {{2000, 1000, 3000, 1500}, {2000, 1000, 3000, 1500}},
    };
    for (const Case& c : cases) {
        MarginRect margins = c.given;
        PaperSize paper;
        // The last argument is false, so no dialog opens; the paper is still read from the printer
        // and turned to landscape.
        PageSetupDialog(m_printer, 2, 1, margins, paper, false);
        EXPECT_EQ(margins, c.expected);
        EXPECT_EQ(paper, (PaperSize{29700, 21000}));
    }
    EXPECT_EQ(m_dialogs.pageSetups, 0);
}

}  // namespace
