#pragma once

#include <cstdint>

#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled mask change: the file number of the mask a touch opens.
class CDObjMask {
public:
    static constexpr uint16_t kType = 1000;
    static constexpr uint16_t kNoMask = 65000;

    CDObjMask() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    // File number of the mask opened; 65000 none.
    uint16_t m_targetMask = kNoMask;
};
