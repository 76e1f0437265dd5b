/*
 * Tests the list viewer dialog both on screen and on paper. A test sets the viewer's public fields
 * first and then shows it, runs it with exec, or calls OnInitDialog and OnPrint, because the
 * fields are what the dialog reads when it sets itself up. The fixtures supply what the viewer
 * takes from global state: the resource texts, the model context and, for printing, dialogs that
 * send the report to a PDF. Print tests then read words and positions back from that PDF, so
 * layout is judged by measured coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "designer/app/ui/ListViewerDlg.h"
#include "designer/base/TextResources.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

namespace {

// Serves as model context and text table at once. Both are installed as global pointers to this
// object, so only one instance may be alive at a time, and it must outlive the dialogs that use
// it.
class ViewerTexts : public ModelContext {
public:
    ViewerTexts()
    {
        m_texts.Set(643, "Transfer Details");
        m_texts.Set(33169, "Page %d");
        m_texts.Set(451, "dd.MM.yyyy");
        SetResourceTable(&m_texts);
        SetFolders("/opt/vantrel/", "/home/ann/plants/north/", "Plant.prj");
        // Installed last, when the texts and folders are already filled in.
        SetModelContext(this);
    }
    ~ViewerTexts() override
    {
        // Both pointers are cleared in the destructor body, while m_texts still exists; members
        // are destroyed only afterwards.
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

private:
    platform::StringTable m_texts;
};

class ListViewerDlgTest : public ::testing::Test {
protected:
    // A fixture member is built before the test body and destroyed after it, so a viewer local to
    // a test never outlives its texts.
    ViewerTexts m_texts;
    test::TempDir m_folder;
};

TEST_F(ListViewerDlgTest, LinesAreLaidOutAtTheDefaultTabStops)
{
    const std::vector<std::string> lines = {"Mask 1\tPump\tWord\t12", "Mask 2\tValve"};
    CListViewerDlg viewer;
    viewer.m_bKeepSize = false;
    // The viewer gets a pointer to the lines. They are declared before it, so they are destroyed
    // after it.
    viewer.m_pLines = &lines;
    viewer.m_strCaption = "Check results";
    // A child widget reports isVisible only while its window is shown, so the visibility checks
    // below need this call first.
    viewer.show();
    EXPECT_EQ(viewer.m_nTabStops, (std::array<int, 3>{70, 100, 130}));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Check results"));
    ASSERT_EQ(viewer.List()->count(), 2);
    EXPECT_EQ(viewer.List()->item(0)->text(), QStringLiteral("Mask 1\tPump\tWord\t12"));
    EXPECT_TRUE(viewer.List()->isVisible());
    EXPECT_FALSE(viewer.RichText()->isVisible());
    EXPECT_TRUE(viewer.PrintButton()->isVisible());
    EXPECT_FALSE(viewer.ExtraButton()->isVisible());

    const QFontMetrics metrics(viewer.List()->font());
    const int unit = DialogBaseUnitX(metrics);
    const std::vector<int> stops = viewer.TabStopPixels();
    // Stops are in dialog units, a quarter of the base unit each. Multiplying before dividing
    // keeps the precision: with a base unit of 7, stop 70 gives 490 / 4 = 122 pixels, where 7 / 4
    // first would give 70.
    EXPECT_EQ(stops, (std::vector<int>{70 * unit / 4, 100 * unit / 4, 130 * unit / 4}));
    const std::vector<int> positions =
        TabbedSegmentPositions(metrics, QStringLiteral("Mask 1\tPump\tWord\t12").split('\t'), stops, 32);
    // Three tabs make four segments. Each cell is narrower than the gap to its next stop, so the
    // default width of 32 is not used.
    EXPECT_EQ(positions, (std::vector<int>{0, stops[0], stops[1], stops[2]}));
    viewer.close();
}

TEST_F(ListViewerDlgTest, OwnTabStopsAndTabsPastTheLastStop)
{
    CListViewerDlg viewer;
    viewer.m_bKeepSize = false;
    viewer.m_nTabStops = {70, 190, 220};
    viewer.show();
    EXPECT_EQ(viewer.m_nTabStops, (std::array<int, 3>{70, 190, 220}));
    viewer.close();

    // Any font will do, since the expected positions are computed from the same metrics.
    const QFontMetrics metrics(viewer.font());
    // A segment wider than the gap moves on to the next stop; past the last stop the
    // default tab width counts.
    const QString wide = QString(40, QLatin1Char('W'));
    const int wideEnd = metrics.horizontalAdvance(wide);
    const std::vector<int> positions = TabbedSegmentPositions(metrics, {wide, "a", "b"}, {10, wideEnd + 5}, 100);
    EXPECT_EQ(positions[1], wideEnd + 5);
    // The next multiple of 100 strictly past the end of "a": an end at 437 gives 500, and an end
    // at exactly 400 also gives 500.
    EXPECT_EQ(positions[2], ((wideEnd + 5 + metrics.horizontalAdvance("a")) / 100 + 1) * 100);
}

TEST_F(ListViewerDlgTest, TheExtraButtonEndsTheDialogWithItsResult)
{
    CListViewerDlg viewer;
    viewer.m_bKeepSize = false;
    viewer.m_bExtraButton = true;
    viewer.m_strExtraCaption = "Repeat";
    viewer.m_strOkCaption = "Done";
    // exec blocks, so the checks and the click are queued beforehand and run once its event loop
    // starts.
    QTimer::singleShot(0, &viewer, [&viewer] {
        EXPECT_EQ(viewer.ExtraButton()->text(), QStringLiteral("Repeat"));
        EXPECT_EQ(viewer.CloseButton()->text(), QStringLiteral("Done"));
        EXPECT_TRUE(viewer.ExtraButton()->isVisible());
        viewer.ExtraButton()->click();
    });
    EXPECT_EQ(viewer.exec(), CListViewerDlg::kExtraButtonResult);

    CListViewerDlg closed;
    closed.m_bKeepSize = false;
    QTimer::singleShot(0, &closed, [&closed] { closed.CloseButton()->click(); });
    EXPECT_EQ(closed.exec(), QDialog::Accepted);
    // 131072 + 900 = 131972, read after the dialog has closed.
    EXPECT_EQ(closed.HelpContext(), 0x20000u + 900u);
}

TEST_F(ListViewerDlgTest, RichTextModeShowsTheFile)
{
    CListViewerDlg viewer;
    viewer.m_bKeepSize = false;
    viewer.m_nMode = 1;
    viewer.m_strFilePath = std::string(VANTREL_TEST_DATA_DIR) + "/rtf/libreoffice-texts.rtf";
    viewer.show();
    EXPECT_FALSE(viewer.List()->isVisible());
    EXPECT_TRUE(viewer.RichText()->isVisible());
    EXPECT_TRUE(viewer.RichText()->isReadOnly());
    EXPECT_FALSE(viewer.PrintButton()->isVisible());
    const QString text = viewer.RichText()->toPlainText();
    // The literal is split after \x9F because a hex escape takes in all hex digits that follow,
    // and the next letter is an "e".
    EXPECT_TRUE(text.contains(QString::fromUtf8("#1#\tGr\xC3\xBC\xC3\x9F" "e aus M\xC3\xBCnchen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1")));
    viewer.close();
}

TEST_F(ListViewerDlgTest, AMissingRichTextFileLeavesTheViewEmpty)
{
    CListViewerDlg viewer;
    viewer.m_bKeepSize = false;
    viewer.m_nMode = 1;
    viewer.m_strFilePath = (m_folder.Path() / "missing.rtf").string();
    viewer.show();
    EXPECT_TRUE(viewer.RichText()->toPlainText().isEmpty());
    viewer.close();
}

class ListViewerPrintTest : public ListViewerDlgTest {
protected:
    // m_folder belongs to the base fixture and so exists before this member is built. The margins
    // and paper must likewise stay above m_printer, whose initialiser uses them.
    test::PdfReportDialogs m_dialogs{m_folder.Path()};
    platform::MarginRect m_margins{2000, 1000, 2000, 1500};
    // In hundredths of a millimetre: 210 by 297 mm, which is A4.
    platform::PaperSize m_paper{21000, 29700};
    platform::ReportPrinter m_printer{m_margins, m_paper};
};

TEST_F(ListViewerPrintTest, LinesArePrintedUnderTheHeader)
{
    const std::vector<std::string> lines = {"Mask 1\tPump", "Mask 2\tValve"};
    CListViewerDlg viewer;
    viewer.m_bKeepSize = false;
    viewer.m_pLines = &lines;
    viewer.m_pPrinter = &m_printer;
    // The dialog is never shown here, so its setup is called by hand before printing.
    viewer.OnInitDialog();
    ASSERT_TRUE(viewer.OnPrint());
    const std::vector<std::string> pages = test::PdfPages(m_dialogs.LastFile());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Transfer Details"), std::string::npos);
    EXPECT_NE(pages[0].find("Page 1"), std::string::npos);
    EXPECT_NE(pages[0].find("Mask 1"), std::string::npos);
    EXPECT_NE(pages[0].find("Valve"), std::string::npos);
    // The second cell stands at the default tab stop, right of the first.
    const auto words = test::PdfWords(m_dialogs.LastFile());
    const auto mask = test::FindWord(words, "Mask");
    const auto pump = test::FindWord(words, "Pump");
    ASSERT_TRUE(mask && pump);
    EXPECT_GT(pump->xMin, mask->xMax);
    // 2000 is 20 mm, about 56.7 points.
    EXPECT_NEAR(mask->xMin, test::HundredthsMmToPoints(2000), 2.0);
}

TEST_F(ListViewerPrintTest, ALongLineContinuesIndentedOnTheNextLine)
{
    // About one and a half lines of the page.
    std::string longLine = "Start";
    for (int i = 10; i < 30; ++i)
        longLine += " word" + std::to_string(i);
    longLine += " Finish";
    // The leading tab sets this line one tab in, so its continuation has to stand two tabs in.
    const std::vector<std::string> lines = {longLine, "\tTabbed " + longLine};
    CListViewerDlg viewer;
    viewer.m_pLines = &lines;
    viewer.m_pPrinter = &m_printer;
    viewer.OnInitDialog();
    ASSERT_TRUE(viewer.OnPrint());
    const auto words = test::PdfWords(m_dialogs.LastFile());
    const auto start = test::FindWord(words, "Start");
    const auto tabbed = test::FindWord(words, "Tabbed");
    std::vector<test::PdfWord> finishes;
    for (const auto& word : words)
        if (word.text == "Finish")
            finishes.push_back(word);
    ASSERT_TRUE(start && tabbed);
    // Each line ends in one "Finish"; finding both shows that neither line lost its end.
    ASSERT_EQ(finishes.size(), 2u);
    const double left = test::HundredthsMmToPoints(2000);
    EXPECT_NEAR(start->xMin, left, 2.0);
    // The rest of the first line: one line further down, after one tab.
    EXPECT_GT(finishes[0].yMin, start->yMin);
    EXPECT_LT(finishes[0].yMin, tabbed->yMin);
    // The tabbed line's rest is indented by two tabs, further than one tab.
    const auto firstRestWord = [&words](const test::PdfWord& finish) {
        // Starts from "Finish" itself, so the result also holds when that word stands alone in its
        // row. Words count as the same row when their tops differ by less than half a point.
        double x = finish.xMin;
        for (const auto& word : words)
            if (word.page == finish.page && std::abs(word.yMin - finish.yMin) < 0.5)
                x = std::min(x, word.xMin);
        return x;
    };
    const double oneTab = firstRestWord(finishes[0]) - left;
    const double twoTabs = firstRestWord(finishes[1]) - left;
    // Without this check, a missing indent would pass the next one, since 0 equals 2 * 0.
    EXPECT_GT(oneTab, 5.0);
    EXPECT_NEAR(twoTabs, 2 * oneTab, 2.0);
}

TEST_F(ListViewerPrintTest, ARestStillTooLongIsCutAtTheRightMargin)
{
    std::string longLine = "Start";
    // Gives 512 characters, against 152 in the line above that fills about one and a half rows, so
    // one continuation cannot hold it.
    for (int i = 100; i < 200; ++i)
        longLine += " w" + std::to_string(i);
    longLine += " Finish";
    const std::vector<std::string> lines = {longLine, "After"};
    CListViewerDlg viewer;
    viewer.m_pLines = &lines;
    viewer.m_pPrinter = &m_printer;
    viewer.OnInitDialog();
    ASSERT_TRUE(viewer.OnPrint());
    const auto words = test::PdfWords(m_dialogs.LastFile());
    EXPECT_FALSE(test::FindWord(words, "Finish"));
    const auto start = test::FindWord(words, "Start");
    const auto after = test::FindWord(words, "After");
    ASSERT_TRUE(start && after);
    // Two lines: the first part and the cut rest, then the next line.
    const double right = test::HundredthsMmToPoints(21000 - 2000);
    for (const auto& word : words)
        EXPECT_LE(word.xMax, right + 1.0) << word.text;
    EXPECT_GT(after->yMin, start->yMin);
}

TEST_F(ListViewerPrintTest, ManyLinesStartNewPagesWithTheirHeaders)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 150; ++i)
        lines.push_back("Line " + std::to_string(i));
    CListViewerDlg viewer;
    viewer.m_pLines = &lines;
    viewer.m_pPrinter = &m_printer;
    viewer.OnInitDialog();
    ASSERT_TRUE(viewer.OnPrint());
    const std::vector<std::string> pages = test::PdfPages(m_dialogs.LastFile());
    // Must stop the test on failure, because pages[1] is read next.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NE(pages[1].find("Page 2"), std::string::npos);
    EXPECT_NE(pages[1].find("Transfer Details"), std::string::npos);
    EXPECT_NE(pages.back().find("Line 149"), std::string::npos);
    // Every line is printed once.
    size_t found = 0;
    for (const std::string& page : pages)
        for (size_t at = page.find("Line "); at != std::string::npos; at = page.find("Line ", at + 1))
            ++found;
    EXPECT_EQ(found, lines.size());
}

TEST_F(ListViewerPrintTest, ACancelledPrintDialogPrintsNothing)
{
    m_dialogs.acceptPrint = false;
    const std::vector<std::string> lines = {"one"};
    CListViewerDlg viewer;
    viewer.m_pLines = &lines;
    viewer.m_pPrinter = &m_printer;
    viewer.OnInitDialog();
    EXPECT_FALSE(viewer.OnPrint());
    viewer.m_nMode = 1;
    EXPECT_FALSE(viewer.OnPrint());
}

}  // namespace
