/*
 * Flushes a whole file system through syncfs, which needs an open descriptor on it, here that of
 * the folder.
 */
#include "platform/FileSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool SyncFileSystem(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::syncfs(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

}  // namespace platform
