/*
 * Passes native path bytes through Qt's file-name codec in both directions; needs narrow native
 * paths, as on POSIX.
 */
#include "platform/QtPath.h"

#include <QByteArray>
#include <QFile>

namespace platform {

QString ToQtPath(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path FromQtPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace platform
