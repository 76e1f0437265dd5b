/*
 * Reads whole files into memory and writes them back whole. A write normally goes through
 * QSaveFile, which replaces the target only on commit; below a folder registered by a living
 * SyncedAsWhole it goes straight into the target. The registered folders form one list shared by
 * the process and guarded by a mutex, so the object must be built before the first write below its
 * folder.
 */
#include "platform/FileBytes.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/QtPath.h"

namespace platform {
namespace {

std::string Describe(const std::filesystem::path& file, const QString& error)
{
    return file.native() + ": " + error.toStdString();
}

std::string DescribeErrno(const std::filesystem::path& file, int error)
{
    return Describe(file, QString::fromLocal8Bit(std::strerror(error)));
}

// The folders synced as a whole, each ending with "/".
std::mutex g_syncedWholeMutex;
// The same folder may stand here twice; each SyncedAsWhole adds one entry and removes one.
std::vector<std::string> g_syncedWholeFolders;

// The closing slash makes the prefix test end at a component: "/a/b/" does not match "/a/bc/x".
std::string AsFolder(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Compares spelling only: links are not followed, and a relative path does not match a folder
// registered as an absolute one. The size test leaves out the folder itself.
bool IsInsideSyncedWhole(const std::filesystem::path& file)
{
    const std::string path = file.lexically_normal().string();
    const std::lock_guard<std::mutex> lock(g_syncedWholeMutex);
    for (const std::string& folder : g_syncedWholeFolders)
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0)
            return true;
    return false;
}

FileWriteResult WriteInPlace(const std::filesystem::path& file, std::span<const uint8_t> bytes)
{
    FileWriteResult result;
    // O_TRUNC drops the old content as soon as the open succeeds, and O_NOFOLLOW refuses a link as
    // the last component.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor < 0) {
        result.error = DescribeErrno(file, errno);
        return result;
    }
    if (!WriteAll(descriptor, reinterpret_cast<const char*>(bytes.data()), bytes.size())) {
        // Read errno before close, which may overwrite it.
        result.error = DescribeErrno(file, errno);
        ::close(descriptor);
        return result;
    }
    // Some file systems report a failed write only on close, so this counts as a failure too.
    if (::close(descriptor) != 0) {
        result.error = DescribeErrno(file, errno);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

FileReadResult ReadFileBytes(const std::filesystem::path& file)
{
    FileReadResult result;
    const int descriptor = OpenRegularFileForReading(file.native());
    if (descriptor < 0) {
        result.error = DescribeErrno(file, errno);
        return result;
    }
    // Read straight into the result, sized from the file; a file that grows meanwhile is
    // read to its end.
    struct stat status {};
    // The size is only a first guess. Where it is 0, as for many files under /proc, the result
    // starts empty and all bytes arrive through the probe.
    if (::fstat(descriptor, &status) == 0 && status.st_size > 0)
        result.bytes.resize(static_cast<size_t>(status.st_size));
    // The end is found by a read into a small buffer of its own: growing the result to
    // look past the size the file gave would copy it whole.
    size_t done = 0;
    uint8_t probe[4096];
    for (;;) {
        // For a file of 10 bytes the first read fills the result, the second goes to the probe and
        // gets 0, the end. Had 5 bytes been added meanwhile, the probe would take them, and size
        // and done would both become 15.
        const bool full = done == result.bytes.size();
        uint8_t* into = full ? probe : result.bytes.data() + done;
        const size_t room = full ? sizeof probe : result.bytes.size() - done;
        const ssize_t got = ::read(descriptor, into, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.error = DescribeErrno(file, errno);
            ::close(descriptor);
            result.bytes.clear();
            return result;
        }
        if (got == 0)
            break;
        if (full)
            result.bytes.insert(result.bytes.end(), probe, probe + got);
        done += static_cast<size_t>(got);
    }
    ::close(descriptor);
    // Cuts off the zero bytes left over when the file turned out shorter than its stated size.
    result.bytes.resize(done);
    result.ok = true;
    return result;
}

SyncedAsWhole::SyncedAsWhole(std::string folder)
    : m_folder(AsFolder(std::filesystem::path(std::move(folder)).lexically_normal().string()))
{
    const std::lock_guard<std::mutex> lock(g_syncedWholeMutex);
    g_syncedWholeFolders.push_back(m_folder);
}

SyncedAsWhole::~SyncedAsWhole()
{
    const std::lock_guard<std::mutex> lock(g_syncedWholeMutex);
    // Erases one entry only, so another object for the same folder keeps its registration.
    const auto found = std::find(g_syncedWholeFolders.begin(), g_syncedWholeFolders.end(), m_folder);
    if (found != g_syncedWholeFolders.end())
        g_syncedWholeFolders.erase(found);
}

FileWriteResult WriteFileBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes)
{
    if (IsInsideSyncedWhole(file))
        return WriteInPlace(file, bytes);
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
    // A last line without a line feed: "a\r\nb" gives "a" and "b", while "a\n" gives just "a".
    if (!current.empty()) {
        if (current.back() == '\r')
            current.pop_back();
        lines.push_back(std::move(current));
    }
    return lines;
}

}  // namespace platform
