/*
 * Drives the main frame's compile command from a started frame through a whole cycle: disabled
 * without a project, one run per command, a reused window, and a new window after closing. The
 * build step is replaced by a counter that also tries to start a second run from inside the first,
 * while the other default steps do their work and leave files in the project folder.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/ui/CompileCommands.h"
#include "designer/compiler/ui/ProjectCompileDlg.h"

namespace fs = std::filesystem;

namespace {

class CompileCommandsTest : public frametest::StartedFrameTest {
protected:
    bool Enabled() const
    {
        // The action's state is only brought up to date by this call, so it has to come before the
        // reading.
        Frame()->UpdateCommands();
        return Frame()->Action(FrameCommand::Compile)->isEnabled();
    }
    CProjectCompileDlg* Window() const { return qobject_cast<CProjectCompileDlg*>(Frame()->CompileDlg()); }
    fs::path Appl() const { return m_dir.Path() / "Press" / "Press" / "appl"; }
};

TEST_F(CompileCommandsTest, TheMainFramesCompileCommandCompilesTheOpenProjectInItsOneWindow)
{
    int runs = 0;
    // Starts as true so that the later check passes only if the step ran and saw the command
    // disabled.
    bool enabledDuringRun = true;
    CompileRunSteps steps = DefaultCompileRunSteps();
    steps.buildTagTables = [&](CCompileContext&) {
        ++runs;
        enabledDuringRun = Enabled();
        // A second compile command while the run lasts starts nothing.
        Frame()->OnCommand(FrameCommand::Compile);
    };
    InstallCompileWindow(*Frame(), *m_app, steps);
    EXPECT_FALSE(Enabled()) << "no project is open";

    // The answer for the new-project dialog has to be in place before the command asks for it.
    m_dialogs.newProject = PressProject();
    Frame()->OnCommand(FrameCommand::ProjectNew);
    ASSERT_TRUE(m_app->IsProjectOpen());
    ASSERT_TRUE(Enabled());

    Frame()->Action(FrameCommand::Compile)->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(Enabled());
    CProjectCompileDlg* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(fs::is_regular_file(Appl() / "Press.vfx"));
    EXPECT_TRUE(fs::is_directory(Appl() / "mvf"));
    auto* summary = window->findChild<QListWidget*>(QStringLiteral("1269"));
    ASSERT_GT(summary->count(), 0);
    EXPECT_EQ(summary->item(summary->count() - 1)->data(Qt::UserRole).toString().toStdString(),
              LoadResString(1610));

    // The next command runs again in the same window.
    Frame()->OnCommand(FrameCommand::Compile);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Window(), window);

    // Closing the window lets the frame forget it; the next command makes a new one.
    window->findChild<QPushButton*>(QStringLiteral("2"))->click();
    EXPECT_FALSE(window->isVisible());
    // The frame lets go of the window through the event loop, not during the click, hence the
    // wait. The old window pointer must not be used after this.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Frame()->CompileDlg() == nullptr; }, 5000));
    Frame()->OnCommand(FrameCommand::Compile);
    EXPECT_EQ(runs, 3);
    EXPECT_NE(Window(), nullptr);
}

}  // namespace
