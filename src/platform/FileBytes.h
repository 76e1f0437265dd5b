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

// Writes the bytes into a temporary file beside the target and renames it over the
// target, so the target is either the old file or the new one, never half written.
[[nodiscard]] FileWriteResult WriteFileBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// The lines of a text file's bytes, split at each line feed, a CR before it dropped; a
// last line without a line feed counts, the empty rest after a final one does not.
std::vector<std::string> SplitTextLines(std::span<const uint8_t> bytes);

}  // namespace platform
