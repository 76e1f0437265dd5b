#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Archive;
}

// One compiled curve archive block, 64 bytes in the project file: what to sample, how
// often and how much, the three masks, the start and stop conditions, and the offsets of
// its tag records, tag names and archive path. The path is kept for the section and not
// written.
class COneGrBlock {
public:
    static constexpr uint16_t kNoMask = 65000;
    static constexpr size_t kSize = 64;

    void Serialize(platform::Archive& archive) const;

    uint16_t m_number = 100;
    uint8_t m_tagCount = 0;
    uint8_t m_flags = 0;
    uint32_t m_valueCount = 2;
    uint32_t m_period = 5;
    uint32_t m_tagOffset = 0;
    uint8_t m_maskFlags = 0;
    uint8_t m_storage = 0;
    uint16_t m_maskA = kNoMask;
    uint16_t m_maskB = kNoMask;
    uint16_t m_maskC = kNoMask;
    uint16_t m_fileCount = 1;
    uint16_t m_dateFormat = 0;
    uint32_t m_startValue = 0;
    uint16_t m_startTag = 0;
    uint8_t m_startKind = 0;
    uint8_t m_startCompare = 0;
    uint32_t m_startReserved = 0;
    uint32_t m_stopValue = 0;
    uint16_t m_stopTag = 0;
    uint8_t m_stopKind = 0;
    uint8_t m_stopCompare = 0;
    uint32_t m_stopCount = 0;
    uint32_t m_pathOffset = 0;
    uint32_t m_namesOffset = 0;

    std::string m_path;
};
