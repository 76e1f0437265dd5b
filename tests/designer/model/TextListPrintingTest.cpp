/*
 * Prints text lists and language tables into PDF files and checks the result by reading the pages,
 * lines and word positions back. The fixtures supply a temporary folder, a catalogue of fonts and
 * character sets, scripted print dialogs and a print job with fixed margins on fixed paper. A test
 * fills a list or a table, runs the job and then inspects the last file the dialogs named. For the
 * language table, the head is also laid out on a separate canvas, which gives the column positions
 * that the job's output is compared with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QPainter>

#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/OneText.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/model/ReportPrinting.h"
#include "designer/model/TextListPrinting.h"
#include "platform/Format.h"
#include "support/TempDir.h"

using platform::MarginRect;
using platform::PaperSize;
using platform::ReportPrinter;
using platform::ReportRect;

namespace {

// The display name is the one the tests look for on the page; the face is the same for each font,
// so a printed "Serif" can only come from m_displayName.
void AddFont(CFuncs& funcs, int number, const std::string& display)
{
    auto font = std::make_unique<COneFont>();
    font->m_number = number;
    font->m_displayName = display;
    font->m_faceName = "Arial";
    funcs.m_fonts.push_back(std::move(font));
}

void AddCharset(CFuncs& funcs, int number)
{
    auto charset = std::make_unique<COneCharset>();
    charset->m_number = number;
    charset->m_fontFace = "Arial";
    funcs.m_charsets.push_back(std::move(charset));
}

// The report texts, a project path and a function catalogue with three character sets
// (0 Western, 1 Greek, 2 Cyrillic) and a few fonts.
class PrintingContext : public test::ReportTestTexts {
public:
    PrintingContext()
    {
        // The order matters: texts name their character set by its position in this list, so 1
        // stands for 161 and 2 for 204.
        AddCharset(m_funcs, 0);
        AddCharset(m_funcs, 161);
        AddCharset(m_funcs, 204);
        AddFont(m_funcs, 1, "Sans");
        AddFont(m_funcs, 2, "Serif");
        AddFont(m_funcs, 3, "Mono");
        AddFont(m_funcs, 4, "Gr\xFCn");  // code page 1252
    }
    const CFuncs* GetFuncs() const override { return &m_funcs; }

private:
    CFuncs m_funcs;
};

// Appends without sorting or checking for duplicates, so a test can hand the printer an unordered
// list with repeated numbers.
void AddText(TextList& list, int number, const std::string& text, int charset = 0)
{
    list.push_back(std::make_unique<COneText>(text, number, charset));
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The layout lines of a page that hold the word.
std::vector<std::string> LinesWith(const std::string& page, const std::string& word)
{
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < page.size()) {
        size_t end = page.find('\n', begin);
        // A last line without a line feed runs to the end of the page; begin then moves past the
        // size and ends the loop.
        if (end == std::string::npos)
            end = page.size();
        const std::string line = page.substr(begin, end - begin);
        if (Contains(line, word))
            lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

class TextListPrinting : public ::testing::Test {
protected:
    // Members are built in the order of declaration: the dialogs need the folder's path, and the
    // job needs the margins and the paper, so neither may move above what it uses.
    test::TempDir m_folder;
    PrintingContext m_context;
    test::PdfReportDialogs m_dialogs{m_folder.Path()};
    // left 20 mm, top 10 mm, right 30 mm, bottom 15 mm
    MarginRect m_margins{2000, 1000, 3000, 1500};
    PaperSize m_paper{21000, 29700};
    ReportPrinter m_job{m_margins, m_paper};
};

TEST_F(TextListPrinting, TextsFiveAndNinePrintExactlyTwoRowsInNumberOrder)
{
    // Four texts give two rows: the second text numbered 9 is dropped in favour of the first, and
    // the one without a number is left out. The list is out of order on purpose, 9 before 5.
    TextList texts;
    AddText(texts, 9, "Ninth text");
    AddText(texts, 5, "Fifth text");
    AddText(texts, 9, "Second of nine");
    AddText(texts, COneText::kNoNumber, "No number");
    ASSERT_TRUE(PrintTextListCommand(m_job, "Standard texts", "List of standard texts", texts));

    const auto pages = test::PdfPages(m_dialogs.LastFile());
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    EXPECT_TRUE(Contains(page, "Standard texts"));
    EXPECT_TRUE(Contains(page, "/ Page 1"));
    EXPECT_TRUE(Contains(page, "List of standard texts"));
    EXPECT_FALSE(Contains(page, "Second of nine"));
    EXPECT_FALSE(Contains(page, "No number"));
    const size_t fifth = page.find("Fifth text");
    const size_t ninth = page.find("Ninth text");
    ASSERT_NE(fifth, std::string::npos);
    ASSERT_NE(ninth, std::string::npos);
    EXPECT_LT(fifth, ninth);

    const auto words = test::PdfWords(m_dialogs.LastFile());
    const auto five = test::FindWord(words, "5");
    const auto nine = test::FindWord(words, "9");
    const auto fifthText = test::FindWord(words, "Fifth");
    ASSERT_TRUE(five && nine && fifthText);
    // The left margin of 2000 hundredths of a millimetre is 2000 / 2540 x 72 = 56.7 points.
    EXPECT_NEAR(five->xMin, test::HundredthsMmToPoints(2000), 1.0);
    EXPECT_NEAR(nine->xMin, test::HundredthsMmToPoints(2000), 1.0);
    // Equal tops put the number and its text in one row; the next check wants a gap of more than
    // 20 points between the two columns.
    EXPECT_NEAR(five->yMin, fifthText->yMin, 0.1);
    EXPECT_GT(fifthText->xMin, five->xMax + 20);
}

TEST_F(TextListPrinting, TextsPrintInTheirOwnCharacterSets)
{
    TextList texts;
    // The literal is split before "e" because e is a hexadecimal digit and would otherwise be read
    // as part of the escape.
    AddText(texts, 1, "Gr\xFC\xDF" "e", 0);
    AddText(texts, 2, "\xE1\xE2\xE3", 1);
    AddText(texts, 3, "\xE4\xE6", 2);
    ASSERT_TRUE(PrintTextListCommand(m_job, "Texts", "All", texts));
    const std::string text = test::PdfText(m_dialogs.LastFile());
    // The expected strings are UTF-8: the single byte FC became C3 BC, and the Greek and Cyrillic
    // bytes became letters of their own alphabets, which proves that each text was decoded with
    // its own character set.
    EXPECT_TRUE(Contains(text, "Gr\xC3\xBC\xC3\x9F" "e")) << text;
    EXPECT_TRUE(Contains(text, "\xCE\xB1\xCE\xB2\xCE\xB3")) << text;
    EXPECT_TRUE(Contains(text, "\xD0\xB4\xD0\xB6")) << text;
}

TEST_F(TextListPrinting, LongTextIsBrokenToTheWidthLeft)
{
    // Sixty words on one line with no line break in them, far too long for the width between the
    // number column and the right margin.
    std::string longText;
    for (int word = 1; word <= 60; ++word)
        longText += "word" + std::to_string(word) + " ";
    TextList texts;
    AddText(texts, 7, longText);
    AddText(texts, 8, "After");
    ASSERT_TRUE(PrintTextListCommand(m_job, "Texts", "All", texts));

    const auto words = test::PdfWords(m_dialogs.LastFile());
    // The right edge is the paper width less the right margin: 18000 hundredths of a millimetre,
    // or 510.2 points.
    const double right = test::HundredthsMmToPoints(21000 - 3000);
    int marks = 0;
    for (const auto& word : words) {
        EXPECT_LE(word.xMax, right + 0.5) << word.text;
        // The length is tested first because size() - 3 would wrap around for shorter words and
        // substr would throw.
        if (word.text.size() >= 3 && word.text.substr(word.text.size() - 3) == "...")
            ++marks;
    }
    // Two marks or more mean that the text was broken at least twice.
    EXPECT_GE(marks, 2);
    const auto after = test::FindWord(words, "After");
    const auto seven = test::FindWord(words, "7");
    ASSERT_TRUE(after && seven);
    // The row took as many lines as the text was broken into.
    EXPECT_GT(after->yMin - seven->yMin, 2.5 * (seven->yMax - seven->yMin));
    const std::string text = test::PdfText(m_dialogs.LastFile());
    // The blank after "word1" keeps "word10" to "word19" from satisfying the check.
    EXPECT_TRUE(Contains(text, "word1 ")) << text;
    EXPECT_TRUE(Contains(text, "word59")) << text;
}

TEST_F(TextListPrinting, RowTallerThanAPageIsPrintedCutOnItsOwnPage)
{
    // The 200 lines cannot fit on one page. The row therefore leaves the first page to the title,
    // starts on page 2 and is cut at its end; the rest is not carried on, so the next text follows
    // on page 3.
    std::string tall;
    for (int line = 1; line <= 200; ++line)
        tall += "Line" + std::to_string(line) + "\r\n";
    TextList texts;
    AddText(texts, 1, tall);
    AddText(texts, 2, "Short");
    ASSERT_TRUE(PrintTextListCommand(m_job, "Texts", "All", texts));

    const auto pages = test::PdfPages(m_dialogs.LastFile());
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(Contains(pages[0], "All"));
    // "Line1" is also the start of "Line10" and "Line100", so this rules out those lines on the
    // first page as well.
    EXPECT_FALSE(Contains(pages[0], "Line1"));
    EXPECT_TRUE(Contains(pages[1], "Line1"));
    EXPECT_TRUE(Contains(pages[1], "Line40"));
    EXPECT_FALSE(Contains(pages[1], "Line200"));
    EXPECT_TRUE(Contains(pages[1], "/ Page 2"));
    EXPECT_TRUE(Contains(pages[2], "Short"));
    EXPECT_TRUE(Contains(pages[2], "/ Page 3"));
}

TEST_F(TextListPrinting, LongListContinuesOnNewPagesWithTheirHeaders)
{
    TextList texts;
    // Number 0 is an ordinary number and must be printed like the others.
    for (int number = 0; number < 150; ++number)
        AddText(texts, number, "Entry" + std::to_string(number));
    ASSERT_TRUE(PrintTextListCommand(m_job, "Help texts", "List of help texts", texts));

    const auto pages = test::PdfPages(m_dialogs.LastFile());
    ASSERT_GE(pages.size(), 2u);
    for (size_t page = 0; page < pages.size(); ++page) {
        EXPECT_TRUE(Contains(pages[page], "Help texts")) << page;
        EXPECT_TRUE(Contains(pages[page], "/ Page " + std::to_string(page + 1))) << page;
    }
    // Every text once, each beside its own number.
    const auto words = test::PdfWords(m_dialogs.LastFile());
    for (int number = 0; number < 150; ++number) {
        const std::string entry = "Entry" + std::to_string(number);
        int found = 0;
        for (const auto& word : words) {
            // Whole words are compared, since a search for "Entry1" would also find "Entry10" and
            // spoil the count.
            if (word.text != entry)
                continue;
            ++found;
            bool numbered = false;
            // The number may stand anywhere in the word list, so the words are searched for one on
            // the same page whose top lies within 0.1 point of the entry's.
            for (const auto& other : words)
                numbered |= other.page == word.page && other.text == std::to_string(number) &&
                            std::abs(other.yMin - word.yMin) < 0.1;
            EXPECT_TRUE(numbered) << entry;
        }
        EXPECT_EQ(found, 1) << entry;
    }
    // The list title heads the first page only.
    EXPECT_TRUE(Contains(pages[0], "List of help texts"));
    EXPECT_FALSE(Contains(pages[1], "List of help texts"));
}

TEST_F(TextListPrinting, CancelledPrintDialogPrintsNothing)
{
    m_dialogs.acceptPrint = false;
    TextList texts;
    AddText(texts, 1, "One");
    EXPECT_FALSE(PrintTextListCommand(m_job, "Texts", "All", texts));
    // The dialogs have recorded a file name even though the print was refused; what must be
    // missing is the file on disk.
    ASSERT_EQ(m_dialogs.Files().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dialogs.LastFile()));
}

// 100 languages named "Language NN" with the font slots given to every one of them;
// language 0 is "English", 1 "Français" (code page 1252) printing its errors with slot 1
// at size 16, 2 in text mode, 3 with a slot it lacks, 4 with a font the catalogue lacks.
std::unique_ptr<CLanguageData> MakeLanguages(const std::vector<uint16_t>& fontNumbers)
{
    auto table = std::make_unique<CLanguageData>();
    for (int index = 0; index < 100; ++index) {
        auto entry = std::make_unique<COneLanguage>();
        // Two digits keep the names distinct in a substring search: "Language 02" is not part of
        // "Language 20".
        entry->m_name = platform::FormatText("Language %02d", {index});
        entry->m_fontNumbers = fontNumbers;
        table->m_languages.push_back(std::move(entry));
    }
    auto& languages = table->m_languages;
    languages[0]->m_name = "English";
    languages[1]->m_name = "Fran\xE7" "ais";
    languages[1]->m_flags = COneLanguage::kOwnErrorFont;
    languages[1]->m_fontSlot = 1;
    languages[1]->m_fontSize = 16;
    languages[3]->m_flags = COneLanguage::kOwnErrorFont;
    // Slot 99 lies beyond the font list of any table built here, the longest of which has seven
    // entries.
    languages[3]->m_fontSlot = 99;
    languages[4]->m_flags = COneLanguage::kOwnErrorFont;
    // Number 77 is not in the catalogue, which holds the fonts 1 to 4. This language keeps its
    // single slot whatever list the caller passes.
    languages[4]->m_fontNumbers = {77};
    return table;
}

// Adds the language table to the fixture. LayOutHead prints the head on a canvas of its own and
// keeps the columns, slots per row and character width; PrintTable runs the real job and does not
// touch these members. A test that compares positions must therefore call LayOutHead first, with
// the same languages.
class LanguageTablePrinting : public TextListPrinting {
protected:
    // The columns and slots per row of the head as the job's page lays them out.
    void LayOutHead(const CLanguageData& languages)
    {
        test::PdfCanvas canvas(m_folder.Path() / "head.pdf");
        // The font has to be set before the character width is measured, because the columns are
        // multiples of that width.
        canvas.painter.setFont(platform::CreateReportFont(canvas.printer));
        ReportRect rect = MarginsToDevice(platform::ReadPrinterMetrics(canvas.printer), m_margins.left,
                                          m_margins.top, m_margins.right, m_margins.bottom);
        m_charWidth = platform::ReportCharWidth(canvas.painter);
        // Copied before the head is printed, so m_rect holds the full area between the margins
        // whatever happens to rect.
        m_rect = rect;
        PrintLanguageTableHead(canvas.painter, rect, m_columns, true, m_slotsPerRow, languages);
        canvas.Finish();
    }

    // Returns the result of the job. The table is drawn inside the callback, with the painter that
    // the job supplies.
    bool PrintTable(const CLanguageData& languages, bool withFonts)
    {
        return m_job.RunPrintJob("Languages", platform::PaperOrientation::Portrait,
                                 platform::PrintColorMode::Monochrome,
                                 [&](QPainter& dc) { PrintLanguageTable(m_job, dc, languages, withFonts); });
    }

    std::vector<int> m_columns;
    int m_slotsPerRow = 0;
    int m_charWidth = 0;
    ReportRect m_rect;
};

TEST_F(LanguageTablePrinting, WithoutFontsEveryLanguageHasItsNumberAndName)
{
    const auto languages = MakeLanguages({1, 2, 3});
    ASSERT_TRUE(PrintTable(*languages, false));

    const auto pages = test::PdfPages(m_dialogs.LastFile());
    ASSERT_GE(pages.size(), 2u);
    for (const std::string& page : pages) {
        EXPECT_TRUE(Contains(page, "Project Language"));
        // The head is repeated on each page, but no more than once per page.
        EXPECT_EQ(LinesWith(page, "Number").size(), 1u) << page;
    }
    EXPECT_EQ(LinesWith(pages[0], "00:").front().find("English") != std::string::npos, true);
    EXPECT_TRUE(Contains(pages[0], "01:"));
    EXPECT_TRUE(Contains(pages[0], "Fran\xC3\xA7" "ais"));
    EXPECT_TRUE(Contains(pages.back(), "99:"));
    EXPECT_TRUE(Contains(pages.back(), "Language 99"));
    EXPECT_FALSE(Contains(pages[0], "Text mode"));

    const auto words = test::PdfWords(m_dialogs.LastFile());
    int numbered = 0;
    // Picks out "00:" to "99:" by their shape, three characters with a colon last. A count of 100
    // shows that no language was lost or repeated at a page break.
    for (const auto& word : words)
        if (word.text.size() == 3 && word.text[2] == ':') {
            ++numbered;
            EXPECT_NEAR(word.xMin, test::HundredthsMmToPoints(m_margins.left), 1.0) << word.text;
        }
    EXPECT_EQ(numbered, 100);
}

TEST_F(LanguageTablePrinting, HeadLaysOutOneColumnPerSlotOfLanguageZero)
{
    const auto languages = MakeLanguages({1, 2, 3, 1, 2, 3, 4});
    LayOutHead(*languages);
    const int w = m_charWidth;
    const int x2 = m_rect.left + 28 * w;
    // With a text area 100 characters wide this is (100 - 28 - 6) / 22 - 1 = 2 slots, with columns
    // at 0, 8, 28, 56 and 78 characters from the left edge. The division is done on whole pixels
    // and rounds down.
    const int expectedSlots = std::max(1, (m_rect.right - x2 - 6 * w) / (22 * w) - 1);
    ASSERT_GE(expectedSlots, 1);
    EXPECT_EQ(m_slotsPerRow, expectedSlots);
    // Three fixed columns come before the slot columns. If language 0 has fewer slots than fit in
    // a row, only its own slots get a column.
    ASSERT_EQ(m_columns.size(), 3u + std::min<size_t>(7, static_cast<size_t>(expectedSlots)));
    EXPECT_EQ(m_columns[0], m_rect.left);
    EXPECT_EQ(m_columns[1], m_rect.left + 8 * w);
    EXPECT_EQ(m_columns[2], x2);
    EXPECT_EQ(m_columns[3], x2 + 28 * w);
    for (size_t column = 4; column < m_columns.size(); ++column)
        EXPECT_EQ(m_columns[column], m_columns[column - 1] + 22 * w);
}

TEST_F(LanguageTablePrinting, WithFontsSlotHeadsAndFontsContinueFromColumnThree)
{
    const auto languages = MakeLanguages({1, 2, 3, 1, 2, 3, 4});
    LayOutHead(*languages);
    // The test needs slots that wrap to a further row; on wider paper the checks below would prove
    // nothing.
    ASSERT_LT(m_slotsPerRow, 7) << "the paper holds every slot in one row";
    ASSERT_TRUE(PrintTable(*languages, true));

    const auto words = test::PdfWords(m_dialogs.LastFile());
    const auto column = [&](size_t index) { return test::PixelsToPoints(m_columns[index]); };
    // Head: "No.", "Name" and the font column, then "Font 0" ... "Font 6" in rows of slotsPerRow.
    const auto number = test::FindWord(words, "No.");
    ASSERT_TRUE(number);
    EXPECT_NEAR(number->xMin, column(0), 1.0);
    std::vector<double> headRows;
    for (const auto& word : words)
        if (word.page == 1 && word.text == "Font" && std::abs(word.xMin - column(3)) < 1.0)
            headRows.push_back(word.yMin);
    // Rounds up: seven slots at three per row give (7 + 3 - 1) / 3 = 3 rows.
    const size_t rows = (7 + static_cast<size_t>(m_slotsPerRow) - 1) / static_cast<size_t>(m_slotsPerRow);
    EXPECT_EQ(headRows.size(), rows);
    const auto lastHead = test::FindWord(words, "6");
    ASSERT_TRUE(lastHead);
    EXPECT_NEAR(lastHead->yMin, headRows.back(), 0.1);

    // Language 0: its slot fonts start on its own line at column 3, the seventh slot a row further.
    const auto english = test::FindWord(words, "English");
    ASSERT_TRUE(english);
    bool firstSlotBeside = false;
    // Slot 0 of language 0 holds font number 1, whose display name is "Sans".
    for (const auto& word : words)
        firstSlotBeside |= word.page == 1 && word.text == "Sans" && std::abs(word.yMin - english->yMin) < 0.1 &&
                           std::abs(word.xMin - column(3)) < 1.0;
    EXPECT_TRUE(firstSlotBeside);
    const auto green = test::FindWord(words, "Gr\xC3\xBCn");
    ASSERT_TRUE(green);
    // The seventh slot has index 6. At four slots per row 6 % 4 = 2 puts it in column 5, at three
    // per row it is back in column 3.
    EXPECT_NEAR(green->xMin, column(3 + 6 % static_cast<size_t>(m_slotsPerRow)), 1.0);
    EXPECT_GT(green->yMin, english->yMin + 1.0);

    const std::string text = test::PdfText(m_dialogs.LastFile());
    const auto french = LinesWith(text, "Fran\xC3\xA7" "ais");
    ASSERT_EQ(french.size(), 1u);
    // Slot 1 of the list holds font number 2, "Serif"; the 16 is the size set for this language.
    EXPECT_TRUE(Contains(french[0], "Serif 16")) << french[0];
    const auto textMode = LinesWith(text, "Language 02");
    ASSERT_EQ(textMode.size(), 1u);
    EXPECT_TRUE(Contains(textMode[0], "Text mode")) << textMode[0];
    // Every language but 1, 3 and 4 prints its errors in text mode.
    EXPECT_EQ(LinesWith(text, "Text mode").size(), 97u);
    // A slot the language lacks, and a font the catalogue lacks, leave the font column empty.
    const auto lacksSlot = LinesWith(text, "Language 03");
    ASSERT_EQ(lacksSlot.size(), 1u);
    EXPECT_FALSE(Contains(lacksSlot[0], "Text mode"));
    EXPECT_FALSE(Contains(lacksSlot[0], " 12"));
    const auto lacksFont = LinesWith(text, "Language 04");
    ASSERT_EQ(lacksFont.size(), 1u);
    EXPECT_FALSE(Contains(lacksFont[0], "Text mode"));
    EXPECT_TRUE(Contains(text, "Language 99"));
}

TEST_F(LanguageTablePrinting, NarrowPaperStillHoldsOneSlotPerRow)
{
    const auto languages = MakeLanguages({1, 2, 3});
    test::PdfCanvas canvas(m_folder.Path() / "narrow.pdf");
    canvas.painter.setFont(platform::CreateReportFont(canvas.printer));
    const int w = platform::ReportCharWidth(canvas.painter);
    // (70 - 28 - 6) / 22 - 1 gives no slot at all; the first slot column still lies on the page.
    ReportRect rect{472, 472, 472 + 70 * w, 6600};
    std::vector<int> columns;
    int slotsPerRow = 0;
    PrintLanguageTableHead(canvas.painter, rect, columns, true, slotsPerRow, *languages);
    EXPECT_EQ(slotsPerRow, 1);
    ASSERT_EQ(columns.size(), 4u);
    // Finish comes before the reading, as the words are taken from the completed file.
    const auto words = test::PdfWords(canvas.Finish());
    int fontHeads = 0;
    // Starting below zero lets the first head pass; each later one must lie lower, so the three
    // slot heads stand under one another.
    double previous = -1;
    for (const auto& word : words)
        if (word.text == "Font" && std::abs(word.xMin - test::PixelsToPoints(columns[3])) < 1.0) {
            EXPECT_GT(word.yMin, previous);
            previous = word.yMin;
            ++fontHeads;
        }
    EXPECT_EQ(fontHeads, 3);
}

TEST_F(LanguageTablePrinting, TableWithoutSlotsPrintsItsHeadOnce)
{
    // Language 0 has no slot to lay out, and slot 1, which language 1 names for its errors, does
    // not exist either. The table must still run through to the last language.
    const auto languages = MakeLanguages({});
    ASSERT_TRUE(PrintTable(*languages, true));
    const std::string text = test::PdfText(m_dialogs.LastFile());
    EXPECT_TRUE(Contains(text, "Font of Printing Errors"));
    EXPECT_TRUE(Contains(text, "Language 99"));
}

}  // namespace
