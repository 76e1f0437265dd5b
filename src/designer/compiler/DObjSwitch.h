#pragma once

#include <cstdint>

#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled switch: its tag, switch type and the values it steps through or writes.
class CDObjSwitch {
public:
    static constexpr uint16_t kType = 1002;

    CDObjSwitch() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    uint16_t m_tag = CDObjHeader::kNoTag;
    uint8_t m_tagKind = 0;
    // Switch type 0 to 3 in the low bits, bit 7 wrap around.
    uint8_t m_options = 0;
    // Types 2 and 3: the bit shown.
    uint8_t m_bitNumber = 0;
    // Types 0 and 1 the number of positions, types 2 and 3 the ON value.
    uint32_t m_value1 = 0;
    // Type 3: the OFF value.
    uint32_t m_value2 = 0;
};
