/*
 * Reads and sets a file's modification time in whole seconds; both functions first turn the given
 * path into the spelling on disk with platform::ResolvePath.
 */
#include "designer/base/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/Files.h"

int GetFileModifyTime(const std::string& path, std::int64_t* time)
{
    const std::string real = platform::ResolvePath(path);
    struct stat info;
    // Folders and other non-regular files also give 0, and *time is written only after every check
    // has passed.
    if (real.empty() || ::stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    // Seconds only: a part of a second never makes a file newer.
    *time = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    return 1;
}

bool SetFileModifyTime(const std::string& path, const std::int64_t* time)
{
    const std::string real = platform::ResolvePath(path);
    if (real.empty())
        return false;
    struct timespec times[2];
    // UTIME_OMIT keeps the access time; the seconds beside it, like those beside UTIME_NOW, are
    // ignored.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    if (time) {
        times[1].tv_sec = static_cast<time_t>(*time);
        times[1].tv_nsec = 0;
    } else {
        times[1].tv_sec = 0;
        times[1].tv_nsec = UTIME_NOW;
    }
    return ::utimensat(AT_FDCWD, real.c_str(), times, 0) == 0;
}
