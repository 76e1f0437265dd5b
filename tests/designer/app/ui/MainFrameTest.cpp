/*
 * Drives a started application through its main frame and checks what shows: menus, icons, tool
 * tips, bars, the mask tree, sheets and the project commands. Commands go in through OnCommand or
 * an action, and results are read from the actions, the application and the files on disk.
 * Questions are answered in advance: m_sink takes queued answers and keeps the messages shown, and
 * a timer set before the command deals with a modal window. Some tests build a bar, combo or
 * dialog without the frame. The parameterized tests at the end make a save fail and check that
 * nothing is closed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <memory>
#include <ostream>

#include "StartedFrameFixture.h"
#include "designer/app/AboutLines.h"
#include "designer/app/FrameCommands.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/ProjectFileDialogs.h"
#include "designer/app/StartupWindows.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/AboutDlg.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/MaskTreeBar.h"
#include "designer/app/ui/MaskTreeCtrl.h"
#include "designer/app/ui/MdlessSheet.h"
#include "designer/app/ui/OverviewBar.h"
#include "designer/app/ui/PlcSheet.h"
#include "designer/app/ui/ZoomComboBox.h"
#include "designer/app/ui/ZoomToolBar.h"
#include "designer/base/TextResources.h"
#include "designer/model/LanguageData.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneLanguage.h"
#include "platform/InstanceLookup.h"
#include "platform/InstanceServer.h"
#include "support/CaseNames.h"

namespace fs = std::filesystem;

namespace {

class MainFrameTest : public frametest::StartedFrameTest {
protected:
    // The dialog's answer has to be in place before the command, which asks for it while it runs.
    // If no project opens, the messages shown are printed, as they are the likeliest to say why.
    void NewProject()
    {
        m_dialogs.newProject = PressProject();
        Frame()->OnCommand(FrameCommand::ProjectNew);
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
    }

    bool Enabled(int id) const { return Frame()->Action(id)->isEnabled(); }
    bool Checked(int id) const { return Frame()->Action(id)->isChecked(); }
};

// Sets the two values the tree works with: the mode picks the root and the file name is the text
// shown. The caller owns the mask and usually moves it into a list.
std::unique_ptr<CMaskData> Mask(const std::string& name, int mode)
{
    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = name;
    mask->m_mode = mode;
    return mask;
}

// Takes the direct children in the order they stand in the tree, so comparing the list checks the
// sorting along with the contents.
QStringList ChildTexts(const QTreeWidgetItem* root)
{
    QStringList texts;
    for (int i = 0; i < root->childCount(); ++i)
        texts << root->child(i)->text(0);
    return texts;
}

}  // namespace

TEST_F(MainFrameTest, TheFrameIsTheApplicationsFrameAndFindableByItsClass)
{
    EXPECT_EQ(m_app->GetFrame(), static_cast<AppFrame*>(Frame()));
    EXPECT_EQ(Frame()->objectName(), QStringLiteral("VantrelClass"));
    EXPECT_EQ(Frame()->GetTitle(), "Vantrel - Panel Design Tool");
}

TEST_F(MainFrameTest, MenusHoldEveryMenuCommandWithItsLibraryTexts)
{
    // The loop below uses one index for the menus and for the layout, so the counts have to agree
    // before it starts.
    ASSERT_EQ(Frame()->MenuCount(), static_cast<int>(FrameMenuLayout().size()));
    EXPECT_EQ(Frame()->Menu(0)->title(), QStringLiteral("&Project"));
    EXPECT_EQ(Frame()->Menu(1)->title(), QStringLiteral("&Edit"));
    EXPECT_EQ(Frame()->Menu(Frame()->MenuCount() - 1)->title(), QStringLiteral("&Help"));
    for (int index = 0; index < Frame()->MenuCount(); ++index) {
        const QList<QAction*> actions = Frame()->Menu(index)->actions();
        for (int id : FrameMenuLayout()[static_cast<size_t>(index)].entries) {
            // A 0 in the layout stands for no command, so there is no action to look up.
            if (id == 0)
                continue;
            ASSERT_NE(Frame()->Action(id), nullptr) << id;
            EXPECT_TRUE(actions.contains(Frame()->Action(id))) << id;
        }
    }
    // This pass goes over the command table, so commands that stand in no menu have their texts
    // checked as well.
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        QAction* action =
            command.id == FrameCommand::RecentFirst ? Frame()->RecentStandIn() : Frame()->Action(command.id);
        ASSERT_NE(action, nullptr) << command.id;
        EXPECT_FALSE(action->text().isEmpty()) << command.id;
        EXPECT_FALSE(action->statusTip().isEmpty()) << command.id;
    }
    EXPECT_EQ(Frame()->Action(FrameCommand::StartInspector)->text(), QStringLiteral("Start &inspector"));
    EXPECT_EQ(Frame()->MaskTreePopup()->actions().size(), 8);
}

TEST_F(MainFrameTest, EnablingFollowsAProjectOpenedAndClosedThroughTheApplication)
{
    EXPECT_TRUE(Enabled(FrameCommand::ProjectNew));
    EXPECT_TRUE(Enabled(FrameCommand::ProjectOpen));
    EXPECT_FALSE(Enabled(FrameCommand::ProjectClose));
    EXPECT_FALSE(Enabled(FrameCommand::ProjectSave));
    EXPECT_FALSE(Enabled(FrameCommand::StartInspector));
    EXPECT_TRUE(Frame()->RecentStandIn()->isVisible()) << "the empty list's stand-in";
    EXPECT_FALSE(Frame()->RecentStandIn()->isEnabled());
    EXPECT_FALSE(Frame()->Action(FrameCommand::RecentFirst)->isVisible());

    NewProject();
    EXPECT_TRUE(Enabled(FrameCommand::ProjectClose));
    EXPECT_TRUE(Enabled(FrameCommand::ProjectSave));
    EXPECT_TRUE(Enabled(FrameCommand::ProjectSaveAs));
    EXPECT_TRUE(Enabled(FrameCommand::StartInspector));
    EXPECT_FALSE(Enabled(FrameCommand::Compile)) << "no compile window is installed";
    EXPECT_FALSE(Enabled(FrameCommand::SaveAll)) << "no mask is active";
    EXPECT_NE(Frame()->GetTitle().find("Press.prj"), std::string::npos);
    EXPECT_FALSE(Frame()->RecentStandIn()->isVisible());
    EXPECT_TRUE(Frame()->Action(FrameCommand::RecentFirst)->isVisible());
    EXPECT_NE(Frame()->Action(FrameCommand::RecentFirst)->text().indexOf(QStringLiteral("Press.prj")), -1);

    // The new project was not saved, so closing it asks; No closes it without writing anything.
    m_sink.Answer(platform::MessageResult::No);
    Frame()->OnCommand(FrameCommand::ProjectClose);
    EXPECT_FALSE(m_app->IsProjectOpen());
    EXPECT_FALSE(Enabled(FrameCommand::ProjectClose));
    EXPECT_FALSE(Enabled(FrameCommand::StartInspector));
    EXPECT_TRUE(Enabled(FrameCommand::RecentFirst)) << "the new project is listed";
}

TEST_F(MainFrameTest, ThePlcSheetCommandOpensTheSheetOverTheProjectsConnections)
{
    EXPECT_FALSE(Enabled(FrameCommand::PlcSheet));
    NewProject();
    ASSERT_EQ(m_app->GetProjectData().m_projInfo.m_links.size(), 1u);
    ASSERT_TRUE(Enabled(FrameCommand::PlcSheet));
    // A new project counts as modified. Clearing the flag lets the checks below see whether the
    // sheet itself sets it.
    m_app->SetProjectModified(false);
    struct Case {
        CMyPropSheet::Place button;
        bool modified;
    };
    // Neither closing changes anything when nothing was changed on the sheet.
    for (const Case& c : {Case{CMyPropSheet::Place::Cancel, false}, Case{CMyPropSheet::Place::Ok, false}}) {
        QString shown;
        // The command does not return while the sheet is open, so the button press is queued
        // beforehand and runs inside the sheet's own event loop. Pressing the button is also what
        // lets the command return.
        QTimer::singleShot(0, [&shown, &c] {
            auto* sheet = qobject_cast<CPlcSheet*>(QApplication::activeModalWidget());
            if (!sheet)
                return;
            shown = sheet->windowTitle();
            sheet->PressButton(c.button);
        });
        Frame()->OnCommand(FrameCommand::PlcSheet);
        // If the timer met no sheet, shown is still empty and this comparison fails.
        EXPECT_EQ(shown.toStdString(), LoadResString(33017));
        EXPECT_EQ(m_app->IsProjectModified(), c.modified) << ::testing::PrintToString(m_sink.Texts());
    }
}

TEST_F(MainFrameTest, StatusPanesAreTheMessageAndThreeOfWidth80)
{
    EXPECT_EQ(Frame()->StatusPane(0)->text(), QStringLiteral("Ready"));
    // Position and size start wide enough for their four-digit figures, never below 80.
    for (int pane = 1; pane <= 2; ++pane)
        EXPECT_GE(Frame()->StatusPane(pane)->minimumWidth(), 80) << pane;
    EXPECT_EQ(Frame()->StatusPane(3)->minimumWidth(), 80);
    Frame()->SetStatusPane(2, "10 x 20");
    EXPECT_EQ(Frame()->StatusPane(2)->text(), QStringLiteral("10 x 20"));
    // Pane 0 is the message, 1 and 2 are position and size and 3 is the language; a number beyond
    // them gives null.
    EXPECT_EQ(Frame()->StatusPane(7), nullptr);
    NewProject();
    EXPECT_FALSE(Frame()->StatusPane(3)->text().isEmpty()) << "the edited language";
}

TEST_F(MainFrameTest, TheEditedLanguageShowsInPane3OnlyForALanguageOfTheTable)
{
    CLanguageData languages;
    languages.NormalizeCount(false);
    languages.GetLanguage(2)->m_name = "Italiano";
    // A known text goes in first, so that the refused index 100 is seen to leave the pane alone
    // and not to blank it.
    Frame()->SetStatusPane(3, "before");
    Frame()->ShowLanguageInStatusBar(languages, 100);
    EXPECT_EQ(Frame()->StatusPane(3)->text(), QStringLiteral("before"));
    Frame()->ShowLanguageInStatusBar(languages, 2);
    EXPECT_EQ(Frame()->StatusPane(3)->text(), QStringLiteral("Italiano"));
}

TEST_F(MainFrameTest, BarTogglesFollowTheBarsWithTheirCheckMarks)
{
    struct Case {
        int id;
        QWidget* bar;
    };
    const Case cases[] = {{FrameCommand::MainToolBar, Frame()->MainToolBar()},
                          {FrameCommand::SecondToolBar, Frame()->SecondToolBar()},
                          {FrameCommand::ZoomToolBar, Frame()->ZoomBar()},
                          {FrameCommand::StatusBar, Frame()->statusBar()},
                          {FrameCommand::OverviewBar, Frame()->OverviewBar()}};
    // Each command is sent twice, off and on again, which checks both directions and leaves the
    // frame as it was for the next case.
    for (const Case& c : cases) {
        EXPECT_TRUE(Checked(c.id)) << c.id;
        Frame()->OnCommand(c.id);
        EXPECT_FALSE(c.bar->isVisible()) << c.id;
        EXPECT_FALSE(Checked(c.id)) << c.id;
        Frame()->OnCommand(c.id);
        EXPECT_TRUE(c.bar->isVisible()) << c.id;
        EXPECT_TRUE(Checked(c.id)) << c.id;
    }
}

TEST_F(MainFrameTest, TheBarLayoutIsKeptBetweenFrames)
{
    Frame()->OnCommand(FrameCommand::SecondToolBar);
    Frame()->SaveBarState();
    // The second frame takes its layout from what the first one saved. It has not been shown, so
    // isVisibleTo is asked: it tells whether a bar would be visible if its window were.
    CMainFrame second(*m_app);
    EXPECT_FALSE(second.SecondToolBar()->isVisibleTo(&second));
    EXPECT_TRUE(second.MainToolBar()->isVisibleTo(&second));
}

TEST_F(MainFrameTest, DisplaySettingsToggleAndExcludeEachOther)
{
    Frame()->OnCommand(FrameCommand::TagLabelsMode1);
    EXPECT_EQ(m_app->m_nTagLabelMode, 1);
    EXPECT_TRUE(Checked(FrameCommand::TagLabelsMode1));
    // The object kinds and the tag label modes share one place in the display, so turning on
    // either side has to reset the other side's setting and its check mark.
    Frame()->OnCommand(FrameCommand::ShowObjectKinds);
    EXPECT_TRUE(m_app->m_bShowObjectKinds);
    EXPECT_EQ(m_app->m_nTagLabelMode, 0) << "object kinds turn the tag labels off";
    EXPECT_FALSE(Checked(FrameCommand::TagLabelsMode1));
    Frame()->OnCommand(FrameCommand::TagLabelsMode2);
    EXPECT_EQ(m_app->m_nTagLabelMode, 2);
    EXPECT_FALSE(m_app->m_bShowObjectKinds) << "a tag label mode turns the object kinds off";
    // The command of the mode already on switches back to 0; the mode has gone 1, 0, 2, 0 by now.
    Frame()->OnCommand(FrameCommand::TagLabelsMode2);
    EXPECT_EQ(m_app->m_nTagLabelMode, 0);
    Frame()->OnCommand(FrameCommand::EditHelpWindows);
    EXPECT_TRUE(m_app->m_bEditHelpWindows);
    EXPECT_TRUE(Checked(FrameCommand::EditHelpWindows));
}

TEST_F(MainFrameTest, TheZoomComboShowsAndSetsTheZoom)
{
    CZoomToolBar* bar = Frame()->ZoomBar();
    CZoomComboBox* combo = bar->ComboBox();
    ASSERT_EQ(combo->count(), 16);
    struct Case {
        double zoom;
        QString shown;
    };
    // 1.1 matches no entry, so the combo has no current index and the case expects an empty text.
    // The rows after it show that the combo finds its entries again from there.
    const Case cases[] = {{1.1, QString()}, {0.2, QStringLiteral("20%")}, {2.5, QStringLiteral("250%")},
                          {1.0, QStringLiteral("100%")}};
    for (const Case& c : cases) {
        m_app->SetZoom(c.zoom);
        bar->ShowZoom();
        EXPECT_EQ(combo->currentIndex() < 0 ? QString() : combo->currentText(), c.shown) << c.zoom;
    }
    // The last case left the zoom at 1.0, so it is moved away first; otherwise the final check
    // would pass without OnSelChange doing anything.
    m_app->SetZoom(0.4);
    combo->setCurrentIndex(combo->findText(QStringLiteral("100%")));
    // Qt sends its activated signal for a choice made by the user, not for an index set by code,
    // so the handler is called directly.
    combo->OnSelChange();
    EXPECT_DOUBLE_EQ(m_app->GetZoom(), 1.0);
}

TEST(ZoomComboBox, ANumberNeedsOneMoreCharacterAfterIt)
{
    struct Case {
        const char* text;
        bool parsed;
        double zoom;
    };
    // The number ends at the first character that is no digit, whatever that is, and is divided by
    // 100: "25x" gives 0.25, and in "120 %" the blank already ends it and gives 1.2. "100" has
    // nothing after its digits and "%" has no digits, so both are refused.
    const Case cases[] = {{"100%", true, 1.0}, {"25x", true, 0.25}, {"100", false, 0},
                          {"%", false, 0},     {"", false, 0},      {"120 %", true, 1.2}};
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a result that was not written cannot pass for
        // a parsed one.
        double zoom = -1;
        EXPECT_EQ(CZoomComboBox::ParseZoomText(QString::fromLatin1(c.text), &zoom), c.parsed) << c.text;
        if (c.parsed) {
            EXPECT_DOUBLE_EQ(zoom, c.zoom) << c.text;
        }
    }
}

TEST_F(MainFrameTest, DockedVerticallyTheZoomComboGivesWayToTheSettingsButton)
{
    CZoomToolBar* bar = Frame()->ZoomBar();
    EXPECT_FALSE(bar->IsVertical());
    EXPECT_FALSE(bar->EditorSettingsButton()->isVisible());
    // Adding a bar that the window already has moves it, and the left area turns it vertical.
    Frame()->addToolBar(Qt::LeftToolBarArea, bar);
    EXPECT_TRUE(bar->IsVertical());
    EXPECT_TRUE(bar->EditorSettingsButton()->isVisible());
    EXPECT_FALSE(bar->ComboBox()->isVisibleTo(bar));
    Frame()->addToolBar(Qt::TopToolBarArea, bar);
    // The events of the move back are let through before the combo is looked at.
    QApplication::processEvents();
    EXPECT_FALSE(bar->IsVertical());
    EXPECT_TRUE(bar->ComboBox()->isVisibleTo(bar));
}

TEST(MaskTreeBar, MasksGoUnderTheRootOfTheirModeSortedWithoutRegardToCase)
{
    MaskList masks;
    masks.push_back(Mask("beta.msk", 0));
    masks.push_back(Mask("Alpha.msk", 0));
    masks.push_back(Mask("gamma.msk", 1));
    masks.push_back(Mask("zeta.msk", 5));
    masks.push_back(Mask("Delta.msk", 2));
    CMaskTreeBar bar;
    // The result counts the masks placed, without the three roots. The names were pushed out of
    // order, so the lists below also show the sorting.
    EXPECT_EQ(bar.FillTree(masks), 5);
    CMaskTreeCtrl* tree = bar.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(ChildTexts(tree->Root(0)), QStringList({"Alpha.msk", "beta.msk"}));
    EXPECT_EQ(ChildTexts(tree->Root(1)), QStringList({"gamma.msk"}));
    // Modes 0 and 1 have a root each; the modes 2 and 5 used here both end up under the third.
    EXPECT_EQ(ChildTexts(tree->Root(2)), QStringList({"Delta.msk", "zeta.msk"}));
    bar.ClearTree();
    // Clearing takes the masks out and leaves the roots standing.
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->Root(0)->childCount() + tree->Root(1)->childCount() + tree->Root(2)->childCount(), 0);
}

TEST(MaskTreeBar, ARightClickOnAMaskAsksForThePopupAndOnARootDoesNot)
{
    MaskList masks;
    masks.push_back(Mask("alpha.msk", 0));
    CMaskTreeBar bar;
    bar.resize(200, 300);
    bar.FillTree(masks);
    // The clicks are aimed by the items' rectangles, and an item under a collapsed root has an
    // empty one, so the bar is shown and the tree expanded first.
    bar.show();
    CMaskTreeCtrl* tree = bar.Tree();
    tree->expandAll();
    QSignalSpy popups(tree, &CMaskTreeCtrl::PopupRequested);
    QSignalSpy opens(tree, &CMaskTreeCtrl::OpenMaskRequested);

    const QRect rootRect = tree->visualItemRect(tree->Root(0));
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, rootRect.center());
    EXPECT_EQ(popups.count(), 0);
    // The click on the root has not selected a mask either, so a command for the selected mask
    // would find none.
    EXPECT_EQ(bar.SelectedMask(), nullptr);

    QTreeWidgetItem* maskItem = tree->Root(0)->child(0);
    const QRect maskRect = tree->visualItemRect(maskItem);
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, maskRect.center());
    ASSERT_EQ(popups.count(), 1);
    // The pointer is compared, not the name: the bar hands out the mask of the list itself.
    EXPECT_EQ(bar.SelectedMask(), masks[0].get());
    // The popup is asked for 3 pixels right of the item, at its middle height, in screen
    // coordinates. For an item whose right edge is 120 and middle is 30, that is (123, 30) in the
    // viewport.
    const QPoint expected = tree->viewport()->mapToGlobal(QPoint(maskRect.right() + 3, maskRect.center().y()));
    EXPECT_EQ(popups[0][0].toPoint(), expected);

    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, maskRect.center());
    ASSERT_EQ(opens.count(), 1);
    // The request to open carries the file name as bytes, not a pointer to the mask.
    EXPECT_EQ(opens[0][0].toByteArray(), QByteArray("alpha.msk"));
}

TEST_F(MainFrameTest, TreeCommandsWaitForTheMaskEditorEvenWithAMaskSelected)
{
    NewProject();
    // The mask goes straight into the project's data, past the frame, so the tree has to be
    // refreshed before it has an item for it.
    m_app->GetProjectData().m_masks.push_back(Mask("alpha.msk", 0));
    Frame()->RefreshMaskTree();
    CMaskTreeCtrl* tree = Frame()->MaskTreeBar()->Tree();
    tree->MaskEntryOf(tree->Root(0)->child(0));
    Frame()->UpdateCommands();
    for (int id : MaskTreePopupEntries()) {
        // The popup's entries hold 0 where no command stands.
        if (id != 0) {
            EXPECT_FALSE(Enabled(id)) << id;
        }
    }
    Frame()->ClearMaskTree();
    EXPECT_EQ(Frame()->MaskTreeBar()->SelectedMask(), nullptr);
}

TEST_F(MainFrameTest, TheOverviewBarKeepsItsWidthAlwaysAndItsHeightOnlyFloating)
{
    platform::Profile profile = m_app->Settings().UserProfile();
    profile.WriteProfileInt("Project_OverView", "MRUWidth", 150);
    profile.WriteProfileInt("Project_OverView", "MRUHeight", 260);
    QMainWindow window;
    auto* hosted = new QWidget();
    hosted->resize(120, 90);
    auto* bar = new COverviewBar(profile, QStringLiteral("Overview"), &window);
    bar->Create(hosted);
    // The stored 150 x 260 wins over the hosted widget's own 120 x 90.
    EXPECT_EQ(bar->FloatingSize(), QSize(150, 260));
    window.addDockWidget(Qt::LeftDockWidgetArea, bar);
    window.show();

    // The 1 serves as a marker: it differs from the stored 260 and from the widget's real height,
    // so a docked save that wrote the height would be noticed.
    profile.WriteProfileInt("Project_OverView", "MRUHeight", 1);
    bar->SaveProfileSize();
    EXPECT_EQ(profile.GetProfileInt("Project_OverView", "MRUWidth", -1), hosted->width());
    EXPECT_EQ(profile.GetProfileInt("Project_OverView", "MRUHeight", -1), 1) << "docked: the height is not kept";

    // Floating, the bar has a height of its own, so now the marker must be replaced.
    bar->setFloating(true);
    bar->SaveProfileSize();
    EXPECT_EQ(profile.GetProfileInt("Project_OverView", "MRUWidth", -1), hosted->width());
    EXPECT_EQ(profile.GetProfileInt("Project_OverView", "MRUHeight", -1), hosted->height());
}

TEST_F(MainFrameTest, AnOverviewWithoutStoredSizeTakesTheSizeOfItsDialog)
{
    QWidget* hosted = new QWidget();
    hosted->resize(180, 240);
    COverviewBar bar(m_app->Settings().UserProfile(), QStringLiteral("Overview"));
    bar.Create(hosted);
    // With no stored size to read, the hosted widget's size at the time of Create is taken.
    EXPECT_EQ(bar.FloatingSize(), QSize(180, 240));
}

TEST_F(MainFrameTest, ClosingAModifiedProjectAsksAndCancelKeepsTheWindow)
{
    NewProject();
    // The closing question depends on this, since a project without changes would give no reason
    // to ask.
    ASSERT_TRUE(m_app->IsProjectModified());
    Frame()->show();
    m_sink.Answer(platform::MessageResult::Cancel);
    // QWidget::close returns false when the window refuses the close event, which is how Cancel
    // shows here.
    EXPECT_FALSE(Frame()->close());
    EXPECT_TRUE(m_app->IsProjectOpen());
    ASSERT_FALSE(m_sink.Messages().empty());
    // The style also holds bits for the icon, so the mask cuts out the buttons before comparing.
    EXPECT_EQ(m_sink.Messages().back().style & platform::MessageStyle::ButtonMask, platform::MessageStyle::YesNoCancel);

    m_sink.Answer(platform::MessageResult::No);
    EXPECT_TRUE(Frame()->close());
    EXPECT_FALSE(m_app->IsProjectOpen()) << "the project is closed without saving";
    EXPECT_FALSE(fs::exists(m_dir.Path() / "Press" / "Press.prj"));
    // Closing the frame stores the layout of the bars as well, though the project itself was not
    // saved.
    EXPECT_FALSE(m_app->Settings().UserProfile().GetProfileString("Settings\\ToolBars2", "State").empty());
}

TEST_F(MainFrameTest, StartingTheInspectorClosesTheRunningOneAndStartsANewOneAtOnce)
{
    // The script stands in for the inspector and writes down its first argument. It writes to
    // another name and renames the file when it is complete, so the wait below cannot read a
    // half-written one.
    const fs::path program = m_dir.Write("bin/runtime/tkv", "#!/bin/sh\nprintf '%s' \"$1\" > started.part\nmv started.part started\n");
    fs::permissions(program, fs::perms::owner_all, fs::perm_options::replace);
    NewProject();
    const fs::path working = m_dir.Path() / "Press" / "Press" / "runtime";
    // The script uses relative names, so finding its file in this directory also proves which
    // working directory the program was given.
    fs::create_directories(working);
    const std::string projectPath = (m_dir.Path() / "Press" / "Press.prj").string();
    bool oldClosed = false;
    platform::InstanceServer oldInspector;
    // The assignment records the request and gives true as the handler's answer in one go.
    oldInspector.SetCloseHandler([&] { return oldClosed = true; });
    // An instance is found by a name made from the project's path, so the running inspector has to
    // listen under the name of this very project.
    ASSERT_TRUE(oldInspector.Listen(platform::InstanceClassOfPath(projectPath)));

    m_sink.Answer(platform::MessageResult::No);
    Frame()->OnCommand(FrameCommand::StartInspector);
    ASSERT_EQ(m_sink.Messages().size(), 1u) << "only the save question";
    QDeadlineTimer deadline(10000);
    // The old inspector's server lives in this thread and gets the request through the event loop,
    // so the events must be processed while waiting. The loop ends when both things have happened
    // or after ten seconds, and the checks below tell which.
    while ((!oldClosed || !fs::exists(working / "started")) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(oldClosed);
    ASSERT_TRUE(fs::exists(working / "started"));
    EXPECT_EQ(test::ReadFile(working / "started"), projectPath);
}

TEST_F(MainFrameTest, AnInspectorThatCannotStartIsReportedWithWhatStoodInTheWay)
{
    NewProject();
    m_sink.Answer(platform::MessageResult::Cancel);
    Frame()->OnCommand(FrameCommand::StartInspector);
    ASSERT_EQ(m_sink.Messages().size(), 1u) << "Cancel on the save question ends the command";

    // Empties the list, so the second attempt is counted from its own first message.
    m_sink.Clear();
    m_sink.Answer(platform::MessageResult::No);
    Frame()->OnCommand(FrameCommand::StartInspector);
    // No program file was written in this test, so after the save question the start itself fails,
    // and that is the second message.
    ASSERT_EQ(m_sink.Messages().size(), 2u);
    EXPECT_EQ(m_sink.Messages()[1].text, "Error: the program file was not found");
    EXPECT_EQ(m_sink.Messages()[1].style & platform::MessageStyle::IconMask, platform::MessageStyle::IconError);
}

TEST(AboutDlg, ShowsItsLinesInColumnsAndTheStaticText)
{
    CAboutDlg dialog({"Program\t3.12.4", "Project file\t1.67"});
    EXPECT_EQ(dialog.ShownLines(), (std::vector<std::string>{"Program\t3.12.4", "Project file\t1.67"}));
    // The static text is found by its object name; the tab in each line given above separates its
    // columns.
    QLabel* text = dialog.findChild<QLabel*>(QStringLiteral("1920"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font().family(), QStringLiteral("Arial"));
}

TEST_F(MainFrameTest, TheToolsSheetIsMadeOnceRaisedAfterwardsAndForgottenWhenItGoes)
{
    // The pages belong to the sheet's class and not to one frame, so they outlive a test. This
    // check needs a clean start, and the last line of the test clears them for the tests that
    // follow.
    EXPECT_FALSE(CMdlessSheet::HasPages());
    NewProject();
    EXPECT_FALSE(Enabled(FrameCommand::ProjectTools)) << "no page is installed";
    CMdlessSheet::RegisterPage({[](CMdlessSheet&) { return new QWidget(); }, TextId(45192)});
    // Registering a page goes to the class and not to the frame, so the frame has to update before
    // the command is enabled.
    Frame()->UpdateCommands();
    EXPECT_TRUE(Enabled(FrameCommand::ProjectTools));

    Frame()->OnCommand(FrameCommand::ProjectTools);
    // A QPointer turns null when its widget is deleted, so the end of the test can ask about the
    // sheet without touching freed memory.
    QPointer<QWidget> sheet = Frame()->ToolsSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    Frame()->OnCommand(FrameCommand::ProjectTools);
    EXPECT_EQ(Frame()->ToolsSheet(), sheet.data()) << "never two of a kind";

    sheet->close();
    // The frame lets go of the sheet as soon as it closes; the next command can then make a new
    // one.
    EXPECT_EQ(Frame()->ToolsSheet(), nullptr);
    Frame()->OnCommand(FrameCommand::ProjectTools);
    sheet = Frame()->ToolsSheet();
    ASSERT_TRUE(sheet);
    m_sink.Answer(platform::MessageResult::No);
    Frame()->OnCommand(FrameCommand::ProjectClose);
    EXPECT_EQ(Frame()->ToolsSheet(), nullptr) << "closing the project ends the sheet";
    // The frame has forgotten the sheet, but its deletion may still wait in the event queue.
    // Sending the deferred deletes carries it out now, and the QPointer shows that it happened.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet);
    CMdlessSheet::ClearRegisteredPages();
}

TEST_F(MainFrameTest, TheAboutBoxListsTheVersionLinesOfTheApplication)
{
    bool seen = false;
    // Runs inside the dialog's event loop, as OnCommand does not return before the box is closed.
    // Accepting it there is what ends the command.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* about = qobject_cast<CAboutDlg*>(widget);
            if (!about || !about->isVisible())
                continue;
            seen = true;
            EXPECT_EQ(about->ShownLines(), GetAboutLines(m_app->Funcs(), m_app->PlcSetup(), m_app->GetCurrentPanel(nullptr)));
            EXPECT_EQ(about->ShownLines().size(), 8u);
            about->accept();
        }
    });
    Frame()->OnCommand(FrameCommand::About);
    // The checks on the lines stand inside the timer's function, so without this one the test
    // would pass if the box was not found.
    EXPECT_TRUE(seen);
}

TEST_F(MainFrameTest, ANewProjectSavedAndClosedReopensFromTheRecentList)
{
    NewProject();
    Frame()->OnCommand(FrameCommand::ProjectSave);
    ASSERT_TRUE(fs::exists(m_dir.Path() / "Press" / "Press.prj")) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_EQ(Frame()->GetTitle(), "Vantrel - Panel Design Tool - Press.prj");
    // The project has just been saved, so no answer is queued for a question here.
    Frame()->OnCommand(FrameCommand::ProjectClose);
    ASSERT_FALSE(m_app->IsProjectOpen());
    EXPECT_EQ(Frame()->GetTitle(), "Vantrel - Panel Design Tool");

    ASSERT_TRUE(Frame()->Action(FrameCommand::RecentFirst)->isEnabled());
    // Triggers the action as a click in the menu would, so the path from the list entry to the
    // opened project is covered too.
    Frame()->Action(FrameCommand::RecentFirst)->trigger();
    EXPECT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_EQ(Frame()->GetTitle(), "Vantrel - Panel Design Tool - Press.prj");
    EXPECT_TRUE(Enabled(FrameCommand::ProjectClose));
}

namespace {

// Images are compared by their pixels, and one fixed size and format keeps two icons from
// differing by anything but their drawing.
QImage IconImage(const QAction* action)
{
    return action->icon().pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The ids that are one command shown in two places, the menu's and the button's.
bool SameCommand(int first, int second)
{
    const std::pair<int, int> twins[] = {{FrameCommand::Find, FrameCommand::FindButton},
                                         {FrameCommand::EditorSettings, FrameCommand::EditorSettingsButton}};
    // Both orders are tried, because the caller passes the ids in the order of the table, where
    // either of the two may come first.
    for (const auto& [menu, button] : twins)
        if ((first == menu && second == button) || (first == button && second == menu))
            return true;
    return false;
}

// The action of a command of the table; the recent projects' command is its stand-in.
const QAction* CommandAction(const CMainFrame& frame, int id)
{
    return id == FrameCommand::RecentFirst ? frame.RecentStandIn() : frame.Action(id);
}

}  // namespace

TEST_F(MainFrameTest, EveryCommandHasAnIconOfItsOwn)
{
    const std::vector<FrameCommandInfo>& commands = FrameCommandTable();
    std::vector<QImage> images;
    for (const FrameCommandInfo& command : commands) {
        const QAction* action = CommandAction(*Frame(), command.id);
        // A null icon would give an empty image, so the test stops here before comparing.
        ASSERT_FALSE(action->icon().isNull()) << command.id;
        images.push_back(IconImage(action));
        EXPECT_EQ(images.back().size(), QSize(24, 24)) << command.id;
    }
    // Compares each pair once. The images must be equal exactly when the ids are twins, so it
    // fails for two commands that share an icon by mistake and also for twins whose icons differ.
    for (size_t i = 0; i < commands.size(); ++i)
        for (size_t j = i + 1; j < commands.size(); ++j)
            EXPECT_EQ(images[i] == images[j], SameCommand(commands[i].id, commands[j].id))
                << commands[i].id << " and " << commands[j].id;
}

TEST_F(MainFrameTest, ToolTipsNameTheCommandAndItsShortcut)
{
    int withShortcut = 0;
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        const QAction* action = CommandAction(*Frame(), command.id);
        // The tool tip leaves out the mnemonic mark and the dots at the end, so a text such as
        // "&Open..." is expected as "Open".
        QString name = action->text().remove(QLatin1Char('&'));
        while (name.endsWith(QLatin1Char('.')))
            name.chop(1);
        EXPECT_TRUE(action->toolTip().startsWith(name)) << command.id << " " << action->toolTip().toStdString();
        const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
        if (shortcut.isEmpty()) {
            EXPECT_EQ(action->toolTip(), name) << command.id;
            continue;
        }
        ++withShortcut;
        EXPECT_EQ(action->toolTip(), name + QStringLiteral(" (") + shortcut + QLatin1Char(')')) << command.id;
    }
    // The loop accepts commands without a shortcut, so this keeps it from passing when the
    // shortcuts are gone altogether.
    EXPECT_GE(withShortcut, 3);
    EXPECT_EQ(Frame()->Action(FrameCommand::ProjectSave)->toolTip(),
              QStringLiteral("Save project (") +
                  QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText) + QLatin1Char(')'));
}

TEST_F(MainFrameTest, AShortcutGivenLaterShowsInTheToolTip)
{
    QAction* action = Frame()->Action(FrameCommand::Compile);
    // The tool tip has to follow a change of the action made after the frame was built, with no
    // call to the frame in between.
    action->setShortcut(QKeySequence(Qt::Key_F7));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Compile (") +
                                     QKeySequence(Qt::Key_F7).toString(QKeySequence::NativeText) + QLatin1Char(')'));
    // An empty sequence takes the shortcut away, and the brackets must go with it.
    action->setShortcut(QKeySequence());
    EXPECT_EQ(action->toolTip(), QStringLiteral("Compile"));
}

namespace {

// One modified open mask whose save works or fails as told.
class OneModifiedMask : public MaskDocuments, public MaskDocument {
public:
    explicit OneModifiedMask(bool saveWorks) : m_saveWorks(saveWorks) {}
    // The object is the list and its one document at the same time, so it returns itself.
    std::vector<MaskDocument*> OpenDocuments() override { return {this}; }
    // Shares its counter with Close, so a single check for 0 shows that the mask was closed in
    // neither way.
    void CloseAll() override { ++closeAlls; }
    std::string GetMaskFileName() const override { return "image/m1.msk"; }
    // Stays true even after a save that worked, so the mask counts as modified throughout a test.
    bool IsModified() const override { return true; }
    bool IsConverted() const override { return false; }
    int GetMaskMode() const override { return 0; }
    bool Save() override { return m_saveWorks; }
    bool SaveToPath(const std::string&) override { return m_saveWorks; }
    void Close() override { ++closeAlls; }
    int closeAlls = 0;

private:
    bool m_saveWorks;
};

enum class FrameCaller { Exit, StartInspector };

struct FrameFailedSaveCase {
    const char* name;
    FrameCaller caller;
    bool projectSaveFails;  // else the mask's save fails
    // Queued in this order, so they have to follow the order in which the questions come up.
    std::vector<int> answers;
    std::vector<unsigned> shown;  // the numbers of the messages shown, in order
};

// GoogleTest looks for this function by the argument's type and then prints a case by its name
// instead of its bytes.
void PrintTo(const FrameFailedSaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameFailedSaveTest : public MainFrameTest, public ::testing::WithParamInterface<FrameFailedSaveCase> {};

}  // namespace

TEST_P(FrameFailedSaveTest, AFailedSaveKeepsTheWindowTheProjectAndTheInspectorWhereTheyWere)
{
    const FrameFailedSaveCase& c = GetParam();
    NewProject();
    // One flag steers both saves: when the project's save is to fail, the mask's works, and the
    // other way round. So each case has a single cause.
    OneModifiedMask mask(c.projectSaveFails);
    m_app->InstallMaskDocuments(&mask);
    const fs::path projectFile = m_dir.Path() / "Press" / "Press.prj";
    // A directory of the same name stands where the project file would be written, which makes the
    // save fail.
    if (c.projectSaveFails)
        fs::create_directories(projectFile);
    Frame()->show();
    // Drops what creating the project may have shown, so the list starts with the first question
    // of the command under test.
    m_sink.Clear();
    for (int answer : c.answers)
        m_sink.Answer(answer);

    if (c.caller == FrameCaller::Exit)
        EXPECT_FALSE(Frame()->close()) << "the window stays";
    else
        Frame()->OnCommand(FrameCommand::StartInspector);

    // The cases give message numbers, and each is turned into its text with the name it is shown
    // with: 120 the full project path, 444 the mask's file and the others the project's file name.
    std::vector<std::string> expected;
    for (unsigned number : c.shown)
        expected.push_back(number == 120 ? FormatResString(120, {projectFile.string()})
                                         : number == 444 ? FormatResString(444, {"image/m1.msk"})
                                                         : FormatResString(number, {"Press.prj"}));
    EXPECT_EQ(m_sink.Texts(), expected) << "the save's message once, and no start error";
    EXPECT_TRUE(m_app->IsProjectOpen());
    EXPECT_TRUE(m_app->IsProjectModified());
    // The star at the end of the title marks the project as still modified.
    EXPECT_EQ(Frame()->GetTitle(), "Vantrel - Panel Design Tool - Press.prj*");
    EXPECT_EQ(mask.closeAlls, 0);
    // The mask is a local object and the application was given its address, so it is withdrawn
    // before the test returns.
    m_app->InstallMaskDocuments(nullptr);
}

// 33028 asks about the project, 120 reports its failed save and 444 asks about the mask. In
// InspectorProjectSaveFails, Yes to 33028 leads to 120, yet 444 still comes and its Yes saves the
// mask; the failed project save then stops the start. Closing the window stops at 120 without
// asking about the mask. In the mask cases No passes over the project, and Yes to 444 meets the
// failing save, which adds no message of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameFailedSaveTest,
    ::testing::Values(
        FrameFailedSaveCase{"ExitProjectSaveFails", FrameCaller::Exit, true,
                            {platform::MessageResult::Yes}, {33028, 120}},
        FrameFailedSaveCase{"ExitMaskSaveFails", FrameCaller::Exit, false,
                            {platform::MessageResult::No, platform::QuestionAnswer::Yes}, {33028, 444}},
        FrameFailedSaveCase{"InspectorProjectSaveFails", FrameCaller::StartInspector, true,
                            {platform::MessageResult::Yes, platform::QuestionAnswer::Yes}, {33028, 120, 444}},
        FrameFailedSaveCase{"InspectorMaskSaveFails", FrameCaller::StartInspector, false,
                            {platform::MessageResult::No, platform::QuestionAnswer::Yes}, {33028, 444}}),
    test::CaseName);
