/*
 * Runs the print-form sheet on a small project built in SetUp and checks what comes back. Run
 * fills the sheet's hooks with fixed replies in place of the title and line dialogs, then lets a
 * script press buttons and call page methods once the sheet is up. The sheet edits a working copy:
 * accepting it hands the forms to the project, and leaving it otherwise drops them. The tests
 * compare the form numbers and lines in the project afterwards, and the printed PDF where the
 * sheet prints.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "designer/app/ui/InfoSheet.h"
#include "designer/app/ui/ReportListCtrl.h"
#include "designer/model/ProjectFile.h"
#include "designer/settings/SettingsFixture.h"
#include "designer/settings/ui/PrintFormSheet.h"
#include "support/ScriptedMessageSink.h"

// The print-form sheet driven as the user drives it: its edits reach the project only
// through the button that reads OK, and survive a save and a reload.

using namespace settings_test;

namespace {

// The base class supplies the project, the print job and the folder. This class adds the starting
// form, the scripted run and a record of which dialogs were asked for.
class PrintFormSheetTest : public PrintingTest {
protected:
    // Leaves one form, number 4, with title text 30 and a single line that pairs text 31 with the
    // tag "Temp". The numbers in the tests below follow from this.
    void SetUp() override
    {
        AddTag(m_project, 0, "Temp", TagDataType::Word);
        AddText(m_project, 0, 30, "Shift report");
        AddText(m_project, 0, 31, "Temperature");
        AddLine(AddForm(m_project, 4, 30), 31, "Temp");
    }

    // Runs the sheet; the script drives it once it is shown.
    bool Run(std::function<void(CInfoSheet&, CPrintFormGeneralPage&, CPrintFormEntriesPage&)> script)
    {
        PrintFormSheetRun run{&m_project, nullptr, &m_job, {}, {}, {}};
        // Answers the title dialog with text 31, so a new form can be told from form 4, whose
        // title is 30.
        run.chooseTitle = [this](int* number) {
            ++m_titleDialogs;
            *number = 31;
            return true;
        };
        // Fills the line even when the reply is a refusal, so a sheet that kept a refused line
        // would show it as one row too many.
        run.editLine = [this](COneFormEntry& line, const QString& number) {
            m_lineNumbers.push_back(number);
            line.m_textNumber = 30;
            line.m_tagName = "Temp";
            return m_acceptLine;
        };
        run.ready = [script](CInfoSheet& sheet) {
            // A timer of 0 ms delays the script until the event loop of the sheet runs. The script
            // is captured by value because the ready hook has returned by then.
            QTimer::singleShot(0, [&sheet, script] {
                auto* general = dynamic_cast<CPrintFormGeneralPage*>(sheet.GetPage(0));
                auto* entries = dynamic_cast<CPrintFormEntriesPage*>(sheet.GetPage(1));
                ASSERT_TRUE(general && entries);
                script(sheet, *general, *entries);
                // Closes a sheet the script left open; otherwise the run would not end.
                if (sheet.isVisible())
                    sheet.reject();
            });
        };
        // The result is true when the project took over changed forms, and false after a cancel or
        // when nothing was changed.
        return RunPrintFormSheet(run, nullptr);
    }

    // Gives the numbers in the order of storage, so a comparison also catches forms that were
    // reordered.
    std::vector<int> ProjectNumbers() const
    {
        std::vector<int> numbers;
        for (const auto& form : m_project.m_printForms)
            numbers.push_back(form->m_formNumber);
        return numbers;
    }

    int m_titleDialogs = 0;
    std::vector<QString> m_lineNumbers;
    bool m_acceptLine = true;
};

}  // namespace

TEST_F(PrintFormSheetTest, TheButtonsReadPrintOkAndCancel)
{
    Run([](CInfoSheet& sheet, CPrintFormGeneralPage&, CPrintFormEntriesPage&) {
        // The captions do not match the places: Ok holds Print, Cancel holds OK and Apply holds
        // Cancel. The other tests press the buttons by place, so Place::Cancel accepts there and
        // Place::Apply discards.
        EXPECT_EQ(sheet.GetButton(CMyPropSheet::Place::Ok)->text().toStdString(), LoadResString(33150));
        EXPECT_EQ(sheet.GetButton(CMyPropSheet::Place::Cancel)->text().toStdString(), LoadResString(419));
        EXPECT_EQ(sheet.GetButton(CMyPropSheet::Place::Apply)->text().toStdString(), LoadResString(1594));
        EXPECT_EQ(sheet.windowTitle().toStdString(), LoadResString(403));
    });
}

TEST_F(PrintFormSheetTest, ANewFormWithALineIsKeptByOkAndSurvivesSaveAndReload)
{
    const bool accepted = Run([this](CInfoSheet& sheet, CPrintFormGeneralPage& general, CPrintFormEntriesPage& entries) {
        general.findChild<QPushButton*>(QStringLiteral("control1530"))->click();
        EXPECT_EQ(m_titleDialogs, 1) << "a new form asks for its title at once";
        // Form 4 is the one in use, so the new form gets 0, the lowest free number.
        EXPECT_EQ(general.CurrentForm()->m_formNumber, 0);
        general.findChild<QCheckBox*>(QStringLiteral("control1033"))->click();
        sheet.SetActivePage(1);
        entries.findChild<QPushButton*>(QStringLiteral("control1531"))->click();
        entries.findChild<QPushButton*>(QStringLiteral("control1531"))->click();
        // The line dialog is told the number of the line to be added, counted from 0.
        EXPECT_EQ(m_lineNumbers, (std::vector<QString>{QStringLiteral("0"), QStringLiteral("1")}));
        entries.findChild<QCheckBox*>(QStringLiteral("control1280"))->click();
        auto* type = entries.findChild<QComboBox*>(QStringLiteral("control1038"));
        type->setCurrentIndex(2);
        // Qt sends activated for a choice by the user, not for setCurrentIndex, so the signal is
        // sent by hand to reach the page.
        emit type->activated(2);
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
    ASSERT_TRUE(accepted);
    // The new form is appended behind form 4 although its number is lower.
    EXPECT_EQ(ProjectNumbers(), (std::vector<int>{4, 0}));

    const std::string path = (m_folder.Path() / "press.prj").string();
    std::string error;
    ASSERT_EQ(SaveProjectFile(m_project, path, &error), 0) << error;
    CProjectData loaded;
    ASSERT_EQ(LoadProjectFile(loaded, path, &error), 0) << error;
    ASSERT_EQ(loaded.m_printForms.size(), 2u);
    // Index 1 is the new form, since the file keeps the order {4, 0}.
    const CFormList& form = *loaded.m_printForms[1];
    EXPECT_EQ(form.m_formNumber, 0);
    EXPECT_EQ(form.m_titleText, 31);
    EXPECT_EQ(form.m_option2, 1) << "date and time";
    EXPECT_EQ(form.m_option1, 1) << "units";
    EXPECT_EQ(form.m_formType, 2);
    // Both lines came from the same fixed reply, so looking into the second one is enough to see
    // that its fields were saved.
    ASSERT_EQ(form.m_entries.size(), 2u);
    EXPECT_EQ(form.m_entries[1]->m_tagName, "Temp");
    EXPECT_EQ(form.m_entries[1]->m_textNumber, 30);
}

// One way of leaving the sheet without accepting it: Escape calls reject, the other case presses
// the button that reads Cancel.
struct DiscardCase {
    const char* name;
    bool escape;
};

// Cases print by their names.
inline void PrintTo(const DiscardCase& c, std::ostream* os)
{
    *os << c.name;
}

// Combines the scripted run with a parameter, so both ways out go through the same edits and the
// same checks.
class PrintFormSheetDiscard : public PrintFormSheetTest, public ::testing::WithParamInterface<DiscardCase> {};

// Cancel and Escape leave the project's forms unchanged after new, delete and line edits.
TEST_P(PrintFormSheetDiscard, LeavesTheProjectsFormsUnchanged)
{
    const bool escape = GetParam().escape;
    const bool accepted = Run([escape](CInfoSheet& sheet, CPrintFormGeneralPage& general, CPrintFormEntriesPage& entries) {
        general.OnNewForm();
        // Adding a form moves the selection to it, so form 4 is shown again before the delete,
        // which then hits the project's own form in the working copy.
        general.ShowForm(4);
        general.OnDeleteForm();
        sheet.SetActivePage(1);
        entries.OnAppend();
        if (escape)
            sheet.reject();
        else
            sheet.PressButton(CMyPropSheet::Place::Apply);
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(ProjectNumbers(), std::vector<int>{4});
    // Form 4 must still hold its single line; the delete and the appended line stayed in the
    // dropped copy.
    ASSERT_EQ(m_project.m_printForms[0]->m_entries.size(), 1u);
    EXPECT_EQ(m_project.m_printForms[0]->m_entries[0]->m_tagName, "Temp");
}

// The last argument makes the case name the end of the test name, which GoogleTest limits to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PrintFormSheetDiscard,
                         ::testing::Values(DiscardCase{"CancelButton", false}, DiscardCase{"Escape", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintFormSheetTest, OkWithoutAChangeKeepsTheProjectAsItWas)
{
    const bool taken = Run([](CInfoSheet& sheet, CPrintFormGeneralPage&, CPrintFormEntriesPage&) {
        // Going through the pages makes them store and show their data again, which must not count
        // as a change.
        sheet.SetActivePage(1);
        sheet.SetActivePage(0);
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
    EXPECT_FALSE(taken);
    EXPECT_EQ(ProjectNumbers(), std::vector<int>{4});
}

TEST_F(PrintFormSheetTest, PrintPrintsTheWorkingCopyAndKeepsTheSheetOpen)
{
    AddText(m_project, 0, 33, "Night shift");
    Run([this](CInfoSheet& sheet, CPrintFormGeneralPage& general, CPrintFormEntriesPage&) {
        general.OnNewForm();
        // Text 33 is set on the working copy alone, so "Night shift" in the PDF proves that the
        // copy was printed and not the project.
        general.CurrentForm()->m_titleText = 33;
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_TRUE(sheet.isVisible());
        sheet.PressButton(CMyPropSheet::Place::Apply);
    });
    ASSERT_EQ(m_dialogs.Files().size(), 1u);
    const std::string text = test::PdfText(m_dialogs.LastFile());
    EXPECT_TRUE(Contains(text, "Night shift")) << text;
    EXPECT_TRUE(Contains(text, "Shift report")) << text;
    EXPECT_EQ(m_project.m_printForms.size(), 1u);
}

TEST_F(PrintFormSheetTest, DeletingTheLastLineSelectsTheOneBeforeAndACancelledLineIsNotAdded)
{
    Run([this](CInfoSheet& sheet, CPrintFormGeneralPage&, CPrintFormEntriesPage& entries) {
        sheet.SetActivePage(1);
        entries.OnAppend();
        entries.OnAppend();
        m_acceptLine = false;
        entries.OnAppend();
        // One line from SetUp and two accepted ones make 3; the refused one is missing.
        ASSERT_EQ(entries.List()->topLevelItemCount(), 3);
        entries.SelectRow(2);
        entries.OnDelete();
        // Row 2 was the last, so the selection falls back to row 1.
        EXPECT_EQ(entries.SelectedRow(), 1);
        entries.SelectRow(0);
        entries.OnDelete();
        // Works without another SelectRow because the delete of row 0 selects the line that moved
        // up. After it the list is empty and the selected row is -1.
        entries.OnDelete();
        EXPECT_EQ(entries.SelectedRow(), -1);
        EXPECT_EQ(entries.List()->topLevelItemCount(), 0);
        sheet.PressButton(CMyPropSheet::Place::Apply);
    });
}

TEST_F(PrintFormSheetTest, DeletingWithoutAFormOfTheNumberShowsMessage405)
{
    test::ScriptedMessageSink messages;
    Run([](CInfoSheet& sheet, CPrintFormGeneralPage& general, CPrintFormEntriesPage&) {
        general.OnDeleteForm();
        // The first delete removes form 4 without a message. The second finds no form, and the
        // message carries -1 as the number.
        general.OnDeleteForm();
        sheet.PressButton(CMyPropSheet::Place::Apply);
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(405, {-1})});
}

TEST_F(PrintFormSheetTest, WithEveryNumberUsedANewFormGetsMessage404AndNothingIsAdded)
{
    // Form 4 has to go first, or the loop would add a second form with that number.
    m_project.m_printForms.clear();
    for (int number = 0; number < PrintFormRules::kNumberCount; ++number)
        AddForm(m_project, number, 0);
    test::ScriptedMessageSink messages;
    Run([this](CInfoSheet& sheet, CPrintFormGeneralPage& general, CPrintFormEntriesPage&) {
        general.OnNewForm();
        // The check for a free number comes before the title dialog, so nobody is asked for a
        // title that cannot be used.
        EXPECT_EQ(m_titleDialogs, 0);
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(404, {32767})});
    // The loop fills numbers 0 to 32766, which makes 32767 forms; the refused one must not raise
    // that.
    EXPECT_EQ(m_project.m_printForms.size(), 32767u);
}
