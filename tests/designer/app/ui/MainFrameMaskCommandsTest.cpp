#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include <map>
#include <vector>

#include "StartedFrameFixture.h"
#include "designer/app/FrameCommands.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"

namespace {

using namespace FrameCommand;

// A mask editor with one active mask and nothing else.
class ActiveMask : public MaskDocuments {
public:
    bool HasActiveMask() const override { return active; }
    // The size is filled in even when no mask is active, and the return value tells the two cases
    // apart. The cascade test further down counts from the width of 640.
    bool GetActiveMaskSize(int* width, int* height) const override
    {
        *width = 640;
        *height = 480;
        return active;
    }
    // Records the calls instead of acting on them; the cascade tests read the rescale flag back as
    // the second of each pair.
    void UpdateMaskViews(int objectFlags, bool rescale) override { updates.push_back({objectFlags, rescale}); }
    bool active = true;
    std::vector<std::pair<int, bool>> updates;
};

// The active view of the mask editor as the frame sees it: the states it answers and the
// commands it was given.
struct FakeView {
    // An id without an entry counts as state 0, neither enabled nor checked, so a test lists just
    // the commands its view allows.
    std::map<int, int> states;
    std::vector<int> run;
};

class MaskCommandsTest : public frametest::StartedFrameTest {
protected:
    // The handlers capture this fixture and the application was given a pointer to its member, so
    // both are withdrawn while the fixture is still alive and before the base class takes its
    // turn.
    void TearDown() override
    {
        Frame()->InstallMaskCommandHandler({}, {});
        m_app->InstallMaskDocuments(nullptr);
        StartedFrameTest::TearDown();
    }

    void NewProject()
    {
        m_dialogs.newProject = PressProject();
        Frame()->OnCommand(ProjectNew);
        ASSERT_TRUE(m_app->IsProjectOpen());
    }

    // Both handlers look into m_view when they are called, so a state changed later shows at the
    // next update without installing them again. Returning true tells the frame that the view took
    // the command.
    void InstallView()
    {
        Frame()->InstallMaskCommandHandler(
            [this](int id) {
                m_view.run.push_back(id);
                return true;
            },
            [this](int id) {
                const auto found = m_view.states.find(id);
                return found == m_view.states.end() ? 0 : found->second;
            });
    }

    // The ids come from the command table and not from a list kept here, so a mask command added
    // to the table is covered by the tests of disabling at once.
    std::vector<int> MaskViewCommands() const
    {
        std::vector<int> ids;
        for (const FrameCommandInfo& command : FrameCommandTable())
            if (command.handler == CommandHandler::MaskView)
                ids.push_back(command.id);
        return ids;
    }

    bool Enabled(int id) const { return Frame()->Action(id)->isEnabled(); }

