#pragma once

#include <memory>

#include "designer/app/StartupWindows.h"

class CMainFrame;

// The real windows of the start-up; keeps the main frame for the run.
class VantrelStartupWindows : public StartupWindows {
public:
    VantrelStartupWindows();
    ~VantrelStartupWindows() override;

    void RunWelcomeDialog(CVantrelApp& app) override;
    bool CreateMainFrame(CVantrelApp& app) override;
    void ShowSplash(CVantrelApp& app) override;
    void ShowMainWindow() override;
    void ShowReleaseNotes() override;

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    // Shows the main window normally instead of maximised (tests and screenshots).
    void SetShowMaximized(bool maximized) { m_showMaximized = maximized; }
    void SetSplashMilliseconds(int milliseconds) { m_splashMilliseconds = milliseconds; }

private:
    void WriteScreenshotWhenAsked();

    std::unique_ptr<CMainFrame> m_mainFrame;
    bool m_showMaximized = true;
    int m_splashMilliseconds = 5000;
};
