#pragma once

#include <cstdint>
#include <string>

// Modification times in whole seconds since 1970, the resolution at which the build-state
// check compares a compiled project with its sources.

// True with the file's modification time when the file exists; the time stays as it was
// otherwise.
bool GetFileModifyTime(const std::string& path, std::int64_t* time);
// Sets the file's modification time to the given one, or to now without one, keeping its
// access time and everything else; false when the file does not exist.
bool SetFileModifyTime(const std::string& path, const std::int64_t* time);
