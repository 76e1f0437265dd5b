#pragma once

#include <cstdint>

// One entry of the compiled font table: a catalogue font in one size for one language,
// and the slot of the language's font list it was taken from.
struct CCompFont {
    uint32_t m_fontNumber = 0;
    uint32_t m_fontSize = 0;
    uint32_t m_language = 0;
    uint32_t m_fontSlot = 0;
};
