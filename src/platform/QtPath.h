#pragma once

#include <QString>

#include <filesystem>

namespace platform {

// Our paths are the file system's bytes; Qt names files by QString. The conversion is
// Qt's own for file names (QFile::decodeName and encodeName), the same in every caller.
QString ToQtPath(const std::filesystem::path& path);
std::filesystem::path FromQtPath(const QString& path);

}  // namespace platform
