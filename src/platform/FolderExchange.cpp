#include "platform/FolderExchange.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

bool Exists(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Both names at once; false with errno when the file system cannot do it.
bool Exchange(const std::string& first, const std::string& second)
{
    return ::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0;
}

}  // namespace

bool ReplaceFolder(const std::string& replacement, const std::string& target, const std::string& aside)
{
    if (!Exists(target))
        return std::rename(replacement.c_str(), target.c_str()) == 0;
    if (Exchange(replacement, target)) {
        // The new folder is in place; where the old one cannot be renamed it keeps the
        // replacement's name, which the caller removes as it removes `aside`.
        std::rename(replacement.c_str(), aside.c_str());
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (std::rename(target.c_str(), aside.c_str()) != 0)
        return false;
    if (std::rename(replacement.c_str(), target.c_str()) == 0)
        return true;
    std::rename(aside.c_str(), target.c_str());
    return false;
}

}  // namespace platform
