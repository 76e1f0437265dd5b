#include "platform/ui/QtDesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool QtDesktopOpener::Open(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool QtDesktopOpener::OpenPage(const std::string& path, const std::string& anchor)
{
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    if (!anchor.empty())
        url.setFragment(QString::fromStdString(anchor));
    return QDesktopServices::openUrl(url);
}

}  // namespace platform
