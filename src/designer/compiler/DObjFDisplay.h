#pragma once

#include <cstdint>

#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled flag display: its tag, index mode and state count.
class CDObjFDisplay {
public:
    static constexpr uint16_t kType = 1003;

    CDObjFDisplay() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    uint16_t m_tag = CDObjHeader::kNoTag;
    uint8_t m_tagKind = 0;
    // Index mode: bit 0 the tag's value selects the state directly.
    uint8_t m_options = 0;
    // States, and captions that follow.
    uint16_t m_stateCount = 0;
};
