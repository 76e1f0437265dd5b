/*
 * Tests the compile window on its own: which log lines it shows, how it guards a run, and how it
 * prints the log. Text goes into the dialog's context and reaches the two lists through RefreshLog
 * or a run, while printing is called directly on a PDF canvas. Runs use a replaced build step,
 * which lets a test look at the dialog or poke it in the middle of a run. Widgets are found by
 * their numeric object names.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QListWidget>
#include <QPushButton>

#include "designer/base/TextResources.h"
#include "designer/compiler/ui/ProjectCompileDlg.h"
#include "designer/compiler/CompileModel.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/model/ReportPrinting.h"

namespace {

// Reads every row under one role. Qt::UserRole holds the log line as written, with its TABs, while
// the display text has them replaced by spaces.
QStringList Rows(const QListWidget* list, int role)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->data(role).toString();
    return rows;
}

TEST(ProjectCompileDlgTest, ShowsTheSummaryOrTheFullLogAndKeepsTheTabs)
{
    CProjectData project;
    CProjectCompileDlg dialog(project);
    EXPECT_FALSE(dialog.isModal());
    dialog.Context().CompileLogText("Masks", false);
    // The second argument marks a detail line, which goes to the full log only and gets a leading
    // TAB. The error line after it goes to both logs.
    dialog.Context().CompileLogText("mask 1", true);
    dialog.Context().CompileLogLine("broken", CCompileContext::kError);
    dialog.RefreshLog();
    dialog.show();

    auto* summary = dialog.findChild<QListWidget*>(QStringLiteral("1269"));
    auto* full = dialog.findChild<QListWidget*>(QStringLiteral("1267"));
    auto* check = dialog.findChild<QCheckBox*>(QStringLiteral("1482"));
    ASSERT_TRUE(summary && full && check);
    const QString error = QString::fromStdString("\t--> " + LoadResString(372) + "broken");
    EXPECT_EQ(Rows(summary, Qt::UserRole), (QStringList{"Masks", error}));
    EXPECT_EQ(Rows(full, Qt::UserRole), (QStringList{"Masks", "\tmask 1", error}));
    // The shown text has four spaces where the stored line has a TAB.
    EXPECT_EQ(full->item(1)->text(), QStringLiteral("    mask 1"));
    // Each list selects its last row after a refresh, here row 1 of two and row 2 of three.
    EXPECT_EQ(summary->currentRow(), 1);
    EXPECT_EQ(full->currentRow(), 2);
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(summary->isVisible());
    EXPECT_FALSE(full->isVisible());

    check->setChecked(false);
    EXPECT_FALSE(dialog.m_showSummary);
    EXPECT_FALSE(summary->isVisible());
    EXPECT_TRUE(full->isVisible());

    // The log is printed once a run has written one.
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("1265"))->isEnabled());
    for (const char* id : {"1262", "2", "9"})
        EXPECT_TRUE(dialog.findChild<QPushButton*>(QLatin1String(id))->isEnabled()) << id;

    // The lists grow with the window, the buttons keep to its lower right corner.
    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("2"));
    // Sizes are taken after show(), so the layout is settled and the differences below come from
    // the resize alone.
    const QSize listSize = full->size();
    const QPoint closeAt = close->pos();
    dialog.resize(dialog.width() + 40, dialog.height() + 30);
    EXPECT_EQ(full->size(), listSize + QSize(40, 30));
    EXPECT_EQ(close->pos(), closeAt + QPoint(40, 30));
}


QPushButton* Button(const QWidget& dialog, const char* id)
{
    return dialog.findChild<QPushButton*>(QLatin1String(id));
}

TEST(ProjectCompileDlgTest, ARunDisablesItsButtonsAndCannotStartInsideItself)
{
    test::CompileModel model;
    CProjectData project;
    CProjectCompileDlg dialog(project);
    int runs = 0;
    CompileRunSteps steps;
    // The only step that is set; the run has to get by without the others and still end with its
    // closing line.
    steps.buildTagTables = [&](CCompileContext&) {
        ++runs;
        EXPECT_TRUE(dialog.IsCompiling());
        for (const char* id : {"1265", "1262", "2"})
            EXPECT_FALSE(Button(dialog, id)->isEnabled()) << id;
        // A second start and a close while the run lasts do nothing.
        dialog.StartCompile();
        // Qt ignores a click on a disabled button, so the two calls after it are what test the
        // dialog's own refusal to close.
        Button(dialog, "2")->click();
        dialog.Close();
        dialog.close();
    };
    dialog.SetRunSteps(steps);
    dialog.show();
    Button(dialog, "1262")->click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dialog.IsCompiling());
    EXPECT_TRUE(dialog.isVisible());
    for (const char* id : {"1265", "1262", "2", "9"})
        EXPECT_TRUE(Button(dialog, id)->isEnabled()) << id;
    auto* summary = dialog.findChild<QListWidget*>(QStringLiteral("1269"));
    ASSERT_GT(summary->count(), 0);
    EXPECT_EQ(summary->item(summary->count() - 1)->data(Qt::UserRole).toString().toStdString(), LoadResString(1610));
    EXPECT_EQ(summary->currentRow(), summary->count() - 1);
    // A further run must be possible, which shows that the running state was cleared at the end of
    // the first.
    dialog.StartCompile();
    EXPECT_EQ(runs, 2);
}

TEST(ProjectCompileDlgTest, ARunEmptiesThePreviousLogAtItsStart)
{
    test::CompileModel model;
    CProjectData project;
    CProjectCompileDlg dialog(project);
    dialog.Context().CompileLogText("previous run", false);
    dialog.Context().CompileLogText("previous detail", true);
    dialog.RefreshLog();
    auto* summary = dialog.findChild<QListWidget*>(QStringLiteral("1269"));
    auto* full = dialog.findChild<QListWidget*>(QStringLiteral("1267"));
    ASSERT_TRUE(summary && full);
    ASSERT_EQ(full->count(), 2);
    QStringList shownDuringTheRun;
    CompileRunSteps steps;
    steps.buildTagTables = [&](CCompileContext&) {
        // Reads the widgets and not the context, so it proves that the visible lists were emptied
        // before the build step began.
        shownDuringTheRun = Rows(summary, Qt::UserRole) + Rows(full, Qt::UserRole);
    };
    dialog.SetRunSteps(steps);
    dialog.StartCompile();
    EXPECT_FALSE(shownDuringTheRun.contains(QStringLiteral("previous run")))
        << shownDuringTheRun.join('|').toStdString();
    EXPECT_FALSE(shownDuringTheRun.contains(QStringLiteral("\tprevious detail")));
    EXPECT_FALSE(Rows(full, Qt::UserRole).contains(QStringLiteral("previous run")));
}

TEST(ProjectCompileDlgTest, PrintsTheShownLogAndCutsAWideLineOnce)
{
    test::TempDir folder;
    test::ReportTestTexts texts;
    CProjectData project;
    CProjectCompileDlg dialog(project);
    // Written as the log will hold it. CompileLogText adds the TAB to a detail line itself, so the
    // text is passed on without its first character.
    const std::string wide = "\t" + std::string(400, 'w');
    dialog.Context().CompileLogText("Masks", false);
    dialog.Context().CompileLogText(wide.substr(1), true);
    platform::MarginRect margins{1500, 1500, 1500, 1500};
    platform::PaperSize paper{21000, 29700};
    platform::ReportPrinter printer(margins, paper);
    test::PdfCanvas canvas(folder.Path() / "log.pdf");
    MarginsToDevice(canvas.painter, printer.m_rcReportPage, 1500, 1500, 1500, 1500);

    // The rows come from the context's log, as no RefreshLog has been called. The summary is the
    // log shown at first, so the detail line is left out.
    std::vector<PrintedLogRow> rows = dialog.PrintLogLines(printer, canvas.painter);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "Masks");

    dialog.findChild<QCheckBox*>(QStringLiteral("1482"))->setChecked(false);
    rows = dialog.PrintLogLines(printer, canvas.painter);
    // One row for the heading and two for the wide line. The remainder is not cut again, however
    // long it is.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "Masks");
    // The detail line keeps what fits; its rest goes once to a row one TAB deeper.
    EXPECT_EQ(rows[1].text + rows[2].text.substr(2), wide);
    EXPECT_EQ(rows[2].text.substr(0, 2), "\t\t");
    // More than the TAB and one character, so the cut leaves real text on the first row.
    EXPECT_GT(rows[1].text.size(), 2u);
    canvas.Finish();
}

TEST(ProjectCompileDlgTest, ALongLogGoesOnToNewPages)
{
    test::TempDir folder;
    test::ReportTestTexts texts;
    CProjectData project;
    CProjectCompileDlg dialog(project);
    // Plain lines, not details, so all 200 belong to the summary that is printed by default.
    for (int i = 0; i < 200; ++i)
        dialog.Context().CompileLogText("line " + std::to_string(i), false);
    platform::MarginRect margins{1500, 1500, 1500, 1500};
    platform::PaperSize paper{21000, 29700};
    platform::ReportPrinter printer(margins, paper);
    test::PdfCanvas canvas(folder.Path() / "pages.pdf");
    MarginsToDevice(canvas.painter, printer.m_rcReportPage, 1500, 1500, 1500, 1500);
    const std::vector<PrintedLogRow> rows = dialog.PrintLogLines(printer, canvas.painter);
    ASSERT_EQ(rows.size(), 200u);
    EXPECT_EQ(rows.front().page, 1);
    EXPECT_GT(rows.back().page, 1);
    // Pages may repeat from row to row but never go back.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i].page, rows[i - 1].page);
    canvas.Finish();
}

TEST(ProjectCompileDlgTest, ALongLogLineIsShownWholeAndScrolledTo)
{
    CProjectData project;
    CProjectCompileDlg dialog(project);
    const std::string line = "/home/engineer/projects/Press/image/" + std::string(200, 'm') + ".msk";
    dialog.Context().CompileLogText(line, false);
    dialog.RefreshLog();
    dialog.show();
    // Lets the pending layout work finish, since the scroll range read below depends on it.
    QApplication::processEvents();
    auto* summary = dialog.findChild<QListWidget*>(QStringLiteral("1269"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->textElideMode(), Qt::ElideNone);
    // The scroll bar reaches the end of the line.
    const int lineWidth = summary->fontMetrics().horizontalAdvance(QString::fromStdString(line));
    // The furthest scroll position plus the visible width must cover the line. With 300 pixels
    // visible, a line of 1500 needs a maximum of at least 1200.
    EXPECT_GE(summary->horizontalScrollBar()->maximum() + summary->viewport()->width(), lineWidth);
}

}  // namespace
