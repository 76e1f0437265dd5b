#pragma once

#include <cstdint>

#include "designer/compiler/CoText.h"
#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled time/date display: its format name and the text settings.
class CDObjTimeDate {
public:
    static constexpr uint16_t kType = 1011;

    CDObjTimeDate() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    // Index of the format in the project's name table.
    uint16_t m_nameIndex = 0;
    CCoText m_text;
};
