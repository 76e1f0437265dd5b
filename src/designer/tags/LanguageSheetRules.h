#pragma once

#include <string>
#include <vector>

class CFuncs;
class CLanguageData;

// The decisions of the project language sheet that need no window: the lines its lists
// show, the language files it looks for, the font slot operations and the name check.
// Names and font names are the 8-bit strings of the table (code page 1252).
namespace LanguageSheetRules {

inline constexpr int kLastLanguage = 99;
// Compiled font indexes are single bytes: no language gets more slots.
inline constexpr size_t kMaxSlots = 255;

// "g" and the number, a colon, TAB, the name, TAB and the error print font: under enhanced
// settings in graphic mode the catalogue font of the error slot, ": " and the size, else
// text 836.
std::string LanguageListLine(const CLanguageData& table, const CFuncs* funcs, int language, bool enhanced);
// "%02d:    %s" of a language that has a text file.
std::string CurrentLanguageLine(int language, const std::string& name);
// The number at the start of such a line ("%02d:"); -1 when there is none.
int ParseCurrentLanguageLine(const std::string& line);

// Whether the project has the language's text file "<title>.gNN" in its folder, whatever
// the file name's case.
bool HasLanguageFile(const std::string& projectDir, const std::string& projectFile, int language);

// The line of a slot: "%02d:\t%s" with the name of the catalogue font of that number (the
// first catalogue font for a number it lacks); "%02d:\t ???" without catalogue fonts.
std::string SlotLine(const CFuncs* funcs, int slot, int fontNumber);
// The catalogue fonts the font combo boxes offer (names, in catalogue order, without the
// fonts not offered in mode 1).
std::vector<std::string> OfferedFontNames(const CFuncs* funcs);

// The language number after a step of the spin (up raises it), kept within 0 to 99.
int StepLanguage(int language, int steps);

// Add: one slot more for every language, fontB for language B, fontA for all others.
// False (nothing added) when the slots are at their limit.
bool AddSlot(CLanguageData& table, int languageB, int fontA, int fontB);
// Delete is offered when A's or B's selected slot is the last of its language and A's
// selection is not slot 0.
bool CanDeleteSlot(const CLanguageData& table, int languageA, int slotA, int languageB, int slotB);
// Removes A's selected slot from every language, only when it is A's last slot and not
// slot 0; true when it did.
bool DeleteSlot(CLanguageData& table, int languageA, int slotA);
// Puts the font into the slot of the language; false when the slot does not exist.
bool SetSlotFont(CLanguageData& table, int language, int slot, int fontNumber);
// The selection of a refilled slot list: the previous one, or the last slot when the list
// is shorter now (-1 without slots).
int RefilledSelection(int previous, int slotCount);

enum class NameCheck { Valid, TooLong, NotStorable };
// A name the settings dialog takes (UTF-8 as typed): at most 20 bytes in code page 1252,
// every character storable there. The stored bytes are given out when valid.
NameCheck CheckLanguageName(const std::string& typed, std::string* stored);
// The message of a refused name: 44341 too long, 44342 not storable.
unsigned NameCheckMessage(NameCheck check);

}  // namespace LanguageSheetRules
