#pragma once

#include <cstdint>

#include "designer/compiler/CoText.h"
#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled help window: the text settings help texts are shown in.
class CDObjHelpWnd {
public:
    static constexpr uint16_t kType = 1013;

    CDObjHelpWnd() { m_header.m_type = kType; }

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    CCoText m_text;
};
