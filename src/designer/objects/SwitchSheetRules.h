#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "designer/model/StateVfObject.h"

// The decisions of the switch sheet that need no window: the number range by switch type
// and tag width, the bit masks as eight binary byte texts, which controls are enabled, and
// the state labels.
namespace SwitchSheetRules {

// Switch types: 0 step up, 1 step down (positions), 2 set mask, 3 toggle masks (bit types).
inline constexpr int kStepUp = 0;
inline constexpr int kStepDown = 1;
inline constexpr int kSetMask = 2;
inline constexpr int kToggleMasks = 3;
bool IsBitType(int switchType);

// Bits of the tag by its data type (0 byte, 1 word, 2 double word); any other, as for a
// tag that is not found, counts as a byte.
int BitCount(int dataType);

struct NumberRange {
    int minimum = 0;
    int maximum = 0;
    bool operator==(const NumberRange&) const = default;
};
// Positions 1 to the bit count for the step types, a bit number 0 to the bit count - 1
// for the bit types.
NumberRange RangeOf(int switchType, int bits);
int ClampNumber(int number, NumberRange range);

// The mask of the single bit; 0 for a bit number outside 0 to 31.
uint32_t SingleBit(int number);

// Whether the page opens with mask entry set (the masks are then shown byte by byte):
// only for the bit types, and not when the masks are what the bit number alone gives (the
// ON mask its single bit and, for toggling, the OFF mask 0), so that no stored mask is
// lost by an OK. The number is the clamped one.
bool OpensWithMaskEntry(int switchType, int number, uint32_t maskOn, uint32_t maskOff);

// The eight mask texts: the ON bytes 0 to 3 (bits 0-7 first), then the OFF bytes 0 to 3.
using MaskTexts = std::array<std::string, 8>;
inline constexpr int kOffTexts = 4;
// Empty for the step types and beyond the tag's width; within it, with mask entry the
// bytes of both masks as 8-digit binary numbers, without it the single bit of the number
// in the ON texts and "00000000" in the OFF texts.
MaskTexts BuildMaskTexts(int switchType, bool maskEntry, int bits, int number, uint32_t maskOn, uint32_t maskOff);
// One byte of a mask from its binary text; an empty text, or one that is no binary byte,
// counts as 0.
uint32_t ParseMaskByte(const std::string& text);
// The ON (first) or OFF (second) mask from four byte texts.
uint32_t MaskOfTexts(const MaskTexts& texts, bool off);

// Which controls the page enables for the tag width, the switch type and mask entry.
struct Enabling {
    bool wrapAround = false;       // 1350, 1351
    bool maskEntry = false;        // 1352, 1353
    std::array<bool, 4> on{};      // ON byte edits, bits 0-7 first
    std::array<bool, 4> off{};     // OFF byte edits
    bool lowerLabel = false;       // 1510
    bool upperLabel = false;       // 1509: double-word tags only
    int numberLabel = 0;           // text number of label 1263
    bool operator==(const Enabling&) const = default;
};
Enabling EnablingOf(int switchType, bool maskEntry, int bits);

// The labels of the state selector: for the bit types the two states of the bit number
// (texts 33099 and 33100), for the step types one per position 0 to number - 1 (33100).
std::vector<std::string> StateLabels(int switchType, int number);
// The selected state after the selector was refilled: for the bit types an index above 1
// becomes 0, for the step types an index no longer listed becomes the last position (0
// when there is none).
int CurrentStateAfterRefill(int switchType, int labelCount, int current);

// The working states: at least as many as a new switch has, so that every position of the
// largest range has its state; missing ones are appended as default states.
void PadStates(StateList& states);

}  // namespace SwitchSheetRules
