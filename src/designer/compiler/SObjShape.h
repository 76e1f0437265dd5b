#pragma once

#include <cstdint>

#include "designer/compiler/SObjHead.h"

// The part the outlined and filled static records share after their head: line width,
// line and fill colour, flags (bit 2: no fill) and a spare byte.
struct CSObjShape : CSObjHead {
    static constexpr uint8_t kNoFill = 0x04;

    explicit CSObjShape(uint16_t type) : CSObjHead(type) {}

    // Head, line width, colours, flags and spare when the archive stores.
    void SerializeShape(platform::Archive& archive) const;

    uint16_t m_lineWidth = 0;
    uint8_t m_lineColor = 0;
    uint8_t m_fillColor = 0;
    uint8_t m_flags = 0;
    uint8_t m_spare = 0;
};
