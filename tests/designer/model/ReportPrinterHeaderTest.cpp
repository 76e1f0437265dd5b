/*
 * Checks the page header of printed reports and the change to a new page. Headers are drawn into a
 * PDF, whose text and word positions are read back after the canvas is finished, or into an image,
 * where single pixels can be examined. DrawReportPageHeader takes the page number and the
 * rectangle by reference, moving both on, and NewReportPage builds on it, so the tests follow
 * these two values from call to call.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QImage>
#include <QPainter>

#include "designer/model/ReportPrinter.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/model/ReportPrinting.h"
#include "platform/WallClock.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using platform::ReportRect;

namespace {

// Provides a PDF canvas with the report's body font set on its painter. The folder is declared
// before the canvas because the canvas opens its file there while the fixture is being built.
class ReportHeader : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_font = platform::CreateReportFont(m_canvas.printer);
        m_canvas.painter.setFont(m_font);
    }

    // The header font: a third larger than the body font, bold.
    int HeaderLineHeight()
    {
        // Rebuilds the header font to measure it on the same painter. Multiplying before dividing
        // keeps the integer size exact to one truncation: 100 pixels give 133. The body font is
        // put back, since tests compare the painter's font afterwards.
        QFont header = m_font;
        header.setPixelSize(m_font.pixelSize() * 4 / 3);
        header.setWeight(QFont::Bold);
        const QFont body = m_canvas.painter.font();
        m_canvas.painter.setFont(header);
        const int height = platform::ReportLineHeight(m_canvas.painter);
        m_canvas.painter.setFont(body);
        return height;
    }

    test::TempDir m_folder;
    test::ReportTestTexts m_texts;
    test::PdfCanvas m_canvas{m_folder.Path() / "header.pdf"};
    QFont m_font;
    ReportRect m_rect{472, 236, 4252, 6662};
};

TEST_F(ReportHeader, TwoHeadersCountTwoPagesAndTakeFourLines)
{
    const int lineHeight = HeaderLineHeight();
    int page = 1;
    // A copy, because each header moves the top edge down; the second header is therefore drawn
    // below the first on the same sheet.
    ReportRect rect = m_rect;
    DrawReportPageHeader(m_canvas.painter, page, rect, "Texts", m_font);
    DrawReportPageHeader(m_canvas.painter, page, rect, "Texts", m_font);
    EXPECT_EQ(page, 3);
    // Two lines per header, measured in the larger header font. Only the top edge may move; the
    // other edges stay.
    EXPECT_EQ(rect.top, m_rect.top + 4 * lineHeight);
    EXPECT_EQ(rect.left, m_rect.left);
    EXPECT_EQ(rect.bottom, m_rect.bottom);
    EXPECT_EQ(m_canvas.painter.font(), m_font);

    const std::string text = test::PdfText(m_canvas.Finish());
    EXPECT_NE(text.find("/home/ann/plants/north/Plant.prj"), std::string::npos) << text;
    EXPECT_NE(text.find("Texts"), std::string::npos);
    EXPECT_NE(text.find("05.03.2024"), std::string::npos) << text;
    EXPECT_NE(text.find("/ Page 1"), std::string::npos);
    EXPECT_NE(text.find("/ Page 2"), std::string::npos);
}

TEST_F(ReportHeader, TheStampIsTheTimeOfTheInstalledClock)
{
    const QDateTime midnight(QDate(2031, 12, 31), QTime(0, 5, 0));
    // Must stay in scope while the header is drawn. Five past midnight on the last day of a year
    // is far from the time of the test run, so a header using the system time would fail.
    platform::ScopedWallClock clock(midnight);
    int page = 1;
    ReportRect rect = m_rect;
    DrawReportPageHeader(m_canvas.painter, page, rect, "Texts", m_font);

    const QLocale locale = QLocale::system();
    // The time follows the short format of the system's locale, so the expected text is built the
    // same way instead of being fixed. The date has day, month and year in a fixed order.
    const std::string time = locale.toString(midnight.time(), locale.timeFormat(QLocale::ShortFormat)).toStdString();
    const std::string text = test::PdfText(m_canvas.Finish());
    EXPECT_NE(text.find("31.12.2031 " + time + " / Page 1"), std::string::npos) << text;
}

TEST_F(ReportHeader, TitleIsCentredAndThePathStartsAtTheLeft)
{
    int page = 7;
    ReportRect rect = m_rect;
    DrawReportPageHeader(m_canvas.painter, page, rect, "Centred", m_font);
    const auto words = test::PdfWords(m_canvas.Finish());
    const auto title = test::FindWord(words, "Centred");
    const auto path = test::FindWord(words, "/home/ann/plants/north/Plant.prj");
    const auto number = test::FindWord(words, "7");
    ASSERT_TRUE(title && path && number);
    // Words are measured in points and the rectangle in pixels, hence the conversion. The centre
    // lies at (472 + 4252) / 2 = 2362 pixels, and the tolerance allows for the blank margins of
    // the glyphs.
    EXPECT_NEAR((title->xMin + title->xMax) / 2, test::PixelsToPoints((m_rect.left + m_rect.right) / 2), 1.5);
    EXPECT_NEAR(path->xMin, test::PixelsToPoints(m_rect.left), 1.0);
    EXPECT_NEAR(number->xMax, test::PixelsToPoints(m_rect.right), 1.0);
    // Equal upper edges show that title and path share a line.
    EXPECT_NEAR(title->yMin, path->yMin, 0.1);
}

TEST_F(ReportHeader, NarrowPageShortensThePathToRootAndFileName)
{
    int page = 1;
    // Only 1528 pixels wide instead of 3780, which leaves no room for the whole path beside the
    // title.
    ReportRect rect{472, 236, 2000, 6662};
    DrawReportPageHeader(m_canvas.painter, page, rect, "Title", m_font);
    const std::string text = test::PdfText(m_canvas.Finish());
    EXPECT_NE(text.find("/.../Plant.prj"), std::string::npos) << text;
    EXPECT_EQ(text.find("/home/ann"), std::string::npos) << text;
}

TEST_F(ReportHeader, PathThatWouldReachTheTitleIsShortenedToo)
{
    QFont header = m_font;
    header.setPixelSize(m_font.pixelSize() * 4 / 3);
    header.setWeight(QFont::Bold);
    const QFontMetrics metrics(header, &m_canvas.printer);
    const int pathWidth = metrics.horizontalAdvance(QStringLiteral("/home/ann/plants/north/Plant.prj"));
    const int titleWidth = metrics.horizontalAdvance(QStringLiteral("Title"));
    // Makes sure the widths chosen below really produce an overlap. The title starts at half the
    // path plus half the title plus 50, and the path passes that point once it is more than 100
    // longer than the title.
    ASSERT_GT(pathWidth, titleWidth + 200);
    // Half the width less half the path is not below the title's width, yet the path
    // would reach the centred title.
    const int width = pathWidth + 2 * titleWidth + 100;
    int page = 1;
    // With a path of 1000 and a title of 200 the width is 1500: the title starts at 650, but the
    // path would end at 1000.
    ReportRect narrow{472, 236, 472 + width, 6662};
    DrawReportPageHeader(m_canvas.painter, page, narrow, "Title", m_font);
    // The counterpart, where the full path must remain. With the same numbers the width is 2400,
    // the title starts at 1100 and the path ends 100 before it. It is drawn lower down so that
    // both headers can be read from one file.
    ReportRect wide{472, 1000, 472 + 2 * pathWidth + titleWidth + 200, 6662};
    DrawReportPageHeader(m_canvas.painter, page, wide, "Title", m_font);
    const std::string text = test::PdfText(m_canvas.Finish());
    EXPECT_NE(text.find("/.../Plant.prj"), std::string::npos) << text;
    EXPECT_NE(text.find("/home/ann/plants/north/Plant.prj"), std::string::npos) << text;
}

TEST(ReportHeaderRule, RuleLiesBelowTheFirstHeaderLine)
{
    test::ReportTestTexts texts;
    QImage image(1000, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFont font = platform::CreateReportFont(image);
    painter.setFont(font);
    const QPen pen = painter.pen();
    ReportRect rect{50, 20, 950, 280};
    int page = 1;
    DrawReportPageHeader(painter, page, rect, "T", font);
    EXPECT_EQ(painter.pen(), pen);
    painter.end();
    // The header takes two lines, so half of the distance the top edge moved is one line, and the
    // rule is expected at that height.
    const int lineHeight = (rect.top - 20) / 2;
    // The two ends and the middle: 949 is the last pixel inside the right edge 950. The pixel
    // three rows lower must be white again, which limits the thickness of the rule.
    for (int x : {50, 500, 949})
        EXPECT_EQ(qGray(image.pixel(x, 20 + lineHeight)), 0) << x;
    EXPECT_EQ(qGray(image.pixel(500, 20 + lineHeight + 3)), 255);
}

TEST(ReportNewPage, StartsTheNextPageAtTheReportRectangle)
{
    test::TempDir folder;
    test::ReportTestTexts texts;
    test::PdfReportDialogs dialogs(folder.Path());
    platform::MarginRect margins{2000, 1000, 3000, 1500};
    platform::PaperSize paper{21000, 29700};
    platform::ReportPrinter printer(margins, paper);
    ReportRect afterNewPage;
    ReportRect afterFirstHeader;
    ASSERT_TRUE(printer.RunPrintJob("Pages", 1, 1, [&](QPainter& dc) {
        const QFont font = platform::CreateReportFont(*dc.device());
        ReportRect rect = printer.m_rcReportPage;
        // Passes the printer's own counter, so the first header and the one drawn by NewReportPage
        // number the pages in one sequence.
        DrawReportPageHeader(dc, printer.m_nHeaderPage, rect, "Pages", font);
        afterFirstHeader = rect;
        // Imitates printed content that has used up part of the page. NewReportPage has to discard
        // this position and start again from m_rcReportPage.
        rect.top += 1000;
        NewReportPage(printer, dc, rect, font, "Pages", printer.m_nHeaderPage);
        afterNewPage = rect;
        EXPECT_EQ(dc.font(), font);
    }));
    // Equal rectangles prove that the new page also carries a header, because the bare report
    // rectangle would begin higher up.
    EXPECT_EQ(afterNewPage, afterFirstHeader);
    EXPECT_EQ(printer.m_nHeaderPage, 3);
    const auto pages = test::PdfPages(dialogs.LastFile());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[1].find("Page 2"), std::string::npos);
}

TEST(ReportNewPage, DeviceWithoutPagesIsReportedAndEndsThePrintout)
{
    test::ReportTestTexts texts;
    test::ScriptedMessageSink messages;
    platform::MarginRect margins{1500, 1500, 1500, 1500};
    platform::PaperSize paper{21000, 29700};
    platform::ReportPrinter printer(margins, paper);
    // An image cannot start a new page, which makes the change of page fail without a real
    // printer.
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    ReportRect rect{10, 10, 190, 190};
    int page = 2;
    NewReportPage(printer, painter, rect, platform::CreateReportFont(image), "Log", page);
    // The painter is ended as the sign for the caller to stop drawing. The page number stays 2,
    // the page that could not be started and that the message names.
    EXPECT_FALSE(painter.isActive());
    EXPECT_EQ(page, 2);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "The printer could not start page 2 of 'Log'; printing stops.");
    // Nothing more is reported once the printout has ended.
    NewReportPage(printer, painter, rect, platform::CreateReportFont(image), "Log", page);
    EXPECT_EQ(messages.Texts().size(), 1u);
}

}  // namespace
