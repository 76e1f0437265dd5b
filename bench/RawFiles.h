#pragma once

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <span>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Files.h"

// The limits the benchmarks measure against: the same bytes moved with the bare system
// calls, with the durability the measured operation promises and nothing else.
namespace rawfiles {

// The bytes written with write(2) alone, again after an interruption.
inline bool WriteAll(int descriptor, std::span<const uint8_t> bytes)
{
    return platform::WriteAll(descriptor, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A new file of the bytes, with no sync: the files of a tree that is synced once at its end.
inline bool WriteNew(const std::string& path, std::span<const uint8_t> bytes)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    const bool written = WriteAll(descriptor, bytes);
    return ::close(descriptor) == 0 && written;
}

// What a safe save costs at the least: a temporary file written, synced and renamed over
// the old one.
inline bool WriteReplacing(const std::string& path, std::span<const uint8_t> bytes)
{
    const std::string temporary = path + ".raw-tmp";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    if (::close(descriptor) != 0 || !written)
        return false;
    return ::rename(temporary.c_str(), path.c_str()) == 0;
}

// The whole file in one buffer sized from fstat.
inline bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return false;
    }
    bytes.resize(static_cast<size_t>(status.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(descriptor);
    return done == bytes.size();
}

}  // namespace rawfiles
