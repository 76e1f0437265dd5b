/*
 * Checks the project and mask file dialogs from the caller's side: the folder goes in, and the
 * chosen paths come out. SetBeforeShow hands each dialog to the test before it opens, where its
 * settings are read and a zero timer is started that answers it inside its modal loop. The texts
 * come from the English string table, which is set globally for the length of a test and removed
 * at its end.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTimer>

#include <filesystem>

#include "designer/app/ui/QtProjectFileDialogs.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Answers each dialog as it comes up: the file (relative to its folder) and OK, or Cancel.
struct Answer {
    QString file;
    bool accept = true;
};

// Installs a hook that stays until the next SetBeforeShow, so it is set again before a dialog that
// needs a different answer. The answer is copied into the hook, but seen is a plain pointer and
// its target must outlive the calls. The dialog address stored there serves to show that the hook
// ran.
void AnswerWith(QtProjectFileDialogs& dialogs, Answer answer, QFileDialog** seen)
{
    dialogs.SetBeforeShow([answer, seen](QFileDialog& dialog) {
        *seen = &dialog;
        // With the dialog as context, the timer is dropped if the dialog is destroyed first, so
        // the reference it captures cannot go stale.
        QTimer::singleShot(0, &dialog, [&dialog, answer] {
            if (!answer.accept) {
                dialog.reject();
                return;
            }
            dialog.selectFile(answer.file);
            // The call goes through QDialog, where accept is public; being virtual, it still runs
            // the file dialog's version.
            static_cast<QDialog&>(dialog).accept();
        });
    });
}

}  // namespace

TEST(QtProjectFileDialogs, OpenAndSaveAsAreQtsOwnDialogsForProjectFiles)
{
    platform::StringTable english;
    // The expected titles and filters are texts of this table, so the test stops if it cannot be
    // loaded.
    ASSERT_EQ(english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
    SetResourceTable(&english);
    test::TempDir dir;
    dir.Write("Press/Press.prj", "x");
    QtProjectFileDialogs dialogs;
    QFileDialog* seen = nullptr;
    AnswerWith(dialogs, {QStringLiteral("Press.prj")}, &seen);
    const std::string start = (dir.Path() / "Press").string() + "/";
    EXPECT_EQ(fs::path(dialogs.ChooseProjectToOpen(start)), dir.Path() / "Press" / "Press.prj");
    ASSERT_NE(seen, nullptr);

    QFileDialog* saveSeen = nullptr;
    AnswerWith(dialogs, {QStringLiteral("Line")}, &saveSeen);
    EXPECT_EQ(fs::path(dialogs.ChooseProjectSaveAs(start)), dir.Path() / "Press" / "Line.prj") << "the extension is added";

    // No file is needed for a rejected dialog; the result is an empty path.
    AnswerWith(dialogs, {QString(), false}, &seen);
    EXPECT_EQ(dialogs.ChooseProjectToOpen(start), "");
    EXPECT_EQ(QtProjectFileDialogs::ProjectFilter(), QStringLiteral("Vantrel Project (*.prj *.PRJ)"));
    SetResourceTable(nullptr);
}

TEST(QtProjectFileDialogs, ANewProjectMayNameAFileThatIsNotThereYet)
{
    platform::StringTable english;
    ASSERT_EQ(english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
    SetResourceTable(&english);
    test::TempDir dir;
    QtProjectFileDialogs dialogs;
    QString title;
    // Starts as the opposite of what is expected, so the check below also fails if the hook never
    // ran.
    bool native = true;
    dialogs.SetBeforeShow([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.selectFile(QStringLiteral("Fresh.prj"));
            static_cast<QDialog&>(dialog).accept();
        });
    });
    // The folder is empty, so Fresh.prj can be accepted only if the dialog doesn't insist on an
    // existing file.
    EXPECT_EQ(fs::path(dialogs.ChooseNewProject(dir.Path().string() + "/")), dir.Path() / "Fresh.prj");
    EXPECT_EQ(title, QStringLiteral("New project"));
    EXPECT_FALSE(native);
    SetResourceTable(nullptr);
}

TEST(QtProjectFileDialogs, OpenMaskTakesSeveralExistingMaskFiles)
{
    platform::StringTable english;
    ASSERT_EQ(english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
    SetResourceTable(&english);
    test::TempDir dir;
    dir.Write("Press/a.msk", "x");
    dir.Write("Press/b.msk", "x");
    QtProjectFileDialogs dialogs;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QString directory;
    dialogs.SetBeforeShow([&](QFileDialog& dialog) {
        mode = dialog.fileMode();
        directory = dialog.directory().absolutePath();
        QTimer::singleShot(0, &dialog, [&dialog] {
            // Several names are given in the form the name field takes, each in quotes with a
            // space between them.
            dialog.selectFile(QStringLiteral("\"a.msk\" \"b.msk\""));
            static_cast<QDialog&>(dialog).accept();
        });
    });
    const std::vector<std::string> chosen = dialogs.ChooseMasksToOpen((dir.Path() / "Press").string() + "/");
    // Both elements are read below, so a wrong count must end the test here.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(fs::path(chosen[0]), dir.Path() / "Press" / "a.msk");
    EXPECT_EQ(fs::path(chosen[1]), dir.Path() / "Press" / "b.msk");
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(fs::path(directory.toStdString()), dir.Path() / "Press");
    EXPECT_EQ(QtProjectFileDialogs::MaskFilter(), QStringLiteral("Vantrel masks (*.msk *.MSK)"));

    // Replaces the hook with one that cancels; the result is then an empty list.
    dialogs.SetBeforeShow([](QFileDialog& dialog) { QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); }); });
    EXPECT_TRUE(dialogs.ChooseMasksToOpen(dir.Path().string() + "/").empty());
    // The table is a local object, so the global pointer is cleared before it goes out of scope.
    SetResourceTable(nullptr);
}
