#pragma once

#include <memory>
#include <string>

#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/ui/MaskCommandRouting.h"
#include "designer/editor/ui/MaskWindows.h"

namespace frametest {

// The started main frame with masks opened as the program opens them: the document manager
// with its mask windows, and with the frame's mask commands routed to them where a test asks.
class MaskWindowsFrameTest : public StartedFrameTest {
protected:
    explicit MaskWindowsFrameTest(bool routeCommands) : m_routeCommands(routeCommands) {}

    void SetUp() override
    {
        StartedFrameTest::SetUp();
        m_windows = std::make_unique<CMaskWindows>(m_manager);
        m_manager.InstallWindows(m_windows.get());
        m_app->InstallMaskDocuments(&m_manager);
        if (m_routeCommands)
            InstallMaskCommandRouting(*Frame(), *m_windows);
        Frame()->resize(1200, 900);
        CDrawTool::ResetSharedState();
    }
    void TearDown() override
    {
        CDrawTool::ResetSharedState();
        if (m_routeCommands)
            InstallMaskCommandRouting(*Frame(), {}, {});
        m_manager.CloseAll();
        m_app->InstallMaskDocuments(nullptr);
        m_manager.InstallWindows(nullptr);
        m_windows.reset();
        StartedFrameTest::TearDown();
    }

    std::string PressDir() const { return (m_dir.Path() / "Press").string() + "/"; }

    CMaskDocumentManager m_manager;
    std::unique_ptr<CMaskWindows> m_windows;

private:
    bool m_routeCommands;
};

}  // namespace frametest
