/*
 * Triggers the frame's actions on a project made anew in a test and checks what follows in the
 * project's mask list, the tree, the document manager, the window area and the files on disk.
 * Scripted objects give the user's answers, and a test sets them before it triggers an action
 * because they are asked for while the action runs. The usual path is a new project, a mask file
 * written and listed, a selection in the window or the tree, then the command. Changes made
 * without an action leave the enabled states behind, so the helpers that make them refresh the
 * frame's commands themselves.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/MaskTreeBar.h"
#include "designer/app/ui/MaskTreeCtrl.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/app/ui/TextDefinitionCommand.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/MaskFilePrompt.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/ui/ChildFrame.h"
#include "designer/editor/ui/MaskCommandRouting.h"
#include "designer/editor/ui/MaskViewHooks.h"
#include "designer/editor/ui/MaskViewWidget.h"
#include "designer/editor/ui/MaskWindows.h"
#include "designer/editor/ui/MaskWindowsFrameTest.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ReportPrinter.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"

// The main frame's commands on masks (New mask, Open mask, Save As, the mask tree's popup,
// removing what lies outside) and the title mark and redraws of the mask windows, on the mask
// editor as the program installs it, given through the frame's own actions.

namespace fs = std::filesystem;

namespace {

using namespace FrameCommand;

// Names the new mask and the Save As target as the test says; an empty answer cancels.
class ScriptedMaskPrompt : public MaskFilePrompt {
public:
    // The start folder is recorded before the answer is given, so a test can check what the
    // command proposed even when the answer cancels it.
    std::string ChooseNewMask(const std::string& startDir, const std::string&) override
    {
        newStarts.push_back(startDir);
        return newMask;
    }
    // The suggestion is recorded in the same way; the second argument is ignored in both answers.
    std::string ChooseSaveName(const std::string& suggestion, const std::string&) override
    {
        saveSuggestions.push_back(suggestion);
        return saveName;
    }
    // Stays set between calls, so a second command gets the same name again until the test changes
    // it.
    std::string newMask;
    std::string saveName;
    // One entry is added per call, so the size also tells how often the prompt was asked.
    std::vector<std::string> newStarts;
    std::vector<std::string> saveSuggestions;
};

// Puts the scripted prompt in place for the length of one test. The prompt is handed over as a raw
// pointer to a member, so it has to be taken out again before the fixture object goes.
class MaskFileCommandsInFrameTest : public frametest::MaskWindowsFrameTest {
protected:
    // With true the base connects the frame's mask actions to the mask windows in its SetUp and
    // disconnects them in its TearDown.
    MaskFileCommandsInFrameTest() : MaskWindowsFrameTest(true) {}
    void SetUp() override
    {
        // The base comes first because it starts the frame and puts the document manager into the
        // application.
        MaskWindowsFrameTest::SetUp();
        InstallMaskFilePrompt(&m_prompt);
    }
    void TearDown() override
    {
        // The prompt is withdrawn first, so the closing of the masks in the base's TearDown runs
        // without it.
        InstallMaskFilePrompt(nullptr);
        MaskWindowsFrameTest::TearDown();
    }

    // Leaves an open project with an empty mask list and no recorded messages. A failing assertion
    // returns from this helper alone; the calling test runs on.
    void NewProject()
    {
        m_dialogs.newProject = PressProject();
        Frame()->Action(ProjectNew)->trigger();
        ASSERT_TRUE(m_app->IsProjectOpen());
        // Messages from creating the project are dropped here, so a test that counts texts sees
        // just those of its own commands.
        m_sink.Clear();
    }

    CProjectData& Project() { return m_app->GetProjectData(); }

    // The names under the tree's roots.
    std::vector<std::string> TreeNames() const
    {
        std::vector<std::string> names;
        // Names come root by root and in child order within a root, so comparing the whole vector
        // also checks where an item stands.
        CMaskTreeCtrl* tree = Frame()->MaskTreeBar()->Tree();
        for (int root = 0; root < 3; ++root)
            for (int i = 0; i < tree->Root(root)->childCount(); ++i)
                names.push_back(CMaskTreeCtrl::MaskNameOf(tree->Root(root)->child(i)));
        return names;
    }

    // A 320 x 240 mask file in the project folder, not listed, with 50 x 20 boxes whose
    // left edges stand at the x given.
    void WriteMask(const std::string& name, const std::vector<int>& boxes = {})
    {
        // The document lives just for this call: it is filled, saved and dropped. The project
        // learns of the file when a test calls AddMask.
        CVantrelDoc mask;
        mask.m_nWidth = 320;
        mask.m_nHeight = 240;
        for (int x : boxes) {
            // Heights run downwards as negative numbers, and a box stands lower the further right
            // it is. For x = 10 the rectangle is {10, -20, 60, -40}, for 100 it is {100, -110,
            // 150, -130}; both lie within 320 x 240. For 290 it is {290, -300, 340, -320}, which
            // leaves the mask on the right and below.
            std::unique_ptr<CDrawObj> box = std::make_unique<CDrawRect>(MaskRect{x, -10 - x, x + 50, -30 - x}, 4);
            ASSERT_TRUE(mask.AddObject(box));
        }
        // Filled by the save and streamed into the failure text, so a failed write names its
        // cause.
        std::string error;
        ASSERT_TRUE(mask.SaveMaskFile(PressDir() + name, &error)) << error;
    }

    // The mask written, listed and opened in its window as the user opens it; nullptr
    // when it did not open.
    CVantrelDoc* OpenListedMask(const std::string& name, const std::vector<int>& boxes = {})
    {
        // The file must be on disk before the mask is opened, since the open reads it from there.
        WriteMask(name, boxes);
        EXPECT_EQ(Project().AddMask(name), 1);
        // The two calls report success differently: AddMask with 1, OpenMaskByName with 0.
        EXPECT_EQ(m_app->OpenMaskByName(PressDir() + name, false), 0);
        // Lets posted events for the new window run, so size, title and activation are settled
        // before the test looks.
        QCoreApplication::processEvents();
        // The mask was opened by a direct call and not by an action, so the enabled states are
        // refreshed by hand.
        Frame()->UpdateCommands();
        // Going by the active document, a mask that opened but did not come to the front also
        // counts as not opened.
        CVantrelDoc* document = m_manager.ActiveMaskDoc();
        return document && document->GetMaskFileName() == name ? document : nullptr;
    }

    QString Title(const CVantrelDoc& document) const
    {
        // With no window the title is an empty string, so a comparison fails with a readable
        // message where front() on an empty vector would be undefined.
        const std::vector<CChildFrame*> frames = m_windows->Frames(document);
        return frames.empty() ? QString() : frames.front()->windowTitle();
    }

    // Selects the mask's item in the tree as a right click does.
    void SelectInTree(const std::string& name)
    {
        // Takes the first item of that name, searching the roots in order. Assertions end this
        // helper and not the test that called it.
        CMaskTreeCtrl* tree = Frame()->MaskTreeBar()->Tree();
        for (int root = 0; root < 3; ++root)
            for (int i = 0; i < tree->Root(root)->childCount(); ++i)
                if (CMaskTreeCtrl::MaskNameOf(tree->Root(root)->child(i)) == name) {
                    tree->setCurrentItem(tree->Root(root)->child(i));
                    // An item with the right name is not enough: the tree commands need the mask
                    // entry behind it.
                    ASSERT_NE(tree->MaskEntryOf(tree->Root(root)->child(i)), nullptr);
                    // Which tree commands are enabled depends on the selected item, so the states
                    // are renewed at once.
                    Frame()->UpdateCommands();
                    return;
                }
        FAIL() << name << " is not in the tree";
    }

    // The open document of the listed mask; nullptr while it is not open.
    CVantrelDoc* OpenDocument(const std::string& name)
    {
        // The manager lists documents by their base class. The cast gets at the editor's document,
        // and one that is held without being shown is passed over. The pointer returned is the
        // held document itself, so tests compare it to see whether the same document is still
        // open.
        for (MaskDocument* document : m_manager.OpenDocuments())
            if (document->GetMaskFileName() == name)
                if (auto* held = dynamic_cast<CEditorMaskDocument*>(document); held && held->IsShown())
                    return &held->Document();
        return nullptr;
    }

    // The index is not checked; a test has to know that the document holds that many objects. The
    // pointer ends with the object, so it is asked for anew after each command.
    CDrawObj* Object(CVantrelDoc& document, size_t index) const { return document.Objects()[index].get(); }

    MaskViewWidget* ViewOf(const CVantrelDoc& document) const
    {
        // Without a window there is no view and the result is nullptr; tests make sure of the open
        // document before they use it.
        const std::vector<CChildFrame*> frames = m_windows->Frames(document);
        return frames.empty() ? nullptr : frames.front()->View();
    }

    // Reads the state as it stands and refreshes nothing, so a stale state shows up as a failure.
    bool Enabled(int id) const { return Frame()->Action(id)->isEnabled(); }

    ScriptedMaskPrompt m_prompt;
};

TEST_F(MaskFileCommandsInFrameTest, NewAndOpenMaskAreEnabledExactlyWhileAProjectIsOpen)
{
    // Nothing has been triggered yet, so the first states are computed by hand. After this the
    // test calls no refresh: creating and closing the project must bring the states up to date.
    Frame()->UpdateCommands();
    EXPECT_FALSE(Enabled(MaskNew));
    EXPECT_FALSE(Enabled(MaskOpen));
    NewProject();
    EXPECT_TRUE(Enabled(MaskNew));
    EXPECT_TRUE(Enabled(MaskOpen));
    Frame()->Action(ProjectClose)->trigger();
    ASSERT_FALSE(m_app->IsProjectOpen());
    EXPECT_FALSE(Enabled(MaskNew));
    EXPECT_FALSE(Enabled(MaskOpen));
}

TEST_F(MaskFileCommandsInFrameTest, ANewProjectWhosePanelTypeIsChosenShowsTheModifiedMark)
{
    // Accepting the panel type dialog is itself a change to the project, which is why a project
    // just created already counts as modified.
    m_panelTypeAnswer = [](CPanelTypeDlg& dialog) { dialog.accept(); };
    NewProject();
    EXPECT_EQ(m_panelTypeDialogs, 1);
    EXPECT_TRUE(m_app->IsProjectModified());
    // Only the end of the title is compared. The asterisk follows the project file's name
    // directly.
    EXPECT_TRUE(Frame()->windowTitle().endsWith(QStringLiteral(" - Press.prj*"))) << Frame()->windowTitle().toStdString();
}

TEST_F(MaskFileCommandsInFrameTest, NewMaskWritesTheMaskListsItAndShowsItInAWindow)
{
    NewProject();
    // The name is given without an extension: "start" has to become "start.msk" on disk, in the
    // list and in the tree.
    m_prompt.newMask = PressDir() + "start";
    // The answer must be waiting before the trigger, because the question comes while the command
    // runs.
    m_sink.Answer(platform::MessageResult::Yes);
    Frame()->Action(MaskNew)->trigger();
    QCoreApplication::processEvents();

    ASSERT_EQ(m_prompt.newStarts.size(), 1u);
    EXPECT_EQ(m_prompt.newStarts[0], PressDir()) << "the dialog starts in the project folder";
    EXPECT_TRUE(fs::is_regular_file(PressDir() + "start.msk"));
    ASSERT_EQ(Project().m_masks.size(), 1u);
    EXPECT_EQ(Project().m_masks[0]->m_fileName, "start.msk");
    EXPECT_EQ(Project().m_masks[0]->m_open, 1);
    EXPECT_EQ(TreeNames(), std::vector<std::string>{"start.msk"});
    CVantrelDoc* shown = m_manager.ActiveMaskDoc();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetMaskFileName(), "start.msk");
    // Exactly one window: listing the new mask and showing it must not open it twice.
    EXPECT_EQ(Frame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(m_app->IsProjectModified());
    // A mask is now active: its commands follow.
    EXPECT_TRUE(Enabled(ToolRectangle));
    EXPECT_TRUE(Enabled(MaskSaveAs));
}

TEST_F(MaskFileCommandsInFrameTest, ANewMaskThatIsCancelledMakesNothing)
{
    NewProject();
    // An empty name is the cancel answer. Stated here although the member starts out empty, since
    // the test rests on it.
    m_prompt.newMask.clear();
    Frame()->Action(MaskNew)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Project().m_masks.empty());
    EXPECT_EQ(m_manager.ActiveMaskDoc(), nullptr);
    EXPECT_TRUE(Frame()->MdiArea()->subWindowList().isEmpty());
    // Cancelling is silent: neither a question nor an error may be recorded.
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
}

TEST_F(MaskFileCommandsInFrameTest, OpenMaskOpensEveryChosenMaskInItsWindow)
{
    NewProject();
    WriteMask("a.msk");
    WriteMask("b.msk");
    ASSERT_EQ(Project().AddMask("a.msk"), 1);
    ASSERT_EQ(Project().AddMask("b.msk"), 1);
    // What the file dialog gives back: two full paths, in the order in which the masks are to
    // open.
    m_dialogs.openMasks = {PressDir() + "a.msk", PressDir() + "b.msk"};
    Frame()->Action(MaskOpen)->trigger();
    QCoreApplication::processEvents();

    ASSERT_EQ(m_dialogs.maskDialogStarts.size(), 1u);
    // Compared as paths, so a doubled separator makes no difference where a string comparison
    // would fail.
    EXPECT_EQ(fs::path(m_dialogs.maskDialogStarts[0]), fs::path(PressDir())) << "the project folder";
    EXPECT_EQ(m_manager.CountOpenMaskDocuments(), 2);
    EXPECT_EQ(Frame()->MdiArea()->subWindowList().size(), 2);
    ASSERT_NE(m_manager.ActiveMaskDoc(), nullptr);
    // The mask opened last is the active one.
    EXPECT_EQ(m_manager.ActiveMaskDoc()->GetMaskFileName(), "b.msk");

    // Cancelled, nothing more opens.
    m_dialogs.openMasks.clear();
    Frame()->Action(MaskOpen)->trigger();
    // Still the two from before; the empty answer neither opens nor closes a document.
    EXPECT_EQ(m_manager.CountOpenMaskDocuments(), 2);
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Returning false lets the event go on to the widget, so it is painted as usual while being
    // counted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

TEST_F(MaskFileCommandsInFrameTest, DrawingAnObjectPutsTheMarkIntoTheTitle)
{
    NewProject();
    CVantrelDoc* document = OpenListedMask("m1.msk");
    ASSERT_NE(document, nullptr);
    // The last character is the place of the mark: a blank while the mask is unchanged, an
    // asterisk once it is modified.
    EXPECT_EQ(Title(*document), QStringLiteral("m1.msk "));
    Frame()->Action(ToolRectangle)->trigger();
    // In a scroll area the mouse events go to the viewport, so they are sent there and their
    // points are relative to it.
    QWidget* client = ViewOf(*document)->viewport();
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(20, 20));
    // Built by hand because the move has to carry the held left button; QTest::mouseMove has no
    // argument for it.
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 60), client->mapToGlobal(QPointF(90, 60)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &move);
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(90, 60));
    ASSERT_EQ(document->Objects().size(), 1u);
    EXPECT_EQ(Title(*document), QStringLiteral("m1.msk*"));
}

TEST_F(MaskFileCommandsInFrameTest, DeletingObjectsPutsTheMarkIntoTheTitle)
{
    NewProject();
    // The mask comes from a file that already holds both boxes, so having objects does not by
    // itself set the mark.
    CVantrelDoc* document = OpenListedMask("m1.msk", {10, 100});
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Title(*document), QStringLiteral("m1.msk "));
    Frame()->Action(SelectAll)->trigger();
    Frame()->Action(EditClear)->trigger();
    EXPECT_TRUE(document->Objects().empty());
    EXPECT_EQ(Title(*document), QStringLiteral("m1.msk*"));
}

TEST_F(MaskFileCommandsInFrameTest, MovingObjectsPutsTheMarkIntoTheTitle)
{
    NewProject();
    CVantrelDoc* document = OpenListedMask("m1.msk", {10, 100});
    ASSERT_NE(document, nullptr);
    Frame()->Action(SelectAll)->trigger();
    Frame()->Action(AlignLeft)->trigger();
    // The boxes start at 10 and 100. Aligned to the left the second one moves to 10, which proves
    // a real move behind the mark.
    EXPECT_EQ(Object(*document, 1)->m_rect.left, 10);
    EXPECT_EQ(Title(*document), QStringLiteral("m1.msk*"));
}

TEST_F(MaskFileCommandsInFrameTest, RecolouringAnObjectInItsSheetPutsTheMarkIntoTheTitle)
{
    NewProject();
    CVantrelDoc* document = OpenListedMask("m1.msk", {10});
    ASSERT_NE(document, nullptr);
    // The line and fill page as the user leaves it: another fill colour.
    const MaskViewHooks kept = GetMaskViewHooks();
    // Starts from a copy of the installed hooks, so just the opening of an object is replaced.
    MaskViewHooks hooks = kept;
    // The lambda sets the colour and makes no other call, so neither the mark nor the title is its
    // own doing.
    hooks.openObject = [](CDrawObj& object, CVantrelView&) { object.SetFillColor(12); };
    InstallMaskViewHooks(hooks);
    Frame()->Action(SelectAll)->trigger();
    Frame()->Action(Properties)->trigger();
    // Put back right after the trigger, so later tests find the hooks as they were.
    InstallMaskViewHooks(kept);
    EXPECT_EQ(Object(*document, 0)->m_fill.color, 12u);
    EXPECT_EQ(Title(*document), QStringLiteral("m1.msk*"));
}

TEST_F(MaskFileCommandsInFrameTest, EditingATextListRedrawsTheMaskViewsWithTheirTextsMeasuredAgain)
{
    NewProject();
    CVantrelDoc* document = OpenListedMask("m1.msk", {10});
    ASSERT_NE(document, nullptr);
    // A value planted to be lost: 14 stands for an earlier measurement, and -1 at the end shows
    // that it was thrown away.
    Object(*document, 0)->m_nCachedTextHeight = 14;
    int runs = 0;
    InstallTextDefinition([&runs](QWidget*, int) { ++runs; });
    // The text definition was installed outside any action, so the enabled states are renewed
    // before the command is triggered.
    Frame()->UpdateCommands();
    // Paint events still waiting from the opening are worked off first; otherwise they would be
    // counted as the redraw.
    QCoreApplication::processEvents();
    PaintCounter counter;
    ViewOf(*document)->viewport()->installEventFilter(&counter);
    Frame()->Action(StandardTexts)->trigger();
    // A requested redraw arrives as a later event, so the queue has to run before the count is
    // read.
    QCoreApplication::processEvents();
    ViewOf(*document)->viewport()->removeEventFilter(&counter);
    // The installed function refers to the local counter and must not outlast this test.
    InstallTextDefinition({});
    EXPECT_EQ(runs, 1);
    EXPECT_GT(counter.paints, 0) << "the view is drawn again";
    EXPECT_EQ(Object(*document, 0)->m_nCachedTextHeight, -1);
}

TEST_F(MaskFileCommandsInFrameTest, SaveAsWritesTheNewFileListsItAndRetitlesTheWindow)
{
    NewProject();
    CVantrelDoc* document = OpenListedMask("m1.msk", {10});
    ASSERT_NE(document, nullptr);
    // Emptying the mask makes memory and file differ, 0 objects against 1, so the files read back
    // below show which state was written where.
    Frame()->Action(SelectAll)->trigger();
    Frame()->Action(EditClear)->trigger();
    ASSERT_TRUE(Enabled(MaskSaveAs));
    // Again without the extension, so "copy" must end up as "copy.msk".
    m_prompt.saveName = PressDir() + "copy";
    m_sink.Answer(platform::MessageResult::Yes);
    Frame()->Action(MaskSaveAs)->trigger();

    ASSERT_EQ(m_prompt.saveSuggestions.size(), 1u);
    EXPECT_EQ(m_prompt.saveSuggestions[0], PressDir() + "m1.msk") << "the current file is suggested";
    ASSERT_TRUE(fs::is_regular_file(PressDir() + "copy.msk"));
    CVantrelDoc written;
    // Read back into a separate document, so the check sees what is on disk and not what the
    // window holds.
    ASSERT_EQ(written.LoadMaskFile(PressDir() + "copy.msk"), CVantrelDoc::LoadResult::Ok);
    EXPECT_TRUE(written.Objects().empty()) << "the mask as it is now";
    CVantrelDoc old;
    ASSERT_EQ(old.LoadMaskFile(PressDir() + "m1.msk"), CVantrelDoc::LoadResult::Ok);
    EXPECT_EQ(old.Objects().size(), 1u) << "the old file stays as it was";
    EXPECT_EQ(document->GetPathName(), PressDir() + "copy.msk");
    // The mask now lies in the project folder: asked, listed, open, in the tree; it took the
    // panel's resolution, a change the new file does not hold yet.
    ASSERT_EQ(m_sink.Texts().size(), 1u);
    EXPECT_NE(m_sink.Texts()[0].find("copy.msk"), std::string::npos);
    CMaskData* entry = nullptr;
    ASSERT_TRUE(Project().FindMaskByName("copy.msk", &entry));
    EXPECT_EQ(entry->m_open, 1);
    // The old mask stays listed, but its entry is closed: the one window now belongs to the copy.
    CMaskData* oldEntry = nullptr;
    ASSERT_TRUE(Project().FindMaskByName("m1.msk", &oldEntry));
    EXPECT_EQ(oldEntry->m_open, 0);
    EXPECT_EQ(TreeNames(), (std::vector<std::string>{"copy.msk", "m1.msk"}));
    EXPECT_EQ(document->m_nWidth, 640);
    EXPECT_EQ(document->m_nHeight, 480);
    // The file was written at 320 and the open mask went to 640 x 480 afterwards, hence the
    // asterisk in the title.
    EXPECT_EQ(written.m_nWidth, 320);
    EXPECT_EQ(Title(*document), QStringLiteral("copy.msk*"));
}

TEST_F(MaskFileCommandsInFrameTest, ASaveAsThatIsCancelledChangesNothing)
{
    NewProject();
    CVantrelDoc* document = OpenListedMask("m1.msk", {10});
    ASSERT_NE(document, nullptr);
    m_prompt.saveName.clear();
    Frame()->Action(MaskSaveAs)->trigger();
    EXPECT_EQ(document->GetPathName(), PressDir() + "m1.msk");
    // The mask was not edited before, so a modified state could come from nothing but the
    // cancelled command.
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Project().m_masks.size(), 1u);
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(MaskFileCommandsInFrameTest, RemovingObjectsOutsideTheMaskDropsOnlyThoseThatStickOut)
{
    NewProject();
    // 320 wide: the box at 290 reaches x 340.
    CVantrelDoc* document = OpenListedMask("m1.msk", {10, 290});
    ASSERT_NE(document, nullptr);
    // Planted in the box that stays: the command has to discard the measured heights of the
    // remaining objects too.
    Object(*document, 0)->m_nCachedTextHeight = 14;
    ASSERT_TRUE(Enabled(RemoveOutsideObjects));
    Frame()->Action(RemoveOutsideObjects)->trigger();
    ASSERT_EQ(document->Objects().size(), 1u);
    EXPECT_EQ(Object(*document, 0)->m_rect.left, 10);
    EXPECT_EQ(Object(*document, 0)->m_nCachedTextHeight, -1);
    EXPECT_TRUE(m_sink.Texts().empty()) << "no question";
    // The undo state is read after the removal, so an undo step made by the command would show
    // here.
    EXPECT_FALSE(document->CanUndo()) << "no undo";
    EXPECT_EQ(Title(*document), QStringLiteral("m1.msk*"));
}

TEST_F(MaskFileCommandsInFrameTest, ThePopupOfTheTreeHoldsTheFramesActionsEnabledForASelectedMask)
{
    NewProject();
    WriteMask("m1.msk");
    ASSERT_EQ(Project().AddMask("m1.msk"), 1);
    // Set by hand so that the entry counts as closed whatever AddMask left in it.
    Project().m_masks[0]->m_open = 0;
    SelectInTree("m1.msk");
    // contains() compares pointers, so the popup must hold the frame's very own actions and not
    // copies with the same text.
    const QList<QAction*> popup = Frame()->MaskTreePopup()->actions();
    for (int id : {TreeOpenMask, TreeCloseMask, TreeSaveMask, TreeSaveMaskAs, TreePrintMask})
        EXPECT_TRUE(popup.contains(Frame()->Action(id))) << id;
    // Close is left out of this loop because it needs an open mask; it is checked on its own
    // below.
    for (int id : {TreeOpenMask, TreeSaveMask, TreeSaveMaskAs, TreePrintMask})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(TreeCloseMask)) << "the mask is not open";
}

TEST_F(MaskFileCommandsInFrameTest, TheTreesOpenShowsTheSelectedMaskInAWindow)
{
    NewProject();
    WriteMask("m1.msk", {10});
    ASSERT_EQ(Project().AddMask("m1.msk"), 1);
    Project().m_masks[0]->m_open = 0;
    SelectInTree("m1.msk");
    Frame()->Action(TreeOpenMask)->trigger();
    QCoreApplication::processEvents();
    CVantrelDoc* document = OpenDocument("m1.msk");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Objects().size(), 1u);
    EXPECT_EQ(m_manager.ActiveMaskDoc(), document);
    EXPECT_EQ(Frame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(Project().m_masks[0]->m_open, 1);
    // Opened again, the same window comes to the front.
    Frame()->Action(TreeOpenMask)->trigger();
    // The second trigger must find the open document; a count of 2 would mean that the file was
    // loaded again.
    EXPECT_EQ(m_manager.CountOpenMaskDocuments(), 1);
}

TEST_F(MaskFileCommandsInFrameTest, TheTreesCloseDropsTheChangesWithoutAQuestion)
{
    NewProject();
    CVantrelDoc* document = OpenListedMask("m1.msk", {10});
    ASSERT_NE(document, nullptr);
    Frame()->Action(SelectAll)->trigger();
    Frame()->Action(EditClear)->trigger();
    // The tree's commands go by the tree's selection, not by the active window, so the item is
    // selected even though its mask is in front.
    SelectInTree("m1.msk");
    ASSERT_TRUE(Enabled(TreeCloseMask));
    Frame()->Action(TreeCloseMask)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenDocument("m1.msk"), nullptr);
    EXPECT_TRUE(Frame()->MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(m_sink.Texts().empty()) << "no save question";
    CVantrelDoc file;
    // The file still holds the one box that was deleted in the window, so nothing was written on
    // closing.
    ASSERT_EQ(file.LoadMaskFile(PressDir() + "m1.msk"), CVantrelDoc::LoadResult::Ok);
    EXPECT_EQ(file.Objects().size(), 1u) << "the deletion was dropped";
    EXPECT_EQ(Project().m_masks[0]->m_open, 0);
    // No refresh is called in between: the close itself has to disable its command again.
    EXPECT_FALSE(Enabled(TreeCloseMask));
}

TEST_F(MaskFileCommandsInFrameTest, TheTreesSaveWritesTheOpenMaskToItsFile)
{
    NewProject();
    CVantrelDoc* document = OpenListedMask("m1.msk", {10, 100});
    ASSERT_NE(document, nullptr);
    Frame()->Action(SelectAll)->trigger();
    Frame()->Action(EditClear)->trigger();
    SelectInTree("m1.msk");
    Frame()->Action(TreeSaveMask)->trigger();
    CVantrelDoc file;
    // The saved file is read into a second document; the open one would look empty even if nothing
    // had been written.
    ASSERT_EQ(file.LoadMaskFile(PressDir() + "m1.msk"), CVantrelDoc::LoadResult::Ok);
    EXPECT_TRUE(file.Objects().empty());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Title(*document), QStringLiteral("m1.msk "));
    EXPECT_EQ(OpenDocument("m1.msk"), document) << "it stays open";
}

TEST_F(MaskFileCommandsInFrameTest, TheTreesSaveAsOfAClosedMaskWritesTheCopyAndLeavesNoDocumentOpen)
{
    NewProject();
    WriteMask("m1.msk", {10});
    ASSERT_EQ(Project().AddMask("m1.msk"), 1);
    Project().m_masks[0]->m_open = 0;
    SelectInTree("m1.msk");
    // This name already has its extension, which must not be added a second time.
    m_prompt.saveName = PressDir() + "copy.msk";
    m_sink.Answer(platform::MessageResult::Yes);
    Frame()->Action(TreeSaveMaskAs)->trigger();
    QCoreApplication::processEvents();
    CVantrelDoc copy;
    ASSERT_EQ(copy.LoadMaskFile(PressDir() + "copy.msk"), CVantrelDoc::LoadResult::Ok);
    EXPECT_EQ(copy.Objects().size(), 1u);
    CMaskData* entry = nullptr;
    ASSERT_TRUE(Project().FindMaskByName("copy.msk", &entry));
    EXPECT_EQ(entry->m_open, 0) << "read only for the command, and closed again";
    EXPECT_EQ(TreeNames(), (std::vector<std::string>{"copy.msk", "m1.msk"}));
    // The copy needs the mask in memory for a moment. Afterwards neither a document nor a window
    // may be left of it.
    EXPECT_TRUE(m_manager.OpenDocuments().empty());
    EXPECT_TRUE(Frame()->MdiArea()->subWindowList().isEmpty());
}

TEST_F(MaskFileCommandsInFrameTest, TheTreesPrintPrintsTheSelectedMaskOnTheApplicationsPrinter)
{
    NewProject();
    WriteMask("m1.msk", {10});
    ASSERT_EQ(Project().AddMask("m1.msk"), 1);
    Project().m_masks[0]->m_open = 0;
    const fs::path pdf = m_dir.Path() / "m1.pdf";
    // Taken by reference: the settings below must reach the printer that the command itself uses.
    QPrinter& printer = m_app->GetReportPrinter().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    SelectInTree("m1.msk");
    Frame()->Action(TreePrintMask)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 0u);
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
    // Shown only to be printed, the mask is closed again.
    EXPECT_TRUE(m_manager.OpenDocuments().empty());
    EXPECT_EQ(Project().m_masks[0]->m_open, 0);

    // An open mask prints through its window and stays open.
    fs::remove(pdf);
    CVantrelDoc* document = nullptr;
    ASSERT_EQ(m_app->OpenMaskByName(PressDir() + "m1.msk", false), 0);
    document = OpenDocument("m1.msk");
    ASSERT_NE(document, nullptr);
    // The mask was opened past the tree, so the item is selected again, which also renews the
    // enabled states.
    SelectInTree("m1.msk");
    Frame()->Action(TreePrintMask)->trigger();
    // The first PDF was removed, so a file here can come from nothing but the second print.
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_EQ(OpenDocument("m1.msk"), document);
}

}  // namespace
