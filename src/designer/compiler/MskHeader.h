#pragma once

#include <cstdint>

#include "designer/compiler/CoRect.h"
#include "designer/model/FileHeader.h"

namespace platform {
class Archive;
}

// The head of a compiled mask file, 82 bytes: the compiled file head, the mask's screen
// saver, background and used area, its mode and further values, and where the static
// objects, the dynamic objects, the data-block table and the mask name lie.
struct CMskHeader {
    static constexpr uint32_t kSize = 82;
    static constexpr uint16_t kNoMask = 65000;
    static constexpr uint8_t kNoBackground = 0x04;

    // The fields in file order when the archive stores.
    void Serialize(platform::Archive& archive);

    CFileHeader m_fileHeader;
    uint16_t m_saverTime = 0;
    uint16_t m_saverTime2 = 0;
    uint8_t m_backColor = 0;
    uint8_t m_flags = 0;
    CCoRect m_usedRect;
    uint16_t m_saverMask = kNoMask;
    uint8_t m_maskMode = 0;
    uint8_t m_pageCount = 1;
    uint16_t m_maskValueA = 0;
    uint16_t m_maskValueB = 1;
    uint16_t m_staticCount = 0;
    uint32_t m_staticOffset = 0;
    uint16_t m_dynamicCount = 0;
    uint32_t m_dynamicOffset = 0;
    uint32_t m_lastDynamicOffset = 0;
    uint16_t m_blockCount = 0;
    uint32_t m_blockTableOffset = 0;
    uint16_t m_nameLength = 0;
    uint32_t m_nameOffset = 0;
};
