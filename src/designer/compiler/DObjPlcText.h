#pragma once

#include <cstdint>

#include "designer/compiler/CoText.h"
#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled text display: the text data block it shows and the text settings.
class CDObjPlcText {
public:
    static constexpr uint16_t kType = 1010;

    CDObjPlcText() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    // Message-list number of the block; 0xFFFF when not found.
    uint16_t m_blockNumber = CDObjHeader::kNoTag;
    // Low byte of the input function, 0 none.
    uint8_t m_options = 0;
    // Bit 0 from bit 0 of the block's option word.
    uint8_t m_blockFlags = 0;
    CCoText m_text;
};
