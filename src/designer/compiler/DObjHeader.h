#pragma once

#include <cstdint>

#include "designer/compiler/CoRect.h"

namespace platform {
class Archive;
}

// The head every dynamic record of a compiled mask file begins with, 28 bytes: the
// record's and the previous record's length in words, the object type and rectangle,
// frame, touch and caption modes, the disable and visibility condition and the object's
// position among the mask's dynamic objects.
struct CDObjHeader {
    static constexpr uint16_t kNoTag = 0xFFFF;
    // Bits of m_condFlags.
    static constexpr uint8_t kHasDisable = 0x01;
    static constexpr uint8_t kHasVisibility = 0x02;
    static constexpr uint8_t kOperableWhenZero = 0x40;
    static constexpr uint8_t kShownWhenZero = 0x80;
    // Option bits of m_inputMode.
    static constexpr uint8_t kOptionBit6 = 0x40;
    static constexpr uint8_t kOptionBit7 = 0x80;

    // The fields in file order when the archive stores.
    void Serialize(platform::Archive& archive) const;

    uint16_t m_length = 0;
    uint16_t m_prevLength = 0;
    uint16_t m_type = 0;
    CCoRect m_rect;
    uint8_t m_frameStyle = 0;
    uint8_t m_inputMode = 0;
    uint8_t m_displayMode = 0;
    uint8_t m_condFlags = 0;
    uint16_t m_disableTag = kNoTag;
    uint16_t m_hideTag = kNoTag;
    uint8_t m_disableKind = 0;
    uint8_t m_hideKind = 0;
    uint8_t m_disableColor = 0;
    uint8_t m_disableMode = 0;
    uint16_t m_objectIndex = 0;
};
