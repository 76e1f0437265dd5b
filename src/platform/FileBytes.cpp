#include "platform/FileBytes.h"

#include <QFile>
#include <QSaveFile>

#include "platform/QtPath.h"

namespace platform {
namespace {

std::string Describe(const std::filesystem::path& file, const QString& error)
{
    return file.native() + ": " + error.toStdString();
}

}  // namespace

FileReadResult ReadFileBytes(const std::filesystem::path& file)
{
    FileReadResult result;
    QFile in(ToQtPath(file));
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = Describe(file, in.errorString());
        return result;
    }
    QByteArray content = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        result.error = Describe(file, in.errorString());
        return result;
    }
    result.bytes.assign(content.begin(), content.end());
    result.ok = true;
    return result;
}

FileWriteResult WriteFileBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes)
{
    FileWriteResult result;
    QSaveFile out(ToQtPath(file));
    if (!out.open(QIODevice::WriteOnly)) {
        result.error = Describe(file, out.errorString());
        return result;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        result.error = Describe(file, out.errorString());
        out.cancelWriting();
        return result;
    }
    if (!out.commit()) {
        result.error = Describe(file, out.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace platform
