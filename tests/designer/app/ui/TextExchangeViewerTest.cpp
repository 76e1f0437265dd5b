/*
 * Tests the rich text viewer, the progress window and the file dialogs of the text exchange. The
 * viewer and the dialogs block until they are closed, so a test queues a zero timer first; it
 * fires inside the modal loop, inspects the active window and closes it. Messages go to a scripted
 * sink, whose list the tests compare with texts built from the string table.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QFileDialog>
#include <QTextEdit>
#include <QTimer>

#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/TextExchangeCommands.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "platform/Progress.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

class TextExchangeViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(354, "The file '%s' could not be opened.");
        m_texts.Set(21502, "The Rich Text file '%s' is damaged in line %d.");
        m_texts.Set(903, "Imported Rich Text file");
        SetResourceTable(&m_texts);
    }
    // The table is a member of the fixture, so the global pointer is withdrawn before the member
    // is destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_texts;
    test::TempDir m_folder;
    test::ScriptedMessageSink m_messages;
};

TEST_F(TextExchangeViewer, UnreadableAndDamagedFilesAreReported)
{
    const std::string missing = (m_folder.Path() / "missing.rtf").string();
    ViewImportedRichText(nullptr, missing);
    // The group opened by the second brace is never closed, and neither is the outer one, which
    // makes the file damaged rather than unreadable.
    const std::string damaged = m_folder.Write("damaged.rtf", "{\\rtf1 {unclosed").string();
    ViewImportedRichText(nullptr, damaged);
    ASSERT_EQ(m_messages.Texts().size(), 2u);
    EXPECT_EQ(m_messages.Texts()[0], "The file '" + missing + "' could not be opened.");
    // Searching backwards from position 0 can match at the start only, so this compares the prefix
    // and leaves the line number open.
    EXPECT_EQ(m_messages.Texts()[1].rfind("The Rich Text file '" + damaged + "' is damaged in line ", 0), 0u);
}

TEST_F(TextExchangeViewer, AReadableFileOpensInTheListViewer)
{
    const std::string path = std::string(VANTREL_TEST_DATA_DIR) + "/rtf/libreoffice-texts.rtf";
    QString shown;
    QString caption;
    // Must be queued before the call below, which does not return until accept() ends the viewer.
    // The texts are copied out here because the viewer is read while it is still open.
    QTimer::singleShot(0, [&] {
        auto* viewer = qobject_cast<CListViewerDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(viewer, nullptr);
        shown = viewer->RichText()->toPlainText();
        caption = viewer->windowTitle();
        viewer->accept();
    });
    ViewImportedRichText(nullptr, path);
    // The two escaped bytes are the UTF-8 form of ü, so this checks that a non-ASCII letter
    // survives the import.
    EXPECT_TRUE(shown.contains(QString::fromUtf8("M\xC3\xBCnchen")));
    EXPECT_EQ(caption, QStringLiteral("Imported Rich Text file"));
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(TextExchangeViewer, TheProgressIsTheWorkProgressWindow)
{
    QWidget owner;
    owner.show();
    {
        // The inner block sets the lifetime of the progress: the owner is disabled while it exists
        // and enabled again by its destruction.
        const auto progress = MakeTextExchangeProgress(&owner, QStringLiteral("Import"));
        ASSERT_NE(progress, nullptr);
        EXPECT_NE(dynamic_cast<QWidget*>(progress.get()), nullptr);
        EXPECT_FALSE(owner.isEnabled());
        progress->SetRange(0, 10);
        progress->Step();
        EXPECT_FALSE(progress->CheckCancel());
    }
    EXPECT_TRUE(owner.isEnabled());
}

}  // namespace

namespace {

// Answers the next modal file dialog: records the folder it opened in and picks the file
// (or cancels when there is none).
void AnswerFileDialog(QString* openedIn, const std::string& pick)
{
    // The file name is captured by value since callers pass temporaries; openedIn is only a
    // pointer, so its string must live until the dialog has run.
    QTimer::singleShot(0, [openedIn, pick] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        *openedIn = dialog->directory().absolutePath();
        if (pick.empty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(QString::fromStdString(pick));
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual and
        // still reaches the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
}

}  // namespace

TEST_F(TextExchangeViewer, TheImportFileDialogOpensWhereTheLastExportWasSaved)
{
    // The project is elsewhere; the export goes into a folder of its own.
    const std::filesystem::path project = m_folder.Path() / "project";
    // Differs from the project folder, so the last check can tell the remembered export folder
    // from the project's.
    const std::filesystem::path exports = m_folder.Path() / "exports";
    std::filesystem::create_directories(project);
    std::filesystem::create_directories(exports);
    ModelContext context;
    context.SetFolders(std::string(), project.string() + "/", "Plant.prj");
    SetModelContext(&context);
    QString openedIn;
    std::string extension;
    AnswerFileDialog(&openedIn, (exports / "texts.qvt").string());
    ASSERT_EQ(AskTextExportFile(nullptr, 0, &extension), (exports / "texts.qvt").string());
    // The second answer overwrites openedIn, so the check at the end concerns the import dialog.
    // The empty pick cancels it, which must yield an empty file name.
    AnswerFileDialog(&openedIn, std::string());
    EXPECT_EQ(AskTextImportFile(nullptr, 0), std::string());
    SetModelContext(nullptr);
    EXPECT_EQ(openedIn.toStdString(), exports.string());
}
