/*
 * Connects the main frame's mask commands to an editor view and checks both directions: triggered
 * commands reach the view or its window, and the view's state comes back as enabled and checked
 * actions. Routing asks a callback for the active view, so a test can take the view away by
 * clearing a flag. Print commands go on to a second callback, which records their ids.
 */
#include <gtest/gtest.h>

#include <QAction>

#include <vector>

#include "designer/app/FrameCommands.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/FakeMaskViewHost.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/editor/ui/MaskCommandRouting.h"

namespace {

using namespace FrameCommand;

// Answers that a mask is active without one being opened, since the view here is built by hand and
// not through the application's documents.
class OneActiveMask : public MaskDocuments {
public:
    bool HasActiveMask() const override { return true; }
};

// The main frame with a mask view of the editor as its active view.
class MaskCommandRoutingTest : public frametest::StartedFrameTest {
protected:
    // If the project does not open, the assert ends the set-up. Googletest then skips the test
    // body but still runs TearDown, which therefore has to cope with a null m_view.
    void SetUp() override
    {
        StartedFrameTest::SetUp();
        m_dialogs.newProject = PressProject();
        Frame()->OnCommand(ProjectNew);
        ASSERT_TRUE(m_app->IsProjectOpen());
        m_app->InstallMaskDocuments(&m_masks);
        m_view = std::make_unique<CVantrelView>(m_doc, m_host);
        m_view->OnInitialUpdate();
        m_view->OnActivateView(true);
        CDrawTool::SetCurrentKind(0);
        // The view is looked up through the lambda, so a later change of m_active takes effect
        // without installing the routing again.
        InstallMaskCommandRouting(*Frame(), [this] { return m_active ? m_view.get() : nullptr; },
                                  [this](int id) {
                                      m_windowCommands.push_back(id);
                                      return true;
                                  });
    }
    void TearDown() override
    {
        // Empty callbacks replace the ones that capture this before the view is destroyed, so the
        // frame is not left with a way to reach it.
        InstallMaskCommandRouting(*Frame(), {}, {});
        m_app->InstallMaskDocuments(nullptr);
        m_view.reset();
        // The current tool is static and would otherwise carry over into the next test.
        CDrawTool::SetCurrentKind(0);
        StartedFrameTest::TearDown();
    }

    OneActiveMask m_masks;
    CVantrelDoc m_doc;
    test::FakeMaskViewHost m_host;
    std::unique_ptr<CVantrelView> m_view;
    bool m_active = true;
    std::vector<int> m_windowCommands;
};

TEST_F(MaskCommandRoutingTest, AToolButtonOfTheFrameMakesItsToolCurrentInTheView)
{
    Frame()->UpdateCommands();
    EXPECT_TRUE(Frame()->Action(ToolLine)->isEnabled());
    EXPECT_TRUE(Frame()->Action(ToolSelect)->isChecked());
    Frame()->Action(ToolLine)->trigger();
    EXPECT_EQ(CDrawTool::CurrentKind(), 3);
    // The mark moves with the trigger alone; the test does not call UpdateCommands again.
    EXPECT_TRUE(Frame()->Action(ToolLine)->isChecked());
    EXPECT_FALSE(Frame()->Action(ToolSelect)->isChecked());
}

TEST_F(MaskCommandRoutingTest, TheFrameShowsWhatTheViewAllows)
{
    // The mode is written straight into the document, so the frame has to be told to ask the view
    // again.
    m_doc.m_nMaskMode = 1;
    Frame()->UpdateMaskCommands();
    EXPECT_FALSE(Frame()->Action(ToolButton)->isEnabled()) << "no buttons on a mask of mode 1";
    EXPECT_TRUE(Frame()->Action(ToolFunctionKey)->isEnabled());
    EXPECT_FALSE(Frame()->Action(EditCopy)->isEnabled()) << "nothing selected";
    EXPECT_FALSE(Frame()->Action(EditUndo)->isEnabled());
    EXPECT_TRUE(Frame()->Action(Grid)->isEnabled());
    m_active = false;
    Frame()->UpdateMaskCommands();
    EXPECT_FALSE(Frame()->Action(Grid)->isEnabled()) << "no active view";
}

TEST_F(MaskCommandRoutingTest, PrintCommandsGoToTheViewsWindow)
{
    Frame()->UpdateCommands();
    Frame()->OnCommand(Print);
    Frame()->OnCommand(PrintPreview);
    EXPECT_EQ(m_windowCommands, (std::vector<int>{Print, PrintPreview}));
    Frame()->OnCommand(ToolEllipse);
    EXPECT_EQ(m_windowCommands.size(), 2u) << "the view ran the tool command itself";
}

TEST(MaskCommandRouting, WithoutAViewNothingIsEnabledAndNothingRuns)
{
    EXPECT_EQ(MaskCommandStateOf(nullptr, ToolLine), 0);
    bool windowRan = false;
    // The callback would set the flag and return true, so the two checks together show that it was
    // not called.
    EXPECT_FALSE(RunMaskCommand(nullptr, Print, [&](int) { return windowRan = true; }));
    EXPECT_FALSE(windowRan);
}

}  // namespace
