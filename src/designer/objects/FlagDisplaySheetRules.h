#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/model/StateVfObject.h"

// The decisions of the flag display sheet that need no window: how many states a tag
// allows in each selection mode, the frame translation, the bit labels and the state count.
namespace FlagDisplaySheetRules {

// Selection modes (bit 0 of the record's index mode).
inline constexpr int kBitMode = 0;
inline constexpr int kIndexMode = 1;
// More states than this are never offered.
inline constexpr int kMaxStates = 10000;
// The data type the page assumes for a tag that is not found.
inline constexpr int kUnknownTagDataType = 0;

// Bits of the tag by its data type: byte 8, word 16, double word 32, error tag 0, bit tag
// 1; any other data type as a byte.
int BitsOfDataType(int dataType);
// Bit mode: one state per bit and one for no bit set. Index mode: one per value, 2 to the
// power of the bits, at most 10000.
int LargestStateCount(int selectionMode, int bits);
// The state count brought into 1 to the largest count.
int ClampStateCount(int count, int largest);

// The first radio is stored as 3, the others as their index; a choice no radio stands for
// is stored as 3 too.
int32_t StoredOfFrameChoice(int choice);
// Display modes 3 and 4 show no frame.
inline constexpr int kNoFrameChoice = 2;
bool ForcesNoFrame(int displayMode);

int SelectionModeOfRecord(int32_t indexMode);
int32_t IndexModeOfSelection(int selectionMode);

// The bit mode labels of that many states: text 33101 (no bit set), then text 33100 with
// the bit numbers 0 to count - 2.
std::vector<std::string> BitLabels(int count);

// Appends default states (state number 0) or deletes states from the end until the list
// holds count states.
void ResizeStates(StateList& states, int count);

}  // namespace FlagDisplaySheetRules
