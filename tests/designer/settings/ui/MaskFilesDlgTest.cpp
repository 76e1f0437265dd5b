/*
 * Checks the dialog that moves mask files in and out of the project and imports them from
 * elsewhere. One test opens it through the frame's command and answers it from a timer; the others
 * build it directly on the application and click its buttons without a modal loop. Each compares
 * the two lists of the dialog with the masks in the project data, the files on disk and the
 * modified flag.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "ExamplePressMasks.h"
#include "designer/app/FrameCommands.h"
#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/ui/MaskFilesDlg.h"

// The mask files dialog on the example project in the designer's real main frame.

namespace {

namespace fs = std::filesystem;

class MaskFilesDialog : public ExamplePressMasks {
protected:
    // The tests append file names directly, so they rely on the folder ending with a separator.
    std::string ProjectDir() const { return m_app->GetProjectDir(); }
    // The project must have at least one mask, as front on an empty list is undefined.
    std::string FirstMask() const { return m_app->GetProjectData().m_masks.front()->m_fileName; }
    std::vector<std::string> Masks() const
    {
        std::vector<std::string> names;
        for (const auto& entry : m_app->GetProjectData().m_masks)
            names.push_back(entry->m_fileName);
        return names;
    }
    static std::vector<std::string> Rows(const QListWidget& list)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < list.count(); ++row)
            rows.push_back(list.item(row)->text().toStdString());
        return rows;
    }
    static void Select(QListWidget& list, const std::string& name)
    {
        // MatchFixedString compares the whole text without regard to case, and the assertion below
        // demands exactly one hit.
        const auto found = list.findItems(QString::fromStdString(name), Qt::MatchFixedString);
        ASSERT_EQ(found.size(), 1);
        found.front()->setSelected(true);
    }
};

TEST_F(MaskFilesDialog, TheCommandShowsTheMasksAndTheOtherFilesAndClosingChangesNothing)
{
    // The copy lies in the project folder but has no entry among the project's masks, which is why
    // it is expected in the other list.
    fs::copy_file(ProjectDir() + FirstMask(), ProjectDir() + "spare.msk");
    ASSERT_TRUE(m_app->IsSheetCommandAvailable(FrameCommand::MaskFiles));
    Frame()->UpdateCommands();
    bool shown = false;
    const std::vector<std::string> masks = Masks();
    // The timer is set before the command, which stays in the dialog until the script rejects it.
    QTimer::singleShot(0, [&shown, &masks] {
        auto* dialog = qobject_cast<CMaskFilesDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Rows(*dialog->MaskList()), masks);
        EXPECT_EQ(Rows(*dialog->FileList()), std::vector<std::string>{"spare.msk"});
        // Nothing is selected yet, so neither button has anything to act on.
        EXPECT_FALSE(dialog->AddButton()->isEnabled());
        EXPECT_FALSE(dialog->RemoveButton()->isEnabled());
        dialog->reject();
        shown = true;
    });
    Frame()->OnCommand(FrameCommand::MaskFiles);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(m_app->IsProjectModified());
    EXPECT_EQ(Masks(), masks);
}

TEST_F(MaskFilesDialog, AFileAddedAsMaskCanBeTakenOutAgainAndItsFileStays)
{
    fs::copy_file(ProjectDir() + FirstMask(), ProjectDir() + "spare.msk");
    CMaskFilesDlg dialog(*m_app);
    Select(*dialog.FileList(), "spare.msk");
    ASSERT_TRUE(dialog.AddButton()->isEnabled());
    dialog.AddButton()->click();
    // The project changes with the click itself; the dialog is never accepted in this test.
    EXPECT_EQ(Masks().back(), "spare.msk");
    EXPECT_EQ(Rows(*dialog.MaskList()).back(), "spare.msk");
    EXPECT_EQ(dialog.FileList()->count(), 0);
    EXPECT_TRUE(m_app->IsProjectModified());

    Select(*dialog.MaskList(), "spare.msk");
    dialog.RemoveButton()->click();
    // Removing drops only the entry in the project: the file stays on disk and therefore turns up
    // in the list of other files again.
    EXPECT_NE(Masks().back(), "spare.msk");
    EXPECT_EQ(Rows(*dialog.FileList()), std::vector<std::string>{"spare.msk"});
    EXPECT_TRUE(fs::exists(ProjectDir() + "spare.msk"));
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
}

TEST_F(MaskFilesDialog, ImportCopiesAMaskFromAnotherFolderAndRefusesTheNameOfAProjectMask)
{
    const fs::path other = m_dir.Path() / "other";
    fs::create_directories(other);
    fs::copy_file(ProjectDir() + FirstMask(), other / "outside.msk");
    CMaskFilesDlg dialog(*m_app);
    std::string targetName = FirstMask();
    // The chooser supplies the source and target paths in place of the user. It holds targetName
    // by reference, so assigning a new name later changes what the next click on Import gets.
    dialog.SetImportChooser([&](const QString& projectDir, QString* source, QString* target) {
        *source = QString::fromStdString((other / "outside.msk").string());
        *target = projectDir + QString::fromStdString(targetName);
        return true;
    });
    const std::vector<std::string> before = Masks();
    dialog.ImportButton()->click();
    // The target is the file of a mask that is already in the project, so the import must end with
    // one message, the same masks and no modified flag.
    EXPECT_EQ(Masks(), before);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(111, {FirstMask()})});
    EXPECT_FALSE(m_app->IsProjectModified());

    // Without this the refusal's message would still be in the sink during the second import.
    m_sink.Clear();
    targetName = "imported.msk";
    dialog.ImportButton()->click();
    EXPECT_EQ(Masks().back(), "imported.msk");
    EXPECT_EQ(Rows(*dialog.MaskList()).back(), "imported.msk");
    EXPECT_TRUE(fs::exists(ProjectDir() + "imported.msk"));
    EXPECT_TRUE(m_app->IsProjectModified());
}

}  // namespace
