#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/compiler/CompFont.h"
#include "designer/compiler/FontIndex.h"
#include "designer/compiler/SectionPlace.h"

class CCompileContext;

namespace platform {
class Archive;
}

// The two font sections of the compiled project file. A project language names its fonts
// by slot; every (slot, size) pair in use becomes an entry of the context's compiled font
// table (GetFontIndex), which the language font map and the font section describe to the
// panel. The catalogues are the application's unless others are given.

// Where the language font map went: the language count L (header 496) and the font count
// F (498), the map of L rows of F bytes (offset at 500) and the L pairs of the language
// table (504).
struct LanguageFontMapPlace {
    uint16_t m_languageCount = 0;
    uint16_t m_fontCount = 0;
    uint32_t m_mapOffset = 0;
    uint32_t m_tableOffset = 0;
};

// The number of languages the project has text files for: one more than the highest n
// for which "<title>.gNN" exists in the project folder (found whatever its case), 0 when
// none does.
int CountProjectLanguages(const std::string& projectDir, const std::string& projectTitle);

// Appends the language font map: row i, column j the compiled font that language i draws
// where language 0 draws font j (fonts it appends take no column); then per language its
// print mode byte and the compiled font of its print font when the mode's bit 0 is set,
// else 0.
LanguageFontMapPlace WriteLanguageFontMap(CCompileContext& context, platform::Archive& archive,
                                          const std::string& projectDir, const std::string& projectTitle,
                                          const FontCatalogues& catalogues = CurrentFontCatalogues());

// Where the font section went: the font file list (count at header 288, offset at 290)
// and the TrueType font table (length at 490, 0xFFFF from 65536 bytes on; offset at 492).
struct FontSectionPlace {
    SectionPlace m_fileList;
    SectionPlace m_trueTypeTable;
};

// The folders the font section copies between, and whether the panel takes PCX pictures
// (its font files are then the ".fn0" twins).
struct FontFileFolders {
    std::string m_programFontsDir;
    std::string m_outputApplDir;
    bool m_pcxPanel = false;
};

// Copies the font file of every compiled font from the program's fonts folder into the
// output application folder's "fonts/" and appends its name to the font file list, then
// appends the TrueType definition of every compiled font, in the same order. A copy that
// fails is logged (33029) and the next font follows; message 33166 gives the count.
FontSectionPlace WriteFontSection(CCompileContext& context, platform::Archive& archive,
                                  const FontFileFolders& folders,
                                  const FontCatalogues& catalogues = CurrentFontCatalogues());

// The font file of the compiled font as the panel lists it: the catalogue's file of that
// size in lower case, without folder, with the extension "fn0" on PCX panels; empty when
// the catalogue has no such font or size.
std::string CompiledFontFileName(const FontCatalogues& catalogues, const CCompFont& entry, bool pcxPanel);
