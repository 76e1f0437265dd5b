/*
 * Drives CWorkProgressDlg from both of its sides: as a Qt window that receives clicks, keys and
 * close requests, and as the platform::Progress interface that core code calls. The fixture
 * supplies the caption texts and a shown main window that serves as owner. The window tests call
 * Create, act, and then read the effect from CheckCancel, the enabled state of the owner, the
 * position or the percent text. Caption and status text need no Create.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"

namespace {

class WorkProgressDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(362, "Work in progress");
        m_texts.Set(1594, "Cancel");
        m_texts.Set(880, "Compiling");
        // The table is passed by address and stays in use until it is replaced, so the texts have
        // to live as long as the registration.
        SetResourceTable(&m_texts);
        m_owner.show();
    }
    // Runs before the fixture's members are destroyed, so the registered pointer does not outlive
    // m_texts.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_texts;
    QMainWindow m_owner;
};

TEST_F(WorkProgressDlgTest, TitleFromTheCaptionIdOrText)
{
    // Without arguments the caption is text 362. An id selects another text, and a text given
    // beside the id wins over it: 880 with "Upload" shows "Upload", not "Compiling".
    EXPECT_EQ(CWorkProgressDlg().windowTitle(), QStringLiteral("Work in progress"));
    EXPECT_EQ(CWorkProgressDlg(880).windowTitle(), QStringLiteral("Compiling"));
    EXPECT_EQ(CWorkProgressDlg(880, QStringLiteral("Upload")).windowTitle(), QStringLiteral("Upload"));
}

TEST_F(WorkProgressDlgTest, CancelIsReportedOnce)
{
    CWorkProgressDlg progress;
    ASSERT_TRUE(progress.Create(&m_owner));
    EXPECT_FALSE(progress.CheckCancel());
    // The button is found by its Qt object name, so the dialog has to keep the name
    // "cancelButton".
    QTest::mouseClick(progress.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    // Reading the request also clears it: one click gives true once and then false. The window
    // stays up, because ending it is left to the code that does the work.
    EXPECT_TRUE(progress.CheckCancel());
    EXPECT_FALSE(progress.CheckCancel());
    EXPECT_TRUE(progress.isVisible());
}

TEST_F(WorkProgressDlgTest, EscapeAndTheCloseBoxAskToCancelAndTheWindowStays)
{
    CWorkProgressDlg progress;
    ASSERT_TRUE(progress.Create(&m_owner));
    // A plain QDialog hides itself on Escape. Here the key may only leave a cancel request behind,
    // since the work is still running.
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(progress.CheckCancel());
    // The request from Escape was used up by the CheckCancel above, so the next true can only come
    // from close().
    progress.close();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(progress.CheckCancel());
    EXPECT_FALSE(progress.CheckCancel());
}

TEST_F(WorkProgressDlgTest, OwnerIsDisabledWhileTheWindowExists)
{
    EXPECT_FALSE(CWorkProgressDlg::IsAnyActive());
    {
        CWorkProgressDlg progress;
        ASSERT_TRUE(progress.Create(&m_owner));
        EXPECT_FALSE(m_owner.isEnabled());
        // Disabling a Qt widget also reaches its children, so the progress window must end up
        // enabled itself or its Cancel button would be dead.
        EXPECT_TRUE(progress.isEnabled());
        EXPECT_TRUE(CWorkProgressDlg::IsAnyActive());
        progress.DestroyWindow();
        // The owner is released by DestroyWindow itself, while the dialog object is still alive.
        EXPECT_TRUE(m_owner.isEnabled());
        EXPECT_FALSE(progress.isVisible());
        EXPECT_FALSE(CWorkProgressDlg::IsAnyActive());
    }
    {
        // The destructor ends a window still open.
        CWorkProgressDlg progress;
        ASSERT_TRUE(progress.Create(&m_owner));
    }
    EXPECT_TRUE(m_owner.isEnabled());
    EXPECT_FALSE(CWorkProgressDlg::IsAnyActive());
}

TEST_F(WorkProgressDlgTest, NestedWindowsOnOneOwnerLeaveItToTheOuter)
{
    CWorkProgressDlg outer;
    ASSERT_TRUE(outer.Create(&m_owner));
    {
        CWorkProgressDlg inner;
        ASSERT_TRUE(inner.Create(&m_owner));
        EXPECT_TRUE(inner.isEnabled());
        inner.DestroyWindow();
        // The inner window found the owner already disabled and leaves it so. Enabling it here
        // would open the main window to input while the outer work still runs.
        EXPECT_FALSE(m_owner.isEnabled());
        EXPECT_TRUE(CWorkProgressDlg::IsAnyActive());
    }
    outer.DestroyWindow();
    EXPECT_TRUE(m_owner.isEnabled());
}

TEST_F(WorkProgressDlgTest, WindowOverAProgressWindowDisablesThatOne)
{
    CWorkProgressDlg outer;
    ASSERT_TRUE(outer.Create(&m_owner));
    CWorkProgressDlg inner;
    ASSERT_TRUE(inner.Create(&outer));
    EXPECT_EQ(inner.GetOwner(), &outer);
    EXPECT_FALSE(outer.isEnabled());
    EXPECT_TRUE(inner.isEnabled());
    // Each window gives back only its direct owner: ending the inner one frees outer, and m_owner
    // waits until outer ends.
    inner.DestroyWindow();
    EXPECT_TRUE(outer.isEnabled());
    EXPECT_FALSE(m_owner.isEnabled());
    outer.DestroyWindow();
    EXPECT_TRUE(m_owner.isEnabled());
}

TEST_F(WorkProgressDlgTest, OwnerDisabledBeforeStaysDisabled)
{
    // The state found at Create is what DestroyWindow returns to, so an owner that was disabled
    // for another reason is not enabled by accident.
    m_owner.setEnabled(false);
    CWorkProgressDlg progress;
    ASSERT_TRUE(progress.Create(&m_owner));
    progress.DestroyWindow();
    EXPECT_FALSE(m_owner.isEnabled());
    m_owner.setEnabled(true);
}

TEST_F(WorkProgressDlgTest, WithoutParentTheMainWindowIsTheOwner)
{
    CWorkProgressDlg progress;
    // With a null parent the owner is looked up, and m_owner is the main window it has to find.
    ASSERT_TRUE(progress.Create(nullptr));
    EXPECT_EQ(progress.GetOwner(), &m_owner);
    EXPECT_FALSE(m_owner.isEnabled());
    progress.DestroyWindow();
    EXPECT_TRUE(m_owner.isEnabled());
}

TEST_F(WorkProgressDlgTest, StatusTextModes)
{
    struct Case {
        int mode;
        bool logged;
        bool shown;
    };
    // Mode 0 writes to the log, 1 to the status line, 2 to both, and a value outside that range,
    // such as 7, acts like 2.
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}, Case{7, true, true}}) {
        CWorkProgressDlg progress;
        // The entry already present shows that a line is appended: the size goes from 1 to 2.
        std::vector<std::string> log{"before"};
        progress.m_pStatusLog = &log;
        progress.SetStatusText(QStringLiteral("line"), c.mode);
        EXPECT_EQ(log.size(), c.logged ? 2u : 1u) << c.mode;
        EXPECT_EQ(progress.GetStatusLine(), c.shown ? QStringLiteral("line") : QString()) << c.mode;

        // Without a log the status line follows the same modes, and mode 0 has no visible effect.
        CWorkProgressDlg withoutLog;
        withoutLog.SetStatusText(QStringLiteral("line"), c.mode);
        EXPECT_EQ(withoutLog.GetStatusLine(), c.shown ? QStringLiteral("line") : QString()) << c.mode;
    }
}

TEST_F(WorkProgressDlgTest, CoreCodeNumbersTheStatusModesItsOwnWay)
{
    CWorkProgressDlg progress;
    std::vector<std::string> log;
    progress.m_pStatusLog = &log;
    // The call through the base reference takes the interface's numbering, in which 0 is the
    // status line and 1 the log, the reverse of the dialog's own overload. Only 2 means both in
    // either.
    platform::Progress& core = progress;
    core.SetStatusText("status only", 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(progress.GetStatusLine(), QStringLiteral("status only"));
    core.SetStatusText("log only", 1);
    EXPECT_EQ(log, std::vector<std::string>{"log only"});
    EXPECT_EQ(progress.GetStatusLine(), QStringLiteral("status only"));
    core.SetStatusText("both", 2);
    EXPECT_EQ(log.back(), "both");
    EXPECT_EQ(progress.GetStatusLine(), QStringLiteral("both"));
}

TEST_F(WorkProgressDlgTest, PercentageFollowsThePositions)
{
    CWorkProgressDlg progress;
    ASSERT_TRUE(progress.Create(&m_owner));
    progress.SetRange(0, 200);
    // SetPos, StepIt and OffsetPos return the position before the move. 50 of 200 gives 25%, and
    // the step of 150 then reaches 200.
    EXPECT_EQ(progress.SetPos(50), 0);
    EXPECT_EQ(progress.GetPercentText(), QStringLiteral("25%"));
    progress.SetStep(150);
    EXPECT_EQ(progress.StepIt(), 50);
    EXPECT_EQ(progress.GetPercentText(), QStringLiteral("100%"));
    // The percent text is worked out from the number passed in, not from the resulting position:
    // 20 of 200 shows 10%, while the bar stops at its upper limit of 200 instead of 220.
    EXPECT_EQ(progress.OffsetPos(20), 200);
    EXPECT_EQ(progress.GetPercentText(), QStringLiteral("10%"));
    EXPECT_EQ(progress.GetPos(), 200);
    // The text may go below zero, -60 of 200 being -30%, while the position is held at 0.
    progress.SetPos(-60);
    EXPECT_EQ(progress.GetPercentText(), QStringLiteral("-30%"));
    EXPECT_EQ(progress.GetPos(), 0);
}

TEST_F(WorkProgressDlgTest, CoreCodeStepsTheBar)
{
    CWorkProgressDlg progress;
    ASSERT_TRUE(progress.Create(&m_owner));
    platform::Progress& core = progress;
    core.SetRange(0, 40);
    core.SetPosition(10);
    // No step was set, so the default of 10 applies: 10 + 10 = 20, which is 50% of 40.
    core.Step();
    EXPECT_EQ(progress.GetPos(), 20);
    EXPECT_EQ(progress.GetPercentText(), QStringLiteral("50%"));
    EXPECT_FALSE(platform::CancelledAfterStep(&core));
    // Calling reject directly leaves the same kind of cancel request, which core code then sees
    // through the interface.
    progress.reject();
    EXPECT_TRUE(platform::CancelledAfterStep(&core));
}

}  // namespace
