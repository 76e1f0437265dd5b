#pragma once

#include <cstdint>

#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled help button: the help text it opens.
class CDObjHelpBtn {
public:
    static constexpr uint16_t kType = 1012;

    CDObjHelpBtn() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    // Position of the help text in the project's help text list.
    uint16_t m_helpText = 0;
};
