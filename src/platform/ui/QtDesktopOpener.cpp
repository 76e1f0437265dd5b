#include "platform/ui/QtDesktopOpener.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {

// A desktop opens documents through its launcher; without one the toolkit would only
// complain on the error stream, and the caller shows the page in its own window instead.
bool HasLauncher()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

}  // namespace

bool QtDesktopOpener::Open(const std::string& path)
{
    if (!HasLauncher())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool QtDesktopOpener::OpenPage(const std::string& path, const std::string& anchor)
{
    if (!HasLauncher())
        return false;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    if (!anchor.empty())
        url.setFragment(QString::fromStdString(anchor));
    return QDesktopServices::openUrl(url);
}

}  // namespace platform
