#pragma once

#include <cstdint>
#include <string>

// The space of the volume that holds a path. The designer and the inspector both ask for it
// under the same names, so it is defined once here.
struct DiskSpace {
    std::uint64_t freeToCaller = 0;
    std::uint64_t total = 0;
    std::uint64_t totalFree = 0;
};

// The volume holding the path, or its nearest existing parent folder (the current folder
// for an empty path); false when it cannot be found.
bool GetDiskSpace(const std::string& path, DiskSpace& space);
// Free bytes for this user where the path lies; 0 on failure.
std::uint64_t GetDiskFreeBytes(const std::string& path);
// The size of that volume; 0 on failure.
std::uint64_t GetDiskTotalBytes(const std::string& path);
