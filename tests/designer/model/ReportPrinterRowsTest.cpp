/*
 * Checks how table rows are drawn and how long text is broken to a width. Most row tests print
 * with PrintTableLine onto a PDF, compare the moved rect.top at once, and then end the document to
 * find the words and their positions. Ruled lines leave no words in a PDF, so they are drawn on an
 * image and checked pixel by pixel. The FitText tests measure with the same font but look at the
 * changed string and draw nothing. Column positions are multiples of the average character width,
 * so they follow the font.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "designer/model/ReportPrinter.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/model/ReportPrinting.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

using platform::ReportRect;

namespace {

// The canvas starts its painter when it is constructed, so a test can measure and draw at once.
// m_folder stands before m_canvas because the file path comes from it.
class ReportRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_font = platform::CreateReportFont(m_canvas.printer);
        // The font must be set before the two measurements below, which use whatever font the
        // painter holds.
        m_canvas.painter.setFont(m_font);
        m_lineHeight = platform::ReportLineHeight(m_canvas.painter);
        m_charWidth = platform::ReportCharWidth(m_canvas.painter);
    }

    // Reading the words ends the document, so this and Text() come after the last drawing or
    // measuring call of a test. Asking again is allowed, because Finish ends the painter just
    // once.
    std::vector<test::PdfWord> Words() { return test::PdfWords(m_canvas.Finish()); }
    std::string Text() { return test::PdfText(m_canvas.Finish()); }

    test::TempDir m_folder;
    test::ReportTestTexts m_texts;
    test::PdfCanvas m_canvas{m_folder.Path() / "rows.pdf"};
    QFont m_font;
    int m_lineHeight = 0;
    int m_charWidth = 0;
    // 20 mm to 180 mm across, 20 mm to 280 mm down, at 600 dpi.
    ReportRect m_rect{472, 472, 4252, 6614};
};

TEST_F(ReportRows, ReportFontsCharacterCellIsAnEighthOfAnInchAndThin)
{
    // The eighth of an inch is the cell, ascent and descent: the largest font that fits it.
    EXPECT_EQ(QFontMetrics(m_font, &m_canvas.printer).height(), 600 / 8);
    // The cell is 600 / 8 = 75 pixels high. One pixel more in size must exceed that, which proves
    // that no larger font would have fitted.
    QFont larger = m_font;
    larger.setPixelSize(m_font.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger, &m_canvas.printer).height(), 600 / 8);
    EXPECT_EQ(m_font.weight(), QFont::Thin);
    EXPECT_EQ(m_font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(m_lineHeight, 600 / 8);
    // The classic average width of the face: 904 of its 2048 em units.
    EXPECT_NEAR(m_charWidth, m_font.pixelSize() * 904.0 / 2048.0, 1.0);
}

TEST_F(ReportRows, TitleLineThenCellsAtTheirColumns)
{
    const std::vector<int> columns{m_rect.left, m_rect.left + 20 * m_charWidth, m_rect.left + 40 * m_charWidth};
    ReportRect rect = m_rect;
    // The text before the line feed is the title, and tabs separate the cells after it. The 10 is
    // extra space in tenths of a line height, so one whole line is added below the two printed
    // ones.
    PrintTableLine(m_canvas.painter, rect, columns, "Heading\nAlpha\tBeta\tGamma", 10, false, false, 0, 0, false);
    EXPECT_EQ(rect.top, m_rect.top + platform::ReportTextHeight(m_canvas.painter, "Heading\nAlpha") + m_lineHeight);

    const auto words = Words();
    const auto heading = test::FindWord(words, "Heading");
    const auto alpha = test::FindWord(words, "Alpha");
    const auto beta = test::FindWord(words, "Beta");
    const auto gamma = test::FindWord(words, "Gamma");
    ASSERT_TRUE(heading && alpha && beta && gamma);
    EXPECT_NEAR(heading->xMin, test::PixelsToPoints(columns[0]), 1.0);
    EXPECT_NEAR(alpha->xMin, test::PixelsToPoints(columns[0]), 1.0);
    EXPECT_NEAR(beta->xMin, test::PixelsToPoints(columns[1]), 1.0);
    EXPECT_NEAR(gamma->xMin, test::PixelsToPoints(columns[2]), 1.0);
    EXPECT_NEAR(alpha->yMin - heading->yMin, test::PixelsToPoints(m_lineHeight), 0.5);
    EXPECT_NEAR(beta->yMin, alpha->yMin, 0.1);
}

TEST_F(ReportRows, NoTitleFlagSkipsTheTitleButKeepsItsHeight)
{
    const std::vector<int> columns{m_rect.left, m_rect.left + 20 * m_charWidth};
    ReportRect rect = m_rect;
    PrintTableLine(m_canvas.painter, rect, columns, "\nNumber\tName", 0, false, true, 0, 0, false);
    // The cells move up to the top of the rectangle, yet rect.top advances by two lines as if the
    // title had been printed. A caller that places the next row by rect.top has to reckon with
    // that gap.
    EXPECT_EQ(rect.top, m_rect.top + platform::ReportTextHeight(m_canvas.painter, "\nNumber"));
    ReportRect titled = rect;
    PrintTableLine(m_canvas.painter, titled, columns, "Hidden\nCell", 0, false, true, 0, 0, false);

    const auto words = Words();
    const auto number = test::FindWord(words, "Number");
    ASSERT_TRUE(number);
    EXPECT_NEAR(number->yMin, test::PixelsToPoints(m_rect.top), 2.0);
    EXPECT_FALSE(test::FindWord(words, "Hidden"));
    EXPECT_TRUE(test::FindWord(words, "Cell"));
}

TEST_F(ReportRows, RowWithoutLineFeedStartsAtTheFirstColumnGiven)
{
    const std::vector<int> columns{m_rect.left, m_rect.left + 10 * m_charWidth, m_rect.left + 30 * m_charWidth};
    ReportRect rect = m_rect;
    // The 1 is the index of the first column to use: "One" goes to columns[1] and "Two" to
    // columns[2]. Without a line feed there is no title, and the row takes a single line.
    PrintTableLine(m_canvas.painter, rect, columns, "One\tTwo", 0, false, false, 0, 1, false);
    EXPECT_EQ(rect.top, m_rect.top + m_lineHeight);

    const auto words = Words();
    const auto one = test::FindWord(words, "One");
    const auto two = test::FindWord(words, "Two");
    ASSERT_TRUE(one && two);
    EXPECT_NEAR(one->xMin, test::PixelsToPoints(columns[1]), 1.0);
    EXPECT_NEAR(two->xMin, test::PixelsToPoints(columns[2]), 1.0);
    EXPECT_NEAR(one->yMin, test::PixelsToPoints(m_rect.top), 2.0);
}

TEST_F(ReportRows, NonZeroFormatEndsCellsAtTheirColumns)
{
    const std::vector<int> columns{m_rect.left + 10 * m_charWidth, m_rect.left + 30 * m_charWidth};
    ReportRect rect = m_rect;
    // With a format other than 0 a column position is the right end of its cell instead of the
    // start: "12" ends at columns[0]. The title has no column and ends at the right side of the
    // rectangle.
    PrintTableLine(m_canvas.painter, rect, columns, "Right\n12\t34567", 0, false, false, platform::ReportDrawFormat::Right,
                   0, false);

    const auto words = Words();
    const auto title = test::FindWord(words, "Right");
    const auto twelve = test::FindWord(words, "12");
    const auto other = test::FindWord(words, "34567");
    ASSERT_TRUE(title && twelve && other);
    EXPECT_NEAR(title->xMax, test::PixelsToPoints(m_rect.right), 1.0);
    EXPECT_NEAR(twelve->xMax, test::PixelsToPoints(columns[0]), 1.0);
    EXPECT_NEAR(other->xMax, test::PixelsToPoints(columns[1]), 1.0);
}

TEST_F(ReportRows, CellsBeyondTheLastColumnJoinIt)
{
    const std::vector<int> columns{m_rect.left, m_rect.left + 20 * m_charWidth};
    ReportRect rect = m_rect;
    // Four cells meet two columns: A1 takes the first, and the other three are printed one after
    // another from the second, with a blank in place of each tab.
    PrintTableLine(m_canvas.painter, rect, columns, "A1\tB2\tC3\tD4", 0, false, false, 0, 0, false);
    const std::string text = Text();
    EXPECT_NE(text.find("B2 C3 D4"), std::string::npos) << text;
}

// A cell a little too wide is narrowed and prints whole; one too wide even narrowed to
// half is cut with "..." before a blank of the next column, in every weight.
struct NarrowCellCase {
    std::string name;
    bool bold;
};

using test::PrintTo;

// ReportRows is already a gtest fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ReportRowsNarrow : public ReportRows, public ::testing::WithParamInterface<NarrowCellCase> {};

TEST_P(ReportRowsNarrow, ACellThatDoesNotFitEvenNarrowedIsCutBeforeTheNextColumn)
{
    // Each column is five average characters wide. "Stellen" has seven letters and fits once
    // narrowed; "Nachkommastellen" has sixteen and is still too wide at half width.
    const std::vector<int> columns{m_rect.left, m_rect.left + 5 * m_charWidth, m_rect.left + 10 * m_charWidth};
    ReportRect rect = m_rect;
    PrintTableLine(m_canvas.painter, rect, columns, "Nachkommastellen\tStellen\tvorz", 0, false, false, 0, 0,
                   GetParam().bold);

    const auto words = Words();
    // Three words also mean that the cut cell left a gap: text touching its neighbour would be
    // read as one longer word.
    ASSERT_EQ(words.size(), 3u) << test::PdfText(m_canvas.Finish());
    EXPECT_EQ(words[0].text.substr(words[0].text.size() - 3), "...");
    EXPECT_EQ(words[0].text.rfind("Nach", 0), 0u) << words[0].text;
    EXPECT_EQ(words[1].text, "Stellen");
    EXPECT_NEAR(words[1].xMin, test::PixelsToPoints(columns[1]), 1.0);
    EXPECT_LT(words[0].xMax, words[1].xMin);
    EXPECT_LT(words[1].xMax, words[2].xMin);
    EXPECT_EQ(words[2].text, "vorz");
}

INSTANTIATE_TEST_SUITE_P(Weights, ReportRowsNarrow,
                         ::testing::Values(NarrowCellCase{"Thin", false}, NarrowCellCase{"ExtraBold", true}),
                         test::CaseName);

TEST_F(ReportRows, RowIsCutAtTheBottom)
{
    const std::vector<int> columns{m_rect.left};
    ReportRect rect = m_rect;
    rect.bottom = rect.top + platform::ReportTextHeight(m_canvas.painter, "1\n2\n3");
    PrintTableLine(m_canvas.painter, rect, columns, "Line1\r\nLine2\r\nLine3\r\nLine4\r\nLine5", 0, false, false, 0,
                   0, false);
    // Only three lines fit and are drawn, but rect.top moves by the height of all five and so ends
    // below rect.bottom. That tells a caller that the row did not fit.
    EXPECT_EQ(rect.top, m_rect.top + platform::ReportTextHeight(m_canvas.painter, "1\n2\n3\n4\n5"));
    const std::string text = Text();
    EXPECT_NE(text.find("Line1"), std::string::npos);
    EXPECT_NE(text.find("Line3"), std::string::npos);
    EXPECT_EQ(text.find("Line4"), std::string::npos);
    EXPECT_EQ(text.find("Line5"), std::string::npos);
}

TEST_F(ReportRows, BoldRowKeepsThePainterFont)
{
    ReportRect rect = m_rect;
    PrintTableLine(m_canvas.painter, rect, {m_rect.left}, "Bold", 0, true, false, 0, 0, true);
    // The bold weight is used for the row alone, and the painter must be back at the thin font
    // afterwards. The font is read before Words(), which ends the painter.
    EXPECT_EQ(m_canvas.painter.font().weight(), QFont::Thin);
    EXPECT_TRUE(test::FindWord(Words(), "Bold"));
}

// Lines are checked on a picture: a PDF keeps no trace of them in its text.
TEST(ReportRowLines, UnderlineRunsAcrossTheRectangleAtTheNewTop)
{
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(platform::CreateReportFont(image));
    const int lineHeight = platform::ReportLineHeight(painter);
    ReportRect underlined{100, 50, 700, 350};
    PrintTableLine(painter, underlined, {100}, "x", 0, true, false, 0, 0, false);
    // The rule is drawn at the top left behind by the row, which is where the next row would
    // begin.
    const int ruleY = underlined.top;
    ReportRect plain{100, 200, 700, 350};
    PrintTableLine(painter, plain, {100}, "x", 5, false, false, 0, 0, false);
    painter.end();

    EXPECT_EQ(ruleY, 50 + lineHeight);
    // The right side of the rectangle is exclusive: the rule covers x from 100 to 699, and pixel
    // 99 stays clear.
    for (int x : {100, 400, 699})
        EXPECT_EQ(qGray(image.pixel(x, ruleY)), 0) << x;
    EXPECT_NE(qGray(image.pixel(99, ruleY)), 0);
    // A spacing of 5 adds half a line height below the row. The pixels checked next lie away from
    // the letter at x = 100, so ink there could come only from a rule.
    EXPECT_EQ(plain.top, 200 + lineHeight + 5 * lineHeight / 10);
    for (int x : {400, 699})
        EXPECT_EQ(qGray(image.pixel(x, 200 + lineHeight)), 255) << x;
}

class FitText : public ReportRows {};

TEST_F(FitText, TextThatFitsIsUnchanged)
{
    // A text that fits keeps even its carriage return; a text that has to be broken comes back
    // with plain line feeds, as a later test shows.
    for (std::string text : {std::string(), std::string("short"), std::string("two\r\nlines")}) {
        const std::string before = text;
        FitTextToWidth(m_canvas.painter, text, 2000);
        EXPECT_EQ(text, before);
    }
}

TEST_F(FitText, LongTextIsBrokenIntoLinesThatFitEachEndingWithTheMark)
{
    const std::string original =
        "The quick brown fox jumps over the lazy dog and keeps running across the whole field";
    const int width = 20 * m_charWidth;
    std::string text = original;
    FitTextToWidth(m_canvas.painter, text, width);

    std::vector<std::string> lines;
    size_t begin = 0;
    // Splits at the line feeds; the piece after the last one is added behind the loop, as no feed
    // ends it.
    for (size_t feed = text.find('\n'); feed != std::string::npos; feed = text.find('\n', begin)) {
        lines.push_back(text.substr(begin, feed - begin));
        begin = feed + 1;
    }
    lines.push_back(text.substr(begin));
    ASSERT_GE(lines.size(), 3u) << text;
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(platform::ReportTextWidth(m_canvas.painter, lines[i]), width) << lines[i];
        if (i + 1 < lines.size()) {
            ASSERT_GE(lines[i].size(), 4u);
            EXPECT_EQ(lines[i].substr(lines[i].size() - 3), "...") << lines[i];
            // Taking off the marks and joining the pieces must give the original again, so a break
            // may neither drop a blank nor repeat a character.
            joined += lines[i].substr(0, lines[i].size() - 3);
        } else {
            joined += lines[i];
        }
    }
    EXPECT_EQ(joined, original);
}

TEST_F(FitText, LinesOfAStoredTextAreMeasuredEachOnItsOwn)
{
    std::string text = "short\r\nThis second line is much too wide for the width given here";
    FitTextToWidth(m_canvas.painter, text, 25 * m_charWidth);
    EXPECT_EQ(text.rfind("short\n", 0), 0u) << text;
    EXPECT_NE(text.find("...\n"), std::string::npos);
    EXPECT_LE(platform::ReportTextWidth(m_canvas.painter, text), 25 * m_charWidth);
}

TEST_F(FitText, StopsWhereNothingWouldBeLeftBeforeTheMark)
{
    const std::string original = "WWWWWWWWWWWW";
    const int oneCharacter = platform::ReportTextWidth(m_canvas.painter, "W");
    // At these widths no character would remain in front of "...", and breaking could never get
    // through the text. It is therefore left whole, although it is too wide.
    for (int width : {0, 1, oneCharacter, 3 * oneCharacter}) {
        std::string text = original;
        FitTextToWidth(m_canvas.painter, text, width);
        EXPECT_EQ(text, original) << width;
    }
    std::string text = original;
    // Six characters fit (measured together: single widths are rounded), two stay before the mark.
    FitTextToWidth(m_canvas.painter, text, platform::ReportTextWidth(m_canvas.painter, "WWWWWW"));
    EXPECT_EQ(text.rfind("WW...\n", 0), 0u) << text;
}

TEST_F(FitText, CharactersAreNeverSplit)
{
    // The characters take two or three bytes each in UTF-8. A break inside one would leave invalid
    // bytes, which QString turns into the replacement character, so the way there and back would
    // no longer give the same string.
    std::string text = "\xC3\xA4\xC3\xB6\xC3\xBC\xE2\x82\xAC \xCE\xB1\xCE\xB2\xCE\xB3 \xD0\xB4\xD0\xB6 "
                       "\xC3\xA4\xC3\xB6\xC3\xBC\xE2\x82\xAC \xCE\xB1\xCE\xB2\xCE\xB3 \xD0\xB4\xD0\xB6";
    FitTextToWidth(m_canvas.painter, text, 8 * m_charWidth);
    EXPECT_NE(text.find("...\n"), std::string::npos);
    EXPECT_TRUE(QString::fromStdString(text).toStdString() == text);
    EXPECT_EQ(QString::fromStdString(text).count(QChar::ReplacementCharacter), 0);
}

}  // namespace
