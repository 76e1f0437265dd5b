#include "platform/ui/QtDesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool QtDesktopOpener::Open(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace platform