    ActiveMask m_masks;
    FakeView m_view;
};

TEST_F(MaskCommandsTest, WithoutAnActiveMaskEveryMaskCommandIsDisabled)
{
    NewProject();
    // The view would allow everything, but no mask is active.
    for (int id : MaskViewCommands())
        m_view.states[id] = MaskCommandState::Enabled | MaskCommandState::Checked;
    InstallView();
    Frame()->UpdateCommands();
    for (int id : MaskViewCommands()) {
        EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_FALSE(Frame()->Action(id)->isChecked()) << id;
    }
    // The window commands are not among the view's commands, yet they need an active mask too.
    for (int id : {WindowCascade, WindowTile, WindowArrange})
        EXPECT_FALSE(Enabled(id)) << id;
    // OnCommand goes past the disabled action, so this shows that the frame checks the state
    // itself before it calls the view.
    Frame()->OnCommand(AlignLeft);
    EXPECT_TRUE(m_view.run.empty());
}

TEST_F(MaskCommandsTest, WithAMaskButNoViewHandlerTheyStayDisabled)
{
    NewProject();
    m_app->InstallMaskDocuments(&m_masks);
    Frame()->UpdateCommands();
    for (int id : MaskViewCommands())
        EXPECT_FALSE(Enabled(id)) << id;
    // Tiling needs the mask but no view handler, so its being enabled proves that the missing
    // view, not a missing mask, disabled the others.
    EXPECT_TRUE(Enabled(WindowTile));
}

TEST_F(MaskCommandsTest, TheActiveViewsStateShowsAndItsCommandsReachIt)
{
    NewProject();
    m_app->InstallMaskDocuments(&m_masks);
    m_view.states[AlignLeft] = MaskCommandState::Enabled;
    m_view.states[Grid] = MaskCommandState::Enabled | MaskCommandState::Checked;
    m_view.states[ToolLine] = MaskCommandState::Enabled | MaskCommandState::Checked;
    m_view.states[EditCopy] = 0;
    InstallView();
    // No update was called: installing the handlers is enough for the states to show.
    EXPECT_TRUE(Enabled(AlignLeft));
    EXPECT_FALSE(Frame()->Action(AlignLeft)->isChecked());
    EXPECT_TRUE(Enabled(Grid));
    EXPECT_TRUE(Frame()->Action(Grid)->isChecked());
    EXPECT_TRUE(Frame()->Action(ToolLine)->isChecked());
    EXPECT_FALSE(Frame()->Action(ToolSelect)->isChecked());
    EXPECT_FALSE(Enabled(EditCopy));
    EXPECT_FALSE(Enabled(AlignRight)) << "the view does not allow it";

    Frame()->Action(AlignLeft)->trigger();
    Frame()->Action(ToolLine)->trigger();
    Frame()->OnCommand(EditCopy);
    EXPECT_EQ(m_view.run, (std::vector<int>{AlignLeft, ToolLine})) << "a disabled command does not reach the view";

    // The view changes its mind (a selection, a tool): the frame follows when it updates.
    m_view.states[EditCopy] = MaskCommandState::Enabled;
    m_view.states[ToolLine] = MaskCommandState::Enabled;
    m_view.states[ToolSelect] = MaskCommandState::Enabled | MaskCommandState::Checked;
    Frame()->UpdateMaskCommands();
    EXPECT_TRUE(Enabled(EditCopy));
    EXPECT_FALSE(Frame()->Action(ToolLine)->isChecked());
    EXPECT_TRUE(Frame()->Action(ToolSelect)->isChecked());

    // The view still answers Enabled for EditCopy, so the missing mask alone must disable it.
    m_masks.active = false;
    Frame()->UpdateMaskCommands();
    EXPECT_FALSE(Enabled(EditCopy)) << "the mask went";
}

TEST_F(MaskCommandsTest, TheMenusHoldTheEditingArrangingAndDrawingCommands)
{
    // Gives the first menu that holds the action directly, or null; entries of a submenu would not
    // be found. The return type is written out because a menu pointer and nullptr do not deduce to
    // one type.
    const auto menuWith = [this](int id) -> QMenu* {
        for (int index = 0; index < Frame()->MenuCount(); ++index)
            if (Frame()->Menu(index)->actions().contains(Frame()->Action(id)))
                return Frame()->Menu(index);
        return nullptr;
    };
    // The other ids are compared with this menu by pointer, so it must not be null: two missing
    // menus would compare equal.
    ASSERT_NE(menuWith(EditCopy), nullptr);
    EXPECT_EQ(menuWith(EditCopy)->title(), QStringLiteral("&Edit"));
    for (int id : {EditUndo, EditCut, EditPaste, EditClear, SelectAll, SelectNone, Properties})
        EXPECT_EQ(menuWith(id), menuWith(EditCopy)) << id;
    ASSERT_NE(menuWith(ToFront), nullptr);
    EXPECT_EQ(menuWith(ToFront)->title(), QStringLiteral("&Arrange"));
    for (int id : {ToBack, OneForward, OneBackward, AlignLeft, SameWidth, Group, Ungroup, Grid, SnapToGrid,
                   DisplayOption})
        EXPECT_EQ(menuWith(id), menuWith(ToFront)) << id;
    ASSERT_NE(menuWith(ToolSelect), nullptr);
    EXPECT_EQ(menuWith(ToolSelect)->title(), QStringLiteral("&Draw"));
    for (int id : {PreviousPage, NextPage, Print, PrintPreview})
        EXPECT_EQ(menuWith(id)->title(), QStringLiteral("&Mask")) << id;

    QToolBar* tools = Frame()->DrawingToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->windowTitle(), QStringLiteral("Drawing tools"));
    // Separators of a toolbar are actions as well, so adding one changes this count.
    ASSERT_EQ(tools->actions().size(), 24);
    for (int id : DrawingToolBarButtons())
        EXPECT_TRUE(tools->actions().contains(Frame()->Action(id))) << id;
    EXPECT_EQ(Frame()->Action(ToolPolygon)->text(), QStringLiteral("&Polygon"));
    EXPECT_EQ(Frame()->Action(SameWidth)->text(), QStringLiteral("Same &width"));
    EXPECT_EQ(Frame()->Action(NextPage)->text(), QStringLiteral("&Next page"));
}

