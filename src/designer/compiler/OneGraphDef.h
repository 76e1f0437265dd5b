#pragma once

#include <cstdint>

namespace platform {
class Archive;
}

// One curve of a compiled curve diagram, 8 bytes, written after the diagram's record.
class COneGraphDef {
public:
    void Serialize(platform::Archive& archive) const;

    // Position of the curve's tag in the block's tag list.
    uint8_t m_curveIndex = 0;
    // Number of the curve definition in the property record (0 to 31).
    uint8_t m_definition = 0;
    uint16_t m_curveFlags = 0;
    uint8_t m_curveColor = 0;
    uint8_t m_curveRulerKind = 0;
    uint16_t m_curveRulerTag = 0xFFFF;
};
