/*
 * Runs the main frame's settings commands from start to finish, with substitute pages that record
 * what they are given and press a button once the sheet is running. The fixture opens a project
 * listing two masks, of which b.msk is open in a window and a.msk exists just as a file. That
 * difference drives the expectations: a change to an open mask stays in its document, while a
 * change to a closed one is written to its file after a question. Messages are collected in a
 * sink, which also supplies the answers.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

#include "designer/editor/ShowingMaskWindows.h"
#include "designer/app/ui/InfoSheet.h"
#include "designer/app/ui/MaskTreeBar.h"
#include "designer/app/ui/MaskTreeCtrl.h"
#include "designer/app/ui/SettingsPages.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/MaskWindows.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"

// The main frame's sheets of the settings subsystem's pages, with pages of this test in
// their place: disabled while no pages are installed, and then the all-mask settings and
// the mask information run through the frame's commands on the program's mask documents.

namespace {

using Place = CMyPropSheet::Place;
namespace QuestionAnswer = platform::QuestionAnswer;

// Pages that change the screen saver time of one mask and end the sheet with a button.
class TestPages : public SettingsPages {
public:
    bool HasAllMaskPages() const override { return true; }
    // Plays the user's part: it notes the preselected mask, the caption and the record names, then
    // edits the record whose name equals `changed`. The edit touches the record alone; whether it
    // reaches a mask depends on the button pressed later.
    void AddAllMaskPages(CMyPropSheet& sheet, AllMaskSettingsCommand::Records& records,
                         const std::string& preselected) override
    {
        this->preselected = preselected;
        caption = sheet.windowTitle().toStdString();
        for (auto& record : records) {
            names.push_back(record->m_maskName);
            if (record->m_maskName == changed) {
                record->m_saverOn = 1;
                record->m_saverTime = 30;
                record->m_changed = 1;
            }
        }
        // This merely queues the button press, as the sheet is still being filled and does not run
        // yet.
        EndSheet(sheet, pressed);
    }
    bool HasMaskInfoPage() const override { return true; }
    void AddMaskInfoPage(CInfoSheet& sheet, MaskDocument& document) override
    {
        caption = sheet.windowTitle().toStdString();
        names.push_back(document.GetMaskFileName());
        // The information sheet's Close button stands in the Apply place.
        EndSheet(sheet, Place::Apply);
    }
    // Button visibility is read inside the timer callback, because a button counts as visible only
    // once its sheet is shown. The sheet is also the timer's context object, so the callback is
    // dropped if the sheet is destroyed first.
    void EndSheet(CMyPropSheet& sheet, Place button)
    {
        CMyPropSheet* running = &sheet;
        QTimer::singleShot(0, running, [this, running, button] {
            helpShown = helpShown || running->GetButton(Place::Help)->isVisible();
            helpContext = running->HelpContext();
            applyShown = running->GetButton(Place::Apply)->isVisible();
            running->PressButton(button);
        });
    }

    // The default names the closed mask; a test that wants to alter the open one sets "b.msk"
    // before running the command.
    std::string changed = "a.msk";
    Place pressed = Place::Ok;
    // Starts with a text that is no mask name, so a preselection that was never passed can be told
    // from an empty one.
    std::string preselected = "none";
    std::string caption;
    std::vector<std::string> names;
    bool helpShown = false;
    // The help topic the sheet's Help and F1 open.
    unsigned helpContext = 0;
    // Starts as true, so expecting false also proves that the sheet really ran.
    bool applyShown = true;
};

class SettingsSheetsInFrame : public frametest::StartedFrameTest {
protected:
    SettingsSheetsInFrame() : StartedFrameTest(false) {}
    // The document manager and its windows are installed before the project and its masks are
    // opened. Both masks are saved and listed, but b.msk alone is opened, which gives the tests
    // one open and one closed mask. The sink is cleared last, so that tests see just the messages
    // of their own commands.
    void SetUp() override
    {
        StartedFrameTest::SetUp();
        m_app->InstallMaskDocuments(&m_manager);
        m_manager.InstallWindows(&m_windows);
        m_dialogs.newProject = PressProject();
        m_app->OnProjectNew();
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
        for (const char* name : {"a.msk", "b.msk"}) {
            CVantrelDoc mask;
            std::string error;
            ASSERT_TRUE(mask.SaveMaskFile(PressDir() + name, &error)) << error;
            ASSERT_EQ(m_app->GetProjectData().AddMask(name), 1);
        }
        ASSERT_EQ(m_app->OpenMaskByName(PressDir() + "b.msk", false), 0);
        m_sink.Clear();
    }
    // Undoes the set-up before the members are destroyed: the pages go first, and the documents
    // are closed while their windows are still installed.
    void TearDown() override
    {
        InstallSettingsPages(nullptr);
        m_manager.CloseAll();
        m_manager.InstallWindows(nullptr);
        m_app->InstallMaskDocuments(nullptr);
        StartedFrameTest::TearDown();
    }
    std::string PressDir() const { return (m_dir.Path() / "Press").string() + "/"; }
    bool Enabled(int id)
    {
        // The action's state is refreshed first, since it may date from before the test's last
        // change.
        Frame()->UpdateCommands();
        return Frame()->Action(id)->isEnabled();
    }
    // Selects the first mask of the project overview's first group, which must be the named one.
    void SelectFirstTreeMask(const char* name)
    {
        Frame()->RefreshMaskTree();
        CMaskTreeCtrl* tree = Frame()->MaskTreeBar()->Tree();
        QTreeWidgetItem* item = tree->Root(0)->child(0);
        // A failed assertion leaves this helper but not the calling test, which is why callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->text(0), QString::fromLatin1(name));
        tree->MaskEntryOf(item);
    }
    // Loads the file into a fresh document, so it reports what was saved and not what an open
    // window holds.
    int SaverTimeOfFile(const std::string& name)
    {
        CVantrelDoc mask;
        EXPECT_EQ(mask.LoadMaskFile(PressDir() + name), CVantrelDoc::LoadResult::Ok);
        return mask.m_nSaverTime;
    }

    CMaskDocumentManager m_manager;
    test::ShowingMaskWindows m_windows;
    TestPages m_pages;
};

TEST_F(SettingsSheetsInFrame, TheSheetsAreDisabledUntilTheirPagesAreInstalled)
{
    for (int id : {FrameCommand::AllMaskSettings, FrameCommand::TreeAllMaskSettings, FrameCommand::MaskInfo})
        EXPECT_FALSE(Enabled(id)) << id;
    // Calls the command directly, past the disabled action: it must do nothing and report nothing.
    Frame()->OnCommand(FrameCommand::AllMaskSettings);
    EXPECT_TRUE(m_sink.Texts().empty());
    InstallSettingsPages(&m_pages);
    EXPECT_TRUE(Enabled(FrameCommand::AllMaskSettings));
    EXPECT_TRUE(Enabled(FrameCommand::MaskInfo));
    // The pages remain installed here, so closing the project is what disables the command again.
    m_app->SaveCloseProject(true, false, false);
    EXPECT_FALSE(Enabled(FrameCommand::AllMaskSettings));
}

TEST_F(SettingsSheetsInFrame, OkWritesTheChangedRecordIntoTheClosedMaskAfterTheQuestion)
{
    InstallSettingsPages(&m_pages);
    // The answer is queued beforehand, because the command runs both the sheet and the question
    // before it returns.
    m_sink.Answer(QuestionAnswer::Yes);
    Frame()->OnCommand(FrameCommand::AllMaskSettings);
    EXPECT_EQ(m_pages.caption, LoadResString(33139));
    // The command from the frame preselects the mask open in the window, although a.msk comes
    // first in the list.
    EXPECT_EQ(m_pages.preselected, "b.msk");
    EXPECT_EQ(m_pages.names, (std::vector<std::string>{"a.msk", "b.msk"}));
    EXPECT_TRUE(m_pages.helpShown);
    EXPECT_FALSE(m_pages.applyShown);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(928, {"a.msk"})});
    EXPECT_EQ(SaverTimeOfFile("a.msk"), 30);
    // Writing to a.msk must not leave it open: b.msk is still the one open document.
    EXPECT_EQ(m_manager.OpenDocuments().size(), 1u);
}

TEST_F(SettingsSheetsInFrame, CancelLeavesTheMasksAsTheyWere)
{
    InstallSettingsPages(&m_pages);
    m_pages.pressed = Place::Cancel;
    // With the open mask as target, a change that leaked past Cancel would show up in the window's
    // document as 30 instead of 0.
    m_pages.changed = "b.msk";
    Frame()->OnCommand(FrameCommand::AllMaskSettings);
    EXPECT_EQ(m_pages.names.size(), 2u);
    ASSERT_NE(m_windows.active, nullptr);
    EXPECT_EQ(m_windows.active->m_nSaverTime, 0);
    EXPECT_FALSE(m_windows.active->IsModified());
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(SettingsSheetsInFrame, TheTreesMaskIsOpenedInAWindowAndPreselected)
{
    InstallSettingsPages(&m_pages);
    ASSERT_NO_FATAL_FAILURE(SelectFirstTreeMask("a.msk"));
    ASSERT_TRUE(Enabled(FrameCommand::TreeAllMaskSettings));
    Frame()->OnCommand(FrameCommand::TreeAllMaskSettings);
    EXPECT_EQ(m_pages.preselected, "a.msk");
    // Open now, the mask takes its change without a question; its user saves it.
    ASSERT_NE(m_windows.active, nullptr);
    EXPECT_EQ(m_windows.active->GetMaskFileName(), "a.msk");
    EXPECT_EQ(m_windows.active->m_nSaverTime, 30);
    EXPECT_TRUE(m_windows.active->IsModified());
    // The window's document holds 30 while the file still holds 0, as nothing has been saved yet.
    EXPECT_EQ(SaverTimeOfFile("a.msk"), 0);
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_EQ(m_manager.OpenDocuments().size(), 2u);
}

TEST_F(SettingsSheetsInFrame, TheMaskInformationOfAListedMaskIsCaptionedWithItsName)
{
    InstallSettingsPages(&m_pages);
    // Without a tree selection, the command applies to the open mask, b.msk.
    Frame()->OnCommand(FrameCommand::MaskInfo);
    EXPECT_EQ(m_pages.caption, LoadResString(214) + ": b.msk");
    EXPECT_EQ(m_pages.names, std::vector<std::string>{"b.msk"});
    EXPECT_TRUE(m_pages.helpShown);
    EXPECT_EQ(m_pages.helpContext, 0x20000u + 1546) << "the help of the mask information page";
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(SettingsSheetsInFrame, TheTreesClosedMaskIsOpenedInAWindowAndItsInformationShown)
{
    InstallSettingsPages(&m_pages);
    ASSERT_NO_FATAL_FAILURE(SelectFirstTreeMask("a.msk"));
    ASSERT_TRUE(Enabled(FrameCommand::TreeMaskInfo));
    Frame()->OnCommand(FrameCommand::TreeMaskInfo);
    EXPECT_EQ(m_pages.caption, LoadResString(214) + ": a.msk");
    EXPECT_EQ(m_pages.names, std::vector<std::string>{"a.msk"});
    ASSERT_NE(m_windows.active, nullptr);
    EXPECT_EQ(m_windows.active->GetMaskFileName(), "a.msk");
    // The mask opened for its information stays open next to b.msk.
    EXPECT_EQ(m_manager.OpenDocuments().size(), 2u);
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
}

TEST_F(SettingsSheetsInFrame, AMaskOutsideTheMaskListHasNoInformation)
{
    CVantrelDoc loose;
    std::string error;
    // The mask lies in the project's folder and gets opened, but it is never added to the mask
    // list. The page is therefore never requested, and a message appears instead.
    ASSERT_TRUE(loose.SaveMaskFile(PressDir() + "loose.msk", &error)) << error;
    ASSERT_EQ(m_app->OpenMaskByName(PressDir() + "loose.msk", false), 0);
    m_sink.Clear();
    InstallSettingsPages(&m_pages);
    Frame()->OnCommand(FrameCommand::MaskInfo);
    EXPECT_TRUE(m_pages.names.empty());
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{LoadResString(103)});
}

}  // namespace
