#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CLanguageData;
class CProjectData;
class CProjInfo;

// The rules of the panel settings sheet as its pages apply them to the open project: the
// error display, touch and keyboard settings and the system colours of the project
// information, the mask numbers and the start mask, the compile setting, the enhanced
// language switch and the system message output. Each change gives back whether it changed
// anything, so that a sheet closed without a change leaves the project unmodified.
namespace PanelSettingsRules {

inline constexpr int kTouchMaximum = 100;
// A start mask of 65000 is none, even when a mask carries that number.
inline constexpr int kNoStartMask = 65000;
inline constexpr int kMaxMaskNumber = 65000;
// What the number field takes at all; numbers above 65000 keep the previous one.
inline constexpr int kMaxTypedMaskNumber = 65535;
inline constexpr int kSystemMessageCount = 99;
// The entries of the touch signal list and of the compile setting list.
inline constexpr int kTouchChoices = 5;
inline constexpr int kCompileChoices = 2;

// Bit 0 of the error display flag word.
bool SetErrorDisplaySecond(CProjInfo& info, bool second);
bool ErrorDisplaySecond(const CProjInfo& info);
// A colour picked for one of the record's colour fields.
bool SetColor(int32_t& field, int index);

// The two touch values (tenths, 0 to 100) and the touch signal as the touch page stores
// them; values outside 0 to 100 are clamped.
bool StoreTouch(CProjInfo& info, int valueA, int valueB, int choice);
// A touch value in tenths printed with one decimal: 5 is "0.5", 15 "1.5", 100 "10.0";
// stored values outside 0 to 100 are clamped first.
std::string TouchValueText(int tenths);

// The entry of the size list that a newly chosen font slot shows: the old size where the
// font offers it, else the middle entry; -1 for an empty list.
int SizeIndexForNewSlot(const std::vector<std::string>& sizes, int size);
// The keyboard font as the page stores it: the selected slot and the size its entry shows.
// An empty slot list (-1) keeps the stored slot, an empty size list (size -1) the stored size.
bool StoreKeyboardFont(CProjInfo& info, int slot, int size);

// The mask numbering. The number of a mask list entry is the number of its compiled file.
struct MaskNumberResult {
    bool applied = false;
    // The number the entry has afterwards.
    int number = 0;
    // Message 187 was shown: another mask has that number.
    bool taken = false;
};
// Another entry with that number (as a 16-bit value) refuses it with message 187 and the
// other mask's name; a number below 0 or above 65000 keeps the previous one without a
// message; the entry's own number is accepted as it is.
MaskNumberResult SetMaskNumber(CProjectData& project, size_t entry, int number);
// The start mask's name; empty for none (65000) or a number no mask has.
std::string StartMaskName(const CProjectData& project);
// Whether the stored start mask is neither none nor the number of a mask.
bool StartMaskIsOrphan(const CProjectData& project);
// The start mask chosen by name: the mask's number, 65000 when no mask has that name.
bool StoreStartMask(CProjectData& project, const std::string& name);

// The list entry the compile setting word shows: the word itself, entry 0 when it is
// beyond the list.
int CompileChoiceShown(int word);
bool StoreCompileChoice(CProjInfo& info, int choice);

// The enhanced language settings: on sets bit 0 of the table's mode word; off first clears
// bit 0 of every language entry, then that of the table.
bool EnhancedSettings(const CLanguageData& table);
bool SetEnhancedSettings(CLanguageData& table, bool on);

// The enabled system messages written ascending, joined by "," without blanks ("1,5,7").
std::string SystemMessageText(const std::array<uint8_t, 16>& set);
// A typed list split at ","; each piece that reads wholly as an unsigned decimal number
// below 99 enables that message, every other piece is ignored.
std::array<uint8_t, 16> ParseSystemMessages(const std::string& text);
// The system message output as the page stores it: on takes the tag and the typed list,
// off empties the tag and every message.
bool StoreSystemMessages(CProjInfo& info, bool on, const std::string& tag, const std::string& text);

}  // namespace PanelSettingsRules
