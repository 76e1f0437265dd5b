#pragma once

#include <cstdint>

#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled value display: its tag, text position, font, and the colours and blink
// flags of the three limit states. The value entry shares the layout.
class CDObjVDisplay {
public:
    static constexpr uint16_t kType = 1004;

    CDObjVDisplay() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    uint16_t m_tag = CDObjHeader::kNoTag;
    uint8_t m_tagKind = 0;
    // Text position 0 to 2 in the low bits, bit 7 leading zeros.
    uint8_t m_options = 0;
    uint8_t m_fontIndex = 0;
    uint8_t m_fontAttrA = 1;
    uint8_t m_fontAttrB = 1;
    uint8_t m_align = 0;
    // State 0 above the upper limit, 1 between the limits, 2 below the lower limit.
    uint8_t m_foreColor0 = 0;
    uint8_t m_backColor0 = 0;
    uint8_t m_foreColor1 = 0;
    uint8_t m_backColor1 = 0;
    uint8_t m_foreColor2 = 0;
    uint8_t m_backColor2 = 0;
    // Bits 0 and 1 text and background blink in state 0, bits 2 and 3 in state 1, 4 and 5
    // in state 2.
    uint8_t m_blinkFlags = 0;

protected:
    // The layout with the given byte 42: spare for a display, the entry's key for an entry.
    void SerializeLayout(platform::Archive& archive, uint8_t byte42) const;
};
