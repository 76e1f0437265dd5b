/*
 * Triggers frame actions on a mask loaded from disk and checks the document, the selection and the
 * actions' enabled and checked states. The fixture creates a project; a helper then saves a mask,
 * lists it in the project, opens it and puts two boxes on it. The selection links the edit
 * commands: copy and align stay disabled until something is selected.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/editor/ui/MaskCommandRouting.h"
#include "designer/editor/ui/MaskViewWidget.h"
#include "designer/editor/ui/MaskWindows.h"
#include "designer/editor/ui/MaskWindowsFrameTest.h"
#include "designer/model/ProjectData.h"

// The main frame's mask commands on masks opened as the program opens them: the document
// manager with the mask windows, routed as the program routes them.

namespace {

using namespace FrameCommand;

class MaskCommandsInFrameTest : public frametest::MaskWindowsFrameTest {
protected:
    MaskCommandsInFrameTest() : MaskWindowsFrameTest(true) {}
    void SetUp() override
    {
        MaskWindowsFrameTest::SetUp();
        m_dialogs.newProject = PressProject();
        m_app->OnProjectNew();
        ASSERT_TRUE(m_app->IsProjectOpen());
    }

    // A listed 320 x 240 mask with two 50 x 20 boxes at x 10 and 100, open in a window.
    CVantrelDoc* OpenMaskWithTwoBoxes()
    {
        // This document only serves to write the file. The one edited later is the manager's own,
        // opened from that file.
        CVantrelDoc mask;
        mask.m_nWidth = 320;
        mask.m_nHeight = 240;
        std::string error;
        EXPECT_TRUE(mask.SaveMaskFile(PressDir() + "m1.msk", &error)) << error;
        EXPECT_EQ(m_app->GetProjectData().AddMask("m1.msk"), 1);
        // Success is 0 here, while AddMask above reports it with 1.
        EXPECT_EQ(m_app->OpenMaskByName(PressDir() + "m1.msk", false), 0);
        // Pending window events are delivered before the manager is asked which mask is active.
        QCoreApplication::processEvents();
        CVantrelDoc* document = m_manager.ActiveMaskDoc();
        // Callers check for null with ASSERT_NE, because a function that returns a value cannot
        // use the ASSERT macros itself.
        if (!document)
            return nullptr;
        for (int x : {10, 100}) {
            // y falls as x grows, so the boxes are {10, -20, 60, -40} and {100, -110, 150, -130},
            // apart in both directions.
            std::unique_ptr<CDrawObj> box = std::make_unique<CDrawRect>(MaskRect{x, -10 - x, x + 50, -30 - x}, 4);
            EXPECT_TRUE(document->AddObject(box));
        }
        // The boxes went straight into the document and not through a command, so the actions are
        // refreshed here.
        Frame()->UpdateCommands();
        return document;
    }

    bool Enabled(int id) const { return Frame()->Action(id)->isEnabled(); }
};

TEST_F(MaskCommandsInFrameTest, WithNoMaskOpenTheMaskCommandsAreDisabled)
{
    Frame()->UpdateCommands();
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        // The table also lists commands with other handlers; those say nothing about an open mask
        // and are passed over.
        if (command.handler == CommandHandler::MaskView) {
            EXPECT_FALSE(Enabled(command.id)) << command.id;
        }
    }
}

TEST_F(MaskCommandsInFrameTest, TheFramesCommandsEditTheActiveMask)
{
    CVantrelDoc* document = OpenMaskWithTwoBoxes();
    ASSERT_NE(document, nullptr);
    CVantrelView& view = m_windows->ActiveView()->View();
    EXPECT_TRUE(Enabled(SelectAll));
    EXPECT_FALSE(Enabled(EditCopy)) << "nothing selected";
    EXPECT_FALSE(Enabled(AlignLeft));

    Frame()->Action(SelectAll)->trigger();
    EXPECT_EQ(view.Selection().size(), 2u);
    EXPECT_TRUE(Enabled(EditCopy));
    EXPECT_TRUE(Enabled(AlignLeft));
    Frame()->Action(AlignLeft)->trigger();
    // The second box moves from 100 to 10, the left edge of the first.
    EXPECT_EQ(document->Objects()[1]->m_rect.left, 10);
    EXPECT_TRUE(Enabled(EditUndo));

    // Clearing works on the selection, which still holds both boxes after aligning. Once they are
    // gone nothing is selected, so the command ends up disabled.
    Frame()->Action(EditClear)->trigger();
    EXPECT_TRUE(document->Objects().empty());
    EXPECT_FALSE(Enabled(EditClear));
}

TEST_F(MaskCommandsInFrameTest, AToolOfTheBarBecomesCurrentWithItsMark)
{
    ASSERT_NE(OpenMaskWithTwoBoxes(), nullptr);
    EXPECT_TRUE(Frame()->Action(ToolSelect)->isChecked());
    Frame()->Action(ToolRectangle)->trigger();
    EXPECT_EQ(CDrawTool::CurrentKind(), 4);
    EXPECT_TRUE(Frame()->Action(ToolRectangle)->isChecked());
    EXPECT_FALSE(Frame()->Action(ToolSelect)->isChecked());
}

}  // namespace
