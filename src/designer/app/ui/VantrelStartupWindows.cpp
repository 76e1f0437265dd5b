#include "designer/app/ui/VantrelStartupWindows.h"

#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/SplashDlg.h"
#include "designer/app/ui/WelcomeDlg.h"

VantrelStartupWindows::VantrelStartupWindows() = default;
VantrelStartupWindows::~VantrelStartupWindows() = default;

void VantrelStartupWindows::RunWelcomeDialog(CVantrelApp& app)
{
    CWelcomeDlg dialog(app);
    dialog.exec();
}

bool VantrelStartupWindows::CreateMainFrame(CVantrelApp& app)
{
    m_mainFrame = std::make_unique<CMainFrame>(app);
    return true;
}

void VantrelStartupWindows::ShowSplash(CVantrelApp& /*app*/)
{
    CSplashDlg splash;
    splash.ShowFor(m_splashMilliseconds);
}

void VantrelStartupWindows::ShowMainWindow()
{
    m_mainFrame->UpdateTitle();
    if (m_showMaximized)
        m_mainFrame->showMaximized();
    else
        m_mainFrame->show();
}

void VantrelStartupWindows::ShowReleaseNotes()
{
    m_mainFrame->ShowReleaseNotes();
}
