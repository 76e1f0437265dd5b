#include "inspector/core/RuntimeHelpers.h"

#include <cstring>
#include <filesystem>

#include <QStorageInfo>
#include <QString>

#include "platform/Files.h"

namespace {

// The path itself, or its nearest parent that exists, so a file about to be written is
// measured on the volume it will be on.
std::string NearestExistingPath(const std::string& path)
{
    std::filesystem::path current = platform::AbsolutePath(path.empty() ? std::string(".") : path);
    std::error_code error;
    while (!current.empty() && !std::filesystem::exists(current, error) && current != current.parent_path())
        current = current.parent_path();
    return current.string();
}

}  // namespace

bool GetDiskSpace(const std::string& path, DiskSpace& space)
{
    space = {};
    QStorageInfo storage(QString::fromStdString(NearestExistingPath(path)));
    if (!storage.isValid() || !storage.isReady())
        return false;
    space.freeToCaller = static_cast<uint64_t>(storage.bytesAvailable());
    space.total = static_cast<uint64_t>(storage.bytesTotal());
    space.totalFree = static_cast<uint64_t>(storage.bytesFree());
    return true;
}

uint64_t GetDiskFreeBytes(const std::string& path)
{
    DiskSpace space;
    return GetDiskSpace(path, space) ? space.freeToCaller : 0;
}

uint64_t GetDiskTotalBytes(const std::string& path)
{
    DiskSpace space;
    return GetDiskSpace(path, space) ? space.total : 0;
}

void CopyToFixedField(const std::string& text, uint8_t* field, size_t fieldLength)
{
    if (fieldLength == 0)
        return;
    if (text.size() > fieldLength) {
        field[0] = 0;
        return;
    }
    std::memset(field, 0, fieldLength);
    std::memcpy(field, text.data(), text.size());
}

std::string FormatByteCount(int64_t count)
{
    const bool negative = count < 0;
    std::string digits = std::to_string(count);
    if (negative)
        digits.erase(0, 1);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, '\'');
    return (negative ? "-" : "") + digits + " Bytes";
}

bool IsAlnumChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
