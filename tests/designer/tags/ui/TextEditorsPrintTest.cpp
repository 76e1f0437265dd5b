/*
 * Prints the text list and the language table into PDF files and looks for the expected words in
 * the text of those files, and checks that the language list's columns fit. The fixture's context
 * gets a printer here, and test::PdfReportDialogs stands in for the print dialog: it counts the
 * dialogs, accepts or cancels them and gives the path of the last file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QTreeWidget>

#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/tags/ui/LangPropertySheet.h"
#include "designer/tags/ui/LanguagePage.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "TextEditorsFixture.h"

namespace {

using namespace texteditors;

class TextEditorsPrintTest : public TextEditorsTest {
protected:
    TextEditContext PrintingContext()
    {
        TextEditContext context = Context();
        context.printer = &m_printer;
        return context;
    }

    // Margins and paper come before the printer, because members are initialised in the order of
    // declaration and the printer is built from both.
    platform::MarginRect m_margins;
    platform::PaperSize m_paper;
    platform::ReportPrinter m_printer{m_margins, m_paper};
};

TEST_F(TextEditorsPrintTest, TheTextListPrintsEachTextInItsCharacterSet)
{
    test::PdfReportDialogs dialogs(m_dir.Path());
    CTextDefineDlg dialog(nullptr, PrintingContext());
    dialog.Open(0, nullptr, nullptr);
    dialog.OnPrint();
    ASSERT_EQ(dialogs.printDialogs, 1);
    const std::string text = test::PdfText(dialogs.LastFile());
    for (const QString& shown : {kWesternShown, kCyrillicShown, kGreekShown})
        EXPECT_NE(text.find(shown.toStdString()), std::string::npos) << shown.toStdString() << "\n" << text;
}

TEST_F(TextEditorsPrintTest, TheLanguageSheetPrintsTheTableAndNothingAfterACancelledDialog)
{
    test::PdfReportDialogs dialogs(m_dir.Path());
    m_languages.m_languages[3]->m_name = "Ellinika";
    CLangPropertySheet sheet(nullptr, PrintingContext());
    sheet.show();
    sheet.LanguagePage()->Print();
    ASSERT_EQ(dialogs.printDialogs, 1);
    EXPECT_NE(test::PdfText(dialogs.LastFile()).find("Ellinika"), std::string::npos);
    // A cancelled dialog still counts, so the counter reaches 2, but no file may exist at the path
    // given for it.
    dialogs.acceptPrint = false;
    sheet.LanguagePage()->Print();
    EXPECT_EQ(dialogs.printDialogs, 2);
    EXPECT_FALSE(std::filesystem::exists(dialogs.LastFile()));
}

TEST_F(TextEditorsPrintTest, TheLanguageSheetShowsEveryColumnOfItsListWhole)
{
    CLangPropertySheet sheet(nullptr, PrintingContext());
    sheet.show();
    // Lets pending layout and resize events run after show(), so that the widths are measured on
    // the finished window.
    QApplication::processEvents();
    QTreeWidget* list = sheet.LanguagePage()->LanguageList();
    ASSERT_EQ(list->columnCount(), 3);
    int columns = 0;
    for (int column = 0; column < 3; ++column)
        columns += list->columnWidth(column);
    int widest = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->topLevelItem(row)->text(2)));
    EXPECT_GE(list->columnWidth(2), widest);
    // Together the columns may exceed the visible width by one pixel at most.
    EXPECT_LE(columns, list->viewport()->width() + 1);
}

}  // namespace
