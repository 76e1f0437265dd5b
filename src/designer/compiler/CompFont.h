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

class CFuncs;
class CLanguageData;

// What the compiled font table is looked up in: the project's language table (font slots)
// and the function catalogue (fonts and their sizes). With either missing no language has
// a slot and no font is found.
struct FontCatalogues {
    const CLanguageData* m_languages = nullptr;
    const CFuncs* m_funcs = nullptr;
};
