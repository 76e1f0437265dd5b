#pragma once

#include <cstdint>

#include "designer/compiler/CoText.h"
#include "designer/compiler/DObjHeader.h"

namespace platform {
class Archive;
}

// The compiled recipe object: the recipe's place in the project file's recipe section,
// the look of its text, the colours of the two record groups, the recipe mode and the
// functions the panel enables.
class CDObjRecipe {
public:
    static constexpr uint16_t kType = 1008;
    static constexpr uint16_t kNoDefinition = 0xFFFF;
    static constexpr uint8_t kAllFunctions = 7;

    // The group colours start at the palette entries nearest to dark green.
    CDObjRecipe();

    // The header, then the fields in file order; nothing when the archive is loading.
    void Serialize(platform::Archive& archive) const;

    CDObjHeader m_header;
    // Position of the recipe's definition in the recipe section; none for an object
    // without a recipe name.
    uint16_t m_defIndex = 0;
    CCoText m_text;
    uint8_t m_color1 = 0;
    uint8_t m_color2 = 0;
    uint8_t m_mode = 0;
    uint8_t m_enable = kAllFunctions;
};
