#pragma once

#include <string>
#include <vector>

class CFuncs;
class COneFont;
class CLanguageData;

// A language's font slots turned into catalogue fonts, and the font and size lists of
// the editors. A font index is an index into the catalogue's font list, a font number
// the number a catalogue font carries. Combo boxes are given as the list of their entry
// texts (and the index of the selected entry): fillers replace the list, lookups read it.
// Without a catalogue (nullptr) there are no fonts.

// The index of the first catalogue font with that number (found set, the font given);
// when none, index 0, found clear and the catalogue's first font (nullptr when it has
// none).
int FindCatalogFontIndex(const CFuncs* funcs, int fontNumber, bool* found = nullptr, const COneFont** font = nullptr);

// The index of the size in the font's size list (found set); when it is not listed, the
// index of the entry before the first larger one, and 0 when the size is below the first
// entry or above every entry (found clear). A font index outside the catalogue gives 0.
int FindFontSizeIndex(const CFuncs* funcs, int fontIndex, int size, bool* found = nullptr);

// The font number in that slot of the language (found set); a slot outside the
// language's list gives slot 0's number (found clear), a language outside the table or
// one without slots gives 0 (found clear).
int GetLanguageFontNumber(const CLanguageData& table, int slot, int language, bool* found = nullptr);

// The entry's text read as a decimal number (blanks around it allowed); -1 when it is
// not a number of 0 to 2147483647 or the index is outside the list.
int GetComboItemNumber(const std::vector<std::string>& items, int index);

// Fills the list with the sizes of the font of the language's slot (slot 0 when the slot
// does not exist; the first catalogue font when the number is not in the catalogue), one
// decimal text per size. Selects the entry equal to the size, else the entry the mask
// drawing and the compile take for it (FindFontSizeIndex), so that a sheet shows the size
// the object is drawn with, and gives the selected entry's size back. Returns the
// selected index (-1 for an empty list, the size then unchanged) and gives the font index.
int FillFontSizeCombo(std::vector<std::string>& items, const CLanguageData& table, const CFuncs* funcs,
                      int language, int slot, int& size, int* fontIndex = nullptr);

// "%02d: %s" of the slot number and the font name.
std::string FormatFontSlotText(int slot, const std::string& fontName);

// Replaces the list by one "%02d: %s" entry per font slot of the language: the slot
// number and the name of its catalogue font.
void FillLanguageFontCombo(std::vector<std::string>& items, const CLanguageData& table, const CFuncs* funcs,
                           int language);

// The index of the entry "%02d: %s" of the slot and its font's name; 0 when no entry
// matches exactly.
int SelectLanguageFontInCombo(const std::vector<std::string>& items, int slot, const CLanguageData& table,
                              const CFuncs* funcs, int language);

// Takes the selected entry (the first when none is selected, and selected becomes 0) and
// finds the catalogue font whose name equals its text ignoring case: its index and the
// font; else 0 and nullptr.
int FindFontByComboText(const std::vector<std::string>& items, int& selected, const CFuncs* funcs,
                        const COneFont** font = nullptr);
