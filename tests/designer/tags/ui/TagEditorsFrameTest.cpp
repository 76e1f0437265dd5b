/*
 * Runs the real frame's tag, data-block and find commands on a new project and checks what their
 * sheets leave behind, in memory and in the saved file. RunSheet is the common path: it queues the
 * work to be done inside the sheet, issues the command and hands back the caption. The three
 * sheets act on one project in turn, so their order matters: the tag and block made first are what
 * the find command saves and the final load looks for.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"
#include "designer/tags/ui/AssignTagsPage.h"
#include "designer/tags/ui/TagEditors.h"
#include "designer/tags/ui/TagFormat.h"

namespace {

// The designer's real main frame with the tag editors installed as the program installs
// them: its tag, data-block and find commands open their sheets on the open project.
class TagEditorsFrameTest : public frametest::StartedFrameTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because installing the editors needs the started m_app;
        // TearDown undoes the two in reverse.
        frametest::StartedFrameTest::SetUp();
        InstallTagEditors(*m_app);
    }
    void TearDown() override
    {
        RemoveTagEditors(*m_app);
        frametest::StartedFrameTest::TearDown();
    }
    bool Enabled(int id) const { return Frame()->Action(id)->isEnabled(); }
    // Runs the command and, inside its sheet, the action; the sheet's caption.
    QString RunSheet(int command, const std::function<void(CMyPropSheet&)>& action)
    {
        QString caption;
        // A modal sheet keeps OnCommand from returning, so the action is queued beforehand and
        // runs in the sheet's own event loop. If no sheet is open by then, the caption stays empty
        // and the test's comparison fails.
        QTimer::singleShot(0, [&caption, &action] {
            auto* sheet = qobject_cast<CMyPropSheet*>(QApplication::activeModalWidget());
            if (!sheet)
                return;
            caption = sheet->windowTitle();
            action(*sheet);
            // Closes the sheet so that OnCommand can return; what the action changed stays in the
            // project.
            sheet->PressButton(CMyPropSheet::Place::Cancel);
        });
        Frame()->OnCommand(command);
        return caption;
    }
};

TEST_F(TagEditorsFrameTest, TheTagDataBlockAndFindCommandsOpenTheirSheetsOnTheProject)
{
    EXPECT_FALSE(Enabled(FrameCommand::TagProperties));
    m_dialogs.newProject = PressProject();
    Frame()->OnCommand(FrameCommand::ProjectNew);
    ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
    ASSERT_TRUE(Enabled(FrameCommand::TagProperties));
    ASSERT_TRUE(Enabled(FrameCommand::Find));
    ASSERT_EQ(m_app->GetProjectData().m_projInfo.m_links.size(), 1u);
    ASSERT_TRUE(Enabled(FrameCommand::DataBlocks));

    const QString tags = RunSheet(FrameCommand::TagProperties, [](CMyPropSheet& sheet) {
        auto* format = qobject_cast<CTagFormat*>(sheet.GetPage(0));
        ASSERT_NE(format, nullptr);
        EXPECT_TRUE(sheet.GetButton(CMyPropSheet::Place::Ok)->isHidden());
        QTest::keyClicks(format->NameField(), QStringLiteral("Level_1"));
        format->OnAdd();
    });
    EXPECT_EQ(tags, QStringLiteral("Tag Properties"));
    ASSERT_NE(m_app->GetProjectData().FindTagByName("Level_1"), nullptr);
    EXPECT_TRUE(m_app->IsProjectModified());

    const QString blocks = RunSheet(FrameCommand::DataBlocks, [](CMyPropSheet& sheet) {
        auto* page = qobject_cast<CAssignTagsPage*>(sheet.GetPage(0));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->NewBlock("Tank"));
    });
    EXPECT_EQ(blocks, QStringLiteral("PLC Data Blocks"));
    EXPECT_GE(m_app->GetProjectData().FindBlockByName("Tank", -1), 0);
    // The test makes no block of this name; the program has to supply it.
    EXPECT_GE(m_app->GetProjectData().FindBlockByName("Control", -1), 0);

    // The find command offers to save the modified project first (the script says Yes).
    const QString find = RunSheet(FrameCommand::Find, [](CMyPropSheet& sheet) { EXPECT_EQ(sheet.GetPageCount(), 2); });
    EXPECT_EQ(find, QStringLiteral("Find"));
    EXPECT_FALSE(m_app->IsProjectModified());

    // A fresh object shows that the tag and the block reached the file, as m_app's own data would
    // hold them even unsaved.
    CProjectData saved;
    std::string error;
    ASSERT_EQ(LoadProjectFile(saved, PressProject(), &error), 0) << error;
    EXPECT_NE(saved.FindTagByName("Level_1"), nullptr);
    EXPECT_GE(saved.FindBlockByName("Tank", -1), 0);
}

}  // namespace
