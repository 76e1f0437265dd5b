#include "platform/ui/HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Pages link to each other; links out of the help go to the desktop.
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(760, 560);
    // An open help window never keeps the program running after its main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { ShowTitle(); });
}

bool HelpWindow::Show(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile() || !file.isReadable())
        return false;
    m_browser->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    ShowTitle();
    show();
    raise();
    activateWindow();
    return true;
}

std::string HelpWindow::CurrentPage() const
{
    return m_browser->source().toLocalFile().toStdString();
}

void HelpWindow::ShowTitle()
{
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QFileInfo(m_browser->source().toLocalFile()).fileName() : title);
}

}  // namespace platform
