#include "platform/FileBytes.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <utility>

#include <unistd.h>

#include "platform/Files.h"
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
    const int descriptor = OpenRegularFileForReading(file.native());
    if (descriptor < 0) {
        result.error = Describe(file, QString::fromLocal8Bit(std::strerror(errno)));
        return result;
    }
    QFile in;
    if (!in.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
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

std::vector<std::string> SplitTextLines(std::span<const uint8_t> bytes)
{
    std::vector<std::string> lines;
    std::string current;
    for (uint8_t byte : bytes) {
        if (byte != '\n') {
            current.push_back(static_cast<char>(byte));
            continue;
        }
        if (!current.empty() && current.back() == '\r')
            current.pop_back();
        lines.push_back(std::move(current));
        current.clear();
    }
    if (!current.empty()) {
        if (current.back() == '\r')
            current.pop_back();
        lines.push_back(std::move(current));
    }
    return lines;
}

}  // namespace platform