TEST_F(MaskCommandsTest, TheUsualEditingKeysAreTheirCommandsShortcuts)
{
    // Standard keys differ between platforms, so the expected sequence is looked up through
    // QKeySequence and not spelled out.
    const std::pair<int, QKeySequence::StandardKey> keys[] = {
        {EditUndo, QKeySequence::Undo},   {EditCut, QKeySequence::Cut},   {EditCopy, QKeySequence::Copy},
        {EditPaste, QKeySequence::Paste}, {EditClear, QKeySequence::Delete}, {SelectAll, QKeySequence::SelectAll},
        {Print, QKeySequence::Print},
    };
    for (const auto& [id, key] : keys)
        EXPECT_EQ(Frame()->Action(id)->shortcut(), QKeySequence(key)) << id;
}

TEST_F(MaskCommandsTest, ThePrintCommandsGoToTheViewsWindowThroughTheView)
{
    NewProject();
    m_app->InstallMaskDocuments(&m_masks);
    m_view.states[PrintPreview] = MaskCommandState::Enabled;
    InstallView();
    Frame()->OnCommand(PrintPreview);
    EXPECT_EQ(m_view.run, std::vector<int>{PrintPreview});
}

TEST_F(MaskCommandsTest, TileAndCascadeArrangeTheMaskWindows)
{
    NewProject();
    m_app->InstallMaskDocuments(&m_masks);
    Frame()->resize(1000, 800);
    QMdiArea* area = Frame()->MdiArea();
    std::vector<QMdiSubWindow*> windows;
    for (int i = 0; i < 2; ++i) {
        windows.push_back(area->addSubWindow(new QWidget));
        windows.back()->resize(300, 200);
        // Both windows start on the same spot and overlap, so being apart afterwards is the work
        // of the tiling.
        windows.back()->move(0, 0);
        windows.back()->show();
    }
    Frame()->UpdateCommands();
    Frame()->OnCommand(WindowTile);
    EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry())) << "side by side";

    // Drops what the tiling reported, so that the last update read below belongs to the cascade.
    m_masks.updates.clear();
    Frame()->OnCommand(WindowCascade);
    EXPECT_NE(windows[0]->pos(), windows[1]->pos());
    EXPECT_TRUE(windows[0]->geometry().intersects(windows[1]->geometry())) << "overlapping";
    ASSERT_FALSE(m_masks.updates.empty());
    EXPECT_TRUE(m_masks.updates.back().second) << "the cascaded windows fit their masks again";
}

TEST_F(MaskCommandsTest, CascadedWindowsKeepTheirSizeWhenTheAreaIsNotWiderThanTheMaskBy60)
{
    NewProject();
    m_app->InstallMaskDocuments(&m_masks);
    QMdiArea* area = Frame()->MdiArea();
    area->addSubWindow(new QWidget)->show();
    // The active mask is 640 x 480: an area of exactly 700 wide is not enough.
    Frame()->resize(700 + Frame()->width() - area->viewport()->width(), 900);
    // The resize added what the frame takes up beside the viewport: a frame of 1000 with a
    // viewport of 980 would go to 720. The check makes sure the area landed on the limit itself,
    // 640 + 60.
    ASSERT_EQ(area->viewport()->width(), 700);
    Frame()->UpdateCommands();
    m_masks.updates.clear();
    Frame()->OnCommand(WindowCascade);
    // Updates without rescaling may come, or none; one with the flag set would mean that 700
    // already counted as wide enough.
    for (const auto& update : m_masks.updates)
        EXPECT_FALSE(update.second);
}

TEST_F(MaskCommandsTest, ArrangeIconsLinesTheMinimisedWindowsUpAtTheBottom)
{
    NewProject();
    m_app->InstallMaskDocuments(&m_masks);
    Frame()->resize(1000, 800);
    QMdiArea* area = Frame()->MdiArea();
    std::vector<QMdiSubWindow*> windows;
    for (int i = 0; i < 2; ++i) {
        windows.push_back(area->addSubWindow(new QWidget));
        windows.back()->show();
        windows.back()->showMinimized();
        // Moved off after minimising, so the places checked below cannot be the ones the windows
        // had anyway.
        windows.back()->move(300, 100);
    }
    Frame()->UpdateCommands();
    Frame()->OnCommand(WindowArrange);
    const int bottom = area->viewport()->height();
    // QRect's bottom is top + height - 1, hence the + 1: a window 30 high at the foot of a
    // viewport of 700 has top 670 and bottom 699.
    EXPECT_EQ(windows[0]->geometry().bottom() + 1, bottom);
    EXPECT_EQ(windows[0]->x(), 0);
    EXPECT_EQ(windows[1]->geometry().bottom() + 1, bottom);
    // The second window starts where the first ends, without a gap.
    EXPECT_EQ(windows[1]->x(), windows[0]->width());
}

}  // namespace
