/*
 * Asks statvfs for the volume of a path, climbing to the parent folder as long as the path does
 * not exist, so a file still to be written can be asked about. The two single-value functions go
 * through GetDiskSpace and turn its failure into 0.
 */
#include "platform/DiskSpace.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <filesystem>

#include "platform/Files.h"

bool GetDiskSpace(const std::string& path, DiskSpace& space)
{
    space = {};
    std::string folder = platform::AbsolutePath(path.empty() ? std::string(".") : path);
    struct statvfs info;
    while (::statvfs(folder.c_str(), &info) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return false;
        const std::string parent = std::filesystem::path(folder).parent_path().string();
        // The parent of "/" is "/" again, which ends the climb.
        if (parent == folder)
            return false;
        folder = parent;
    }
    // Block counts are in units of f_frsize: 1000 blocks of 4096 make 4096000 bytes.
    const auto unit = static_cast<std::uint64_t>(info.f_frsize);
    space.freeToCaller = static_cast<std::uint64_t>(info.f_bavail) * unit;
    space.total = static_cast<std::uint64_t>(info.f_blocks) * unit;
    space.totalFree = static_cast<std::uint64_t>(info.f_bfree) * unit;
    return true;
}

std::uint64_t GetDiskFreeBytes(const std::string& path)
{
    DiskSpace space;
    return GetDiskSpace(path, space) ? space.freeToCaller : 0;
}

std::uint64_t GetDiskTotalBytes(const std::string& path)
{
    DiskSpace space;
    return GetDiskSpace(path, space) ? space.total : 0;
}
