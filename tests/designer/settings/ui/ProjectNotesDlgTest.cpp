/*
 * Checks the notes dialog at two levels. The parameterized cases build the dialog directly on a
 * string and a callback that counts how often the project is marked, and close it by calling
 * accept or reject. The last test goes through the frame's command instead and reads the result
 * from the open project.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <ostream>
#include <string>

#include "ExamplePressFrame.h"
#include "designer/app/FrameCommands.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/ui/ProjectNotesDlg.h"
#include "support/CaseNames.h"

// The project notes: OK stores the edited text, Cancel keeps the notes; the project is
// marked modified only when the text changed.

namespace {

// One run of the dialog: the text it starts with, what is typed, how it is closed, and the text
// and mark expected afterwards.
struct NotesCase {
    const char* name;
    const char* stored;
    // Typed at the end of the field; none: the field is left as it is.
    const char* typed;
    bool ok;
    const char* expected;
    bool modified;
};

void PrintTo(const NotesCase& c, std::ostream* out) { *out << c.name; }

class ProjectNotes : public ::testing::TestWithParam<NotesCase> {};

TEST_P(ProjectNotes, OkStoresAChangedTextAndOnlyThenMarksTheProject)
{
    const NotesCase& c = GetParam();
    std::string notes = c.stored;
    // A count rather than a flag, so marking the project twice would fail as well.
    int marked = 0;
    CProjectNotesDlg dialog(notes, [&marked] { ++marked; });
    dialog.show();
    if (c.typed) {
        // The typed text has to follow the stored one: "Pump" and " 2" give "Pump 2".
        dialog.NotesEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog.NotesEdit(), QString::fromLatin1(c.typed));
    }
    if (c.ok)
        dialog.accept();
    else
        dialog.reject();
    // The edit field works with plain \n, so these comparisons also cover the way back: "A\r\nB"
    // with a typed C must become "A\r\nBC".
    EXPECT_EQ(notes, c.expected);
    EXPECT_EQ(marked, c.modified ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectNotes,
    ::testing::Values(NotesCase{"OkWithoutChange", "Line 1\r\nLine 2", nullptr, true, "Line 1\r\nLine 2", false},
                      NotesCase{"OkWithChange", "Pump", " 2", true, "Pump 2", true},
                      NotesCase{"OkKeepsCrLfLines", "A\r\nB", "C", true, "A\r\nBC", true},
                      NotesCase{"CancelWithChange", "Pump", " 2", false, "Pump", false},
                      NotesCase{"FirstNotes", "", "Valve", true, "Valve", true}),
    test::CaseName);

TEST(ProjectNotesKeys, ReturnMakesANewLineAndDoesNotCloseTheDialog)
{
    std::string notes = "A";
    CProjectNotesDlg dialog(notes, [] {});
    dialog.show();
    dialog.NotesEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(dialog.NotesEdit(), Qt::Key_Return);
    QTest::keyClicks(dialog.NotesEdit(), QStringLiteral("B"));
    EXPECT_TRUE(dialog.isVisible());
    dialog.accept();
    // Notes that held no \r\n get a bare \n for the new line.
    EXPECT_EQ(notes, "A\nB");
}

// Gives the last test the frame with the example project open, under a suite name of its own.
class ExampleProjectNotes : public ExamplePressFrame {};

TEST_F(ExampleProjectNotes, TheCommandIsEnabledAndItsDialogEditsTheNotesOfTheOpenProject)
{
    ASSERT_TRUE(m_app->IsSheetCommandAvailable(FrameCommand::ProjectNotes));
    ASSERT_FALSE(m_app->IsProjectModified());
    bool shown = false;
    // Set before the command, because OnCommand returns after the dialog has closed. If the modal
    // window is another one, shown stays false and the test fails.
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<CProjectNotesDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->NotesEdit()->setPlainText(QStringLiteral("Checked on site"));
        dialog->accept();
        shown = true;
    });
    Frame()->OnCommand(FrameCommand::ProjectNotes);
    ASSERT_TRUE(shown);
    EXPECT_EQ(m_app->GetProjectData().m_projInfo.m_notes, "Checked on site");
    EXPECT_TRUE(m_app->IsProjectModified());
}

}  // namespace
