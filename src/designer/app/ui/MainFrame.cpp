#include "designer/app/ui/MainFrame.h"

#include "designer/app/FileFunctions.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "platform/DesktopOpener.h"
#include "platform/InstanceLookup.h"

CMainFrame::CMainFrame(CVantrelApp& app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setObjectName(QStringLiteral("VantrelClass"));
    resize(1024, 768);
    UpdateTitle();
    ListenForLookups();
}

void CMainFrame::ListenForLookups()
{
    m_instance.SetCaptionProvider([this] { return windowTitle().toStdString(); });
    m_instance.SetCloseHandler([this] { return close(); });
    if (!m_instance.Listen(platform::instance::DesignerClass))
        qWarning("%s", m_instance.ErrorText().c_str());
}

QString CMainFrame::FrameTitle() const
{
    QString title = ResText(57344);
    if (!m_app.m_strProjectFile.empty()) {
        title += QStringLiteral(" - ") + QString::fromStdString(m_app.m_strProjectFile);
        if (m_app.m_bProjectModified)
            title += QLatin1Char('*');
    }
    return title;
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(FrameTitle());
}

void CMainFrame::ShowReleaseNotes()
{
    std::string page;
    if (FindFileByPattern(m_app.GetProgramDir() + "help/RelNotes.html", &page, false, true))
        platform::OpenWithDesktop(page);
}
