#pragma once

#include <string>

namespace platform {

// Writes everything cached for the file system holding the folder to its medium, so a
// removable carrier can be pulled once this returns. False when that failed.
bool SyncFileSystem(const std::string& folder);

}  // namespace platform
