/*
 * Opens the information and print-form sheets through the frame's commands and works them from
 * inside their modal loops. Each test first sets a timer, then sends the command; the command
 * returns only when the timer's script has closed the sheet. One group of cases walks through the
 * pages and compares the saved project before and after. The last test adds a form with one line,
 * saves, closes and reopens the project, and looks for the same form again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <filesystem>
#include <ostream>

#include "ExamplePressFrame.h"
#include "designer/app/FrameCommands.h"
#include "designer/app/ui/InfoSheet.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"
#include "designer/settings/ui/FormEntryDlg.h"
#include "designer/settings/ui/PrintFormEntriesPage.h"
#include "designer/settings/ui/PrintFormGeneralPage.h"

// The project information and print-form sheets on the example project in the designer's
// real main frame, with the settings sheets installed as the program installs them.

namespace {

namespace fs = std::filesystem;

struct SheetCase {
    const char* name;
    int command;
    // The button that closes the sheet; none: Escape.
    bool escape;
    // Names the slot of the button, not its caption: in the print-form sheet the Cancel slot holds
    // OK and the Apply slot holds Cancel. It is not used when escape is true.
    CMyPropSheet::Place place;
};

// GoogleTest finds this by argument lookup and shows the name of the case instead of the raw bytes
// of the struct.
void PrintTo(const SheetCase& sheetCase, std::ostream* out)
{
    *out << sheetCase.name;
}

class ExampleSettingsSheets : public ExamplePressFrame {
protected:
    // Writes the project data as it stands in memory to a file beside the project folder and
    // returns its content. Each call overwrites the same file, so the texts are compared and not
    // the files.
    std::string SavedProject()
    {
        const fs::path path = m_dir.Path() / "snapshot.prj";
        std::string error;
        EXPECT_EQ(SaveProjectFile(m_app->GetProjectData(), path.string(), &error), 0) << error;
        return test::ReadFile(path);
    }
};

class ExampleSettingsSheetsUnchanged : public ExampleSettingsSheets,
                                       public ::testing::WithParamInterface<SheetCase> {};

// Showing every page and closing, with the button or with Escape, changes nothing.
TEST_P(ExampleSettingsSheetsUnchanged, ShowingEveryPageAndClosingLeavesTheProjectAsItWasAndUnmodified)
{
    const std::string before = SavedProject();
    ASSERT_FALSE(m_app->IsProjectModified());
    bool walked = false;
    const SheetCase sheetCase = GetParam();
    // The case is copied into the script, while walked is a reference; that holds because the
    // command below does not return before the sheet has closed.
    QTimer::singleShot(0, [&walked, sheetCase] {
        auto* sheet = qobject_cast<CInfoSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        for (int page = 0; page < sheet->GetPageCount(); ++page) {
            sheet->SetActivePage(page);
            // Lets each page handle its pending events, such as painting, before the next one is
            // shown.
            QApplication::processEvents();
        }
        sheet->SetActivePage(0);
        if (sheetCase.escape)
            sheet->reject();
        else
            sheet->PressButton(sheetCase.place);
        // Set last, so that a script that never ran or stopped at a failed assertion is noticed
        // after the command.
        walked = true;
    });
    Frame()->OnCommand(sheetCase.command);
    ASSERT_TRUE(walked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_FALSE(m_app->IsProjectModified());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both project files in full.
    EXPECT_TRUE(SavedProject() == before);
}

// The names become part of the test names, which may hold only letters and digits here, and have
// to differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ExampleSettingsSheetsUnchanged,
    ::testing::Values(SheetCase{"InformationClosed", FrameCommand::ProjectInfo, false, CMyPropSheet::Place::Apply},
                      SheetCase{"InformationEscaped", FrameCommand::ProjectInfo, true, CMyPropSheet::Place::Apply},
                      SheetCase{"PrintFormsOk", FrameCommand::PrintForms, false, CMyPropSheet::Place::Cancel},
                      SheetCase{"PrintFormsCancelled", FrameCommand::PrintForms, false, CMyPropSheet::Place::Apply},
                      SheetCase{"PrintFormsEscaped", FrameCommand::PrintForms, true, CMyPropSheet::Place::Apply}),
    [](const auto& info) { return std::string(info.param.name); });

// Accepts the modal dialog that opens next once the script has run on it.
template <class Dialog>
void AcceptNextDialog(std::function<void(Dialog&)> script)
{
    QTimer::singleShot(0, [script] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        script(*dialog);
        // A failed assertion in the script leaves only the script, so the dialog is still accepted
        // and its modal loop ends.
        dialog->accept();
    });
}

TEST_F(ExampleSettingsSheets, APrintFormAddedInTheSheetIsSavedAndFoundAfterReopening)
{
    // With no forms at the start, the single form found later must be the one added here.
    ASSERT_TRUE(m_app->GetProjectData().m_printForms.empty());
    bool driven = false;
    QTimer::singleShot(0, [&driven] {
        auto* sheet = qobject_cast<CInfoSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        auto* general = dynamic_cast<CPrintFormGeneralPage*>(sheet->GetPage(0));
        auto* entries = dynamic_cast<CPrintFormEntriesPage*>(sheet->GetPage(1));
        ASSERT_TRUE(general && entries);
        // The script already runs inside the sheet's loop; the new form's dialog opens a further
        // loop, which fires this timer. The empty script accepts the dialog with its defaults.
        AcceptNextDialog<QDialog>([](QDialog&) {});
        general->OnNewForm();
        sheet->SetActivePage(1);
        AcceptNextDialog<CFormEntryDlg>([](CFormEntryDlg& line) {
            QComboBox* tags = line.Tags();
            ASSERT_GT(tags->count(), 0);
            tags->setCurrentIndex(0);
            // Setting the index from code does not emit activated, which Qt keeps for the user's
            // choice, so it is sent by hand.
            emit tags->activated(0);
        });
        entries->OnAppend();
        sheet->PressButton(CMyPropSheet::Place::Cancel);
        driven = true;
    });
    Frame()->OnCommand(FrameCommand::PrintForms);
    ASSERT_TRUE(driven);
    EXPECT_TRUE(m_app->IsProjectModified());
    ASSERT_EQ(m_app->GetProjectData().m_printForms.size(), 1u);
    const std::string tag = m_app->GetProjectData().m_printForms[0]->m_entries.at(0)->m_tagName;
    EXPECT_FALSE(tag.empty());

    ASSERT_TRUE(m_app->OnProjectSave());
    // Closing drops the project in memory, so what is found after OpenPress must have come from
    // the saved file.
    m_app->OnProjectClose();
    ASSERT_FALSE(m_app->IsProjectOpen());
    OpenPress();
    const auto& forms = m_app->GetProjectData().m_printForms;
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0]->m_formNumber, 0);
    ASSERT_EQ(forms[0]->m_entries.size(), 1u);
    EXPECT_EQ(forms[0]->m_entries[0]->m_tagName, tag);
}

}  // namespace
