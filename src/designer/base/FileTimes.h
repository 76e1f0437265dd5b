#pragma once

#include <cstdint>
#include <string>

// Modification times in whole seconds since 1970, the resolution at which the build-state
// check compares a compiled project with its sources.

// 1 and the last modification time of the file (found whatever its case) in seconds since
// 1970; 0 with the time unchanged when there is no such regular file.
int GetFileModifyTime(const std::string& path, std::int64_t* time);
// Sets the file's modification time to the given one, or to now without one, keeping its
// access time and everything else; false when the file does not exist.
bool SetFileModifyTime(const std::string& path, const std::int64_t* time);
