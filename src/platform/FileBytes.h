#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct FileReadResult {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;  // why it failed, for logs
};

struct FileWriteResult {
    bool ok = false;
    std::string error;  // why it failed, for logs
};

// The whole content of a file.
[[nodiscard]] FileReadResult ReadFileBytes(const std::filesystem::path& file);

// Writes the bytes into a temporary file beside the target, syncs it and renames it over
// the target, so the target is either the old file or the new one, never half written.
// Below a folder that is synced as a whole (SyncedAsWhole) the file is written in place
// without its own sync: the folder's owner discards it on a failure and syncs it once.
[[nodiscard]] FileWriteResult WriteFileBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// While one lives, its folder is a new tree that is synced once, as a whole, before it
// takes the place of an old one (or is removed), so the files written into it need no
// temporary file and no sync of their own.
class SyncedAsWhole {
public:
    explicit SyncedAsWhole(std::string folder);
    ~SyncedAsWhole();
    SyncedAsWhole(const SyncedAsWhole&) = delete;
    SyncedAsWhole& operator=(const SyncedAsWhole&) = delete;

private:
    std::string m_folder;
};

// The lines of a text file's bytes, split at each line feed, a CR before it dropped; a
// last line without a line feed counts, the empty rest after a final one does not.
std::vector<std::string> SplitTextLines(std::span<const uint8_t> bytes);

}  // namespace platform
