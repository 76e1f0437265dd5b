#pragma once

#include <vector>

#include "designer/compiler/CompFont.h"

class COneFont;

// The compiled font index of a font slot and size of a language: the first entry of the
// table from index 1 on with the same catalogue font number and size (language and slot
// are not compared), else a new entry appended. Entry 0, the panel's system font, is
// matched only by appending to an empty table. hasSlot becomes 1 when the language has
// that slot, else 0; font receives the catalogue font of the number (the catalogue's
// first font when the number is unknown, nullptr without a catalogue).
int GetFontIndex(const FontCatalogues& catalogues, int slot, int size, int language, std::vector<CCompFont>& table,
                 const COneFont** font = nullptr, int* hasSlot = nullptr);
// The same on the application's language table and function catalogue.
int GetFontIndex(int slot, int size, int language, std::vector<CCompFont>& table, const COneFont** font = nullptr,
                 int* hasSlot = nullptr);

// The application's language table and function catalogue; the language table is
// missing without an application.
FontCatalogues CurrentFontCatalogues();
