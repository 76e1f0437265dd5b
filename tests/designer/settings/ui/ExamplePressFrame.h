#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/settings/ui/SettingsSheets.h"

// The designer's real main frame with the settings sheets installed as the program installs
// them, on a copy of the example project that the frame's Open command has opened.
class ExamplePressFrame : public frametest::StartedFrameTest {
protected:
    void SetUp() override
    {
        frametest::StartedFrameTest::SetUp();
        InstallSettingsSheets(*m_app);
        std::filesystem::copy(VANTREL_EXAMPLE_DIR, m_dir.Path() / "Press",
                              std::filesystem::copy_options::recursive
                                  | std::filesystem::copy_options::overwrite_existing);
        OpenPress();
    }
    void TearDown() override
    {
        RemoveSettingsSheets(*m_app);
        frametest::StartedFrameTest::TearDown();
    }
    void OpenPress()
    {
        m_dialogs.openProject = PressProject();
        Frame()->OnCommand(FrameCommand::ProjectOpen);
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
        m_sink.Clear();
    }
};
