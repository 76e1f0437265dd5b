#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/transfer/ui/TransferCommands.h"

namespace frametest {

// The started designer with a new project "Press" saved in its folder; the transfer's
// commands are taken out again when the test ends.
class SavedProjectFrameTest : public StartedFrameTest {
protected:
    explicit SavedProjectFrameTest(std::vector<const char*> moreProgramFiles = {})
        : StartedFrameTest(true, std::move(moreProgramFiles))
    {
    }
    void SetUp() override
    {
        StartedFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        // A temporary folder of its own, so the uploads of tests running at once never
        // meet in the system's.
        const std::filesystem::path temp = m_dir.Path() / "temp";
        std::filesystem::create_directories(temp);
        m_app->m_strTempDir = temp.string() + "/";
        m_dialogs.newProject = PressProject();
        Frame()->OnCommand(FrameCommand::ProjectNew);
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
        ASSERT_TRUE(m_app->OnProjectSave());
        m_sink.Clear();
    }
    void TearDown() override
    {
        if (Frame())
            RemoveTransferCommands(*Frame(), *m_app);
        StartedFrameTest::TearDown();
    }
};

}  // namespace frametest
