#pragma once

#include <cstdint>

#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled button: its bit tag and how a touch sets it.
class CDObjBtn {
public:
    static constexpr uint16_t kType = 1001;

    CDObjBtn() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    uint16_t m_tag = CDObjHeader::kNoTag;
    uint8_t m_tagKind = 0;
    // Bit 0 inverted polarity, bit 1 each touch sets the ON value.
    uint8_t m_options = 0;
};
