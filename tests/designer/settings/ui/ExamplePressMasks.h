#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/settings/ui/SettingsSheets.h"

// The designer's real main frame with the mask editor's documents (no mask windows) and the
// settings sheets installed, on a copy of the example project that the frame's Open command
// has opened: for the tools that read and change the masks of the project.
class ExamplePressMasks : public frametest::StartedFrameTest {
protected:
    void SetUp() override
    {
        frametest::StartedFrameTest::SetUp();
        m_app->InstallMaskDocuments(&m_masks);
        InstallSettingsSheets(*m_app);
        std::filesystem::copy(VANTREL_EXAMPLE_DIR, m_dir.Path() / "Press",
                              std::filesystem::copy_options::recursive
                                  | std::filesystem::copy_options::overwrite_existing);
        m_dialogs.openProject = PressProject();
        Frame()->OnCommand(FrameCommand::ProjectOpen);
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
        m_app->SetProjectModified(false);
        m_sink.Clear();
    }
    void TearDown() override
    {
        m_masks.CloseAll();
        RemoveSettingsSheets(*m_app);
        frametest::StartedFrameTest::TearDown();
    }

    CMaskDocumentManager m_masks;
};
