#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Small functions several parts of the runtime share.

struct DiskSpace {
    uint64_t freeToCaller = 0;
    uint64_t total = 0;
    uint64_t totalFree = 0;
};

// The volume holding the path (the current folder for an empty path); false when it
// cannot be found.
bool GetDiskSpace(const std::string& path, DiskSpace& space);
uint64_t GetDiskFreeBytes(const std::string& path);
uint64_t GetDiskTotalBytes(const std::string& path);

// A text into a fixed-length record field: zero-padded; a text of exactly the field's
// length has no terminator, a longer one leaves the field empty. Readers bound such
// fields by their length.
void CopyToFixedField(const std::string& text, uint8_t* field, size_t fieldLength);
// 1234567 gives "1'234'567 Bytes".
std::string FormatByteCount(int64_t count);
// A letter or digit of the ASCII range.
bool IsAlnumChar(char c);
