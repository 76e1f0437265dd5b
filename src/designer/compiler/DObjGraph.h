#pragma once

#include <cstdint>

#include "designer/compiler/CoRect.h"
#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled curve diagram: block, axes, grid, colours and limits; its curve records follow
// it.
class CDObjGraph {
public:
    static constexpr uint16_t kType = 1007;
    static constexpr uint16_t kNoBlock = 100;

    CDObjGraph() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    // Curve archive block shown; 100 when none was found.
    uint16_t m_blockNumber = kNoBlock;
    uint16_t m_diagramNumber = 0;
    uint16_t m_minSpaceX = 0;
    uint8_t m_rulerMode = 0;
    uint8_t m_axisFlags = 0;
    uint16_t m_rulerTag = CDObjHeader::kNoTag;
    uint8_t m_rulerKind = 0;
    CCoRect m_plotRect;
    uint16_t m_xGridDistance = 0;
    uint16_t m_yGridDistance = 0;
    uint16_t m_xScaleDistance = 0;
    uint16_t m_yScaleDistance = 0;
    uint8_t m_xScaleColor = 0;
    uint8_t m_yScaleColor = 0;
    uint8_t m_xGridColor = 0;
    uint8_t m_yGridColor = 0;
    uint8_t m_plotColor = 0;
    uint8_t m_backColor = 0;
    uint8_t m_rulerColor = 0;
    // Curve records that follow the record.
    uint8_t m_curveCount = 0;
    uint16_t m_viewValue = 0;
    uint32_t m_valueCount = 0;
    // Bit 0 Y minimum and bit 2 Y maximum from a tag.
    uint8_t m_limitFlags = 0;
    uint32_t m_yMin = 0;
    uint32_t m_yMax = 0;
};
