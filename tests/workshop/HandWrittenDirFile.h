#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test {

inline void PutWord(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A directory file written by hand after its layout: the 32-byte head "DIRVF1" (size,
// version 221, counter, content and reserved words), firmware kind and a reserved byte,
// the runtime name in 12 bytes, width and height, four reserved bytes, the count and the
// positions of the type table (70), the offsets (70 + n) and the names (70 + 5n), then
// the types, the offsets and each name with a zero byte.
inline std::string DirFile(const std::vector<std::pair<uint8_t, std::string>>& entries, uint8_t firmwareKind = 1)
{
    const uint32_t count = static_cast<uint32_t>(entries.size());
    std::string names;
    std::vector<uint32_t> offsets;
    for (const auto& entry : entries) {
        offsets.push_back(static_cast<uint32_t>(names.size()));
        names += entry.second;
        names += '\0';
    }
    const uint32_t size = 70 + 5 * count + static_cast<uint32_t>(names.size());
    std::string bytes = std::string("DIRVF1") + std::string(2, '\0');
    PutWord(bytes, size, 4);
    PutWord(bytes, 221, 4);
    PutWord(bytes, 7, 4);
    PutWord(bytes, 0, 4);
    PutWord(bytes, 0, 4);
    PutWord(bytes, 0, 4);
    bytes += static_cast<char>(firmwareKind);
    bytes += '\0';
    bytes += std::string("NVKW1.EXE") + std::string(3, '\0');
    PutWord(bytes, 640, 2);
    PutWord(bytes, 480, 2);
    PutWord(bytes, 0, 4);
    PutWord(bytes, count, 4);
    PutWord(bytes, 70, 4);
    PutWord(bytes, 70 + count, 4);
    PutWord(bytes, 70 + 5 * count, 4);
    for (const auto& entry : entries)
        bytes += static_cast<char>(entry.first);
    for (uint32_t offset : offsets)
        PutWord(bytes, offset, 4);
    return bytes + names;
}

}  // namespace test
