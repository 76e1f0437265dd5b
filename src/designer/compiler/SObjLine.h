#pragma once

#include "designer/compiler/CoPnt.h"
#include "designer/compiler/SObjHead.h"

// A line of width 1 (static type 2, 16 bytes): head, width, colour, spare, two points.
struct CSObjLine : CSObjHead {
    CSObjLine() : CSObjHead(kLine) {}

    void Serialize(platform::Archive& archive) const;

    uint16_t m_lineWidth = 0;
    uint8_t m_lineColor = 0;
    uint8_t m_spare = 0;
    CCoPnt m_start;
    CCoPnt m_end;
};
