#pragma once

#include <cstdint>
#include <vector>

#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled error window: its columns, font, and the message-list numbers of the
// message blocks it shows in three lists (blocks of type 0, of the other types, of type
// 2), which follow the record as words without counts of their own.
class CDObjErrorWnd {
public:
    static constexpr uint16_t kType = 1009;

    CDObjErrorWnd() { m_header.m_type = kType; }

    // The header, the fields, then list 1, list 2 and list 3; the counts are the lists'
    // sizes (low bytes). Nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    // Index of the date/time format in the project's name table; 0 without that column.
    uint16_t m_nameIndex = 0;
    // Bit 0 text column, bit 1 number column, bit 2 date and time column, bit 4 the
    // property record's option bit 4.
    uint8_t m_options = 0;
    uint8_t m_fontIndex = 0;
    uint8_t m_fontAttrA = 1;
    uint8_t m_fontAttrB = 1;
    std::vector<uint16_t> m_list1;
    std::vector<uint16_t> m_list2;
    std::vector<uint16_t> m_list3;
};
