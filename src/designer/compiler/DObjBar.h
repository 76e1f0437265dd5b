#pragma once

#include <cstdint>

#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled bargraph: its tag, scale, colours, touch function and limit marks.
class CDObjBar {
public:
    static constexpr uint16_t kType = 1006;

    CDObjBar() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    uint16_t m_tag = CDObjHeader::kNoTag;
    uint8_t m_tagKind = 0;
    uint8_t m_direction = 0;
    // 0 no scale, 1 first side, 2 second side.
    uint8_t m_scaleSide = 0;
    uint8_t m_scaleDivisions = 0;
    uint8_t m_scaleColor = 0;
    uint8_t m_backColor = 0;
    uint8_t m_barColor1 = 0;
    uint8_t m_barColor2 = 0;
    uint8_t m_barColor3 = 0;
    // Low byte of the function started on touch, 0 none.
    uint8_t m_function = 0;
    uint8_t m_options = 0;
    // Bits 0 to 2: lower, middle, upper mark from a tag; 0x88 any mark defined.
    uint8_t m_markFlags = 0;
    // A constant, (kind code << 16) | tag number, or 0xFFFF for an unknown tag.
    uint32_t m_mark1 = 0;
    uint32_t m_mark2 = 0;
    uint32_t m_mark3 = 0;
};
