#include "designer/app/ui/VantrelStartupWindows.h"

#include <QPointer>
#include <QTimer>

#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/SplashDlg.h"
#include "designer/app/ui/WelcomeDlg.h"
#include "platform/ui/WidgetPicture.h"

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
    if (m_showMaximized)
        m_mainFrame->showMaximized();
    else
        m_mainFrame->show();
    WriteScreenshotWhenAsked();
}

// Test hook: with VANTREL_SCREENSHOT set to a file path, the main window is drawn into
// that PNG file once it is up, so a test outside the program can keep a picture of it.
void VantrelStartupWindows::WriteScreenshotWhenAsked()
{
    const QString path = qEnvironmentVariable("VANTREL_SCREENSHOT");
    if (path.isEmpty())
        return;
    QPointer<CMainFrame> frame(m_mainFrame.get());
    QTimer::singleShot(0, frame, [frame, path] {
        if (!frame)
            return;
        if (!platform::SaveWidgetPicture(*frame, path))
            qWarning("Cannot write the screenshot %s", qPrintable(path));
    });
}

void VantrelStartupWindows::ShowReleaseNotes()
{
    m_mainFrame->ShowReleaseNotes();
}
