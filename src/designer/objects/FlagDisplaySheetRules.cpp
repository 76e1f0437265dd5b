/*
 * Turns a tag's data type into a bit count, the bit count into the largest state count, and a
 * requested count into one within that range. The other functions translate frame and mode values
 * between page and record, build the bit labels and resize the state list. No state is kept here,
 * so the caller passes each result on to the next step.
 */
#include "designer/objects/FlagDisplaySheetRules.h"

#include <algorithm>
#include <array>
#include <memory>

#include "designer/base/TextResources.h"

namespace FlagDisplaySheetRules {

namespace {

constexpr int32_t kSunken = 3;
constexpr int kFrameChoices = 3;

}  // namespace

int BitsOfDataType(int dataType)
{
    static constexpr std::array<int, 5> kBits = {8, 16, 32, 0, 1};
    if (dataType < 0 || dataType >= static_cast<int>(kBits.size()))
        return kBits[kUnknownTagDataType];
    return kBits[static_cast<size_t>(dataType)];
}

int LargestStateCount(int selectionMode, int bits)
{
    // Bit mode gives 9 states for 8 bits. Index mode gives 256 for 8 bits and 1 for 0 bits; 32
    // bits return early, before a shift too wide for an int.
    if (selectionMode != kIndexMode)
        return bits + 1;
    // 2 to the 14th is the first power above the limit.
    if (bits >= 14)
        return kMaxStates;
    return std::min(kMaxStates, 1 << std::max(0, bits));
}

int ClampStateCount(int count, int largest)
{
    // std::clamp needs an upper bound not below the lower one, so a largest count of 0 is raised
    // to 1.
    return std::clamp(count, 1, std::max(1, largest));
}

int32_t StoredOfFrameChoice(int choice)
{
    if (choice > 0 && choice < kFrameChoices)
        return choice;
    return kSunken;
}

bool ForcesNoFrame(int displayMode)
{
    return displayMode == 3 || displayMode == 4;
}

int SelectionModeOfRecord(int32_t indexMode)
{
    return (indexMode & 1) ? kIndexMode : kBitMode;
}

int32_t IndexModeOfSelection(int selectionMode)
{
    return selectionMode == kIndexMode ? 1 : 0;
}

std::vector<std::string> BitLabels(int count)
{
    std::vector<std::string> labels;
    if (count <= 0)
        return labels;
    labels.push_back(LoadResString(33101));
    for (int bit = 0; bit + 1 < count; ++bit)
        labels.push_back(FormatResString(33100, {bit}));
    return labels;
}

void ResizeStates(StateList& states, int count)
{
    const size_t wanted = static_cast<size_t>(std::max(0, count));
    while (states.size() < wanted)
        states.push_back(std::make_unique<CStateVfObject>(0));
    if (states.size() > wanted)
        states.resize(wanted);
}

}  // namespace FlagDisplaySheetRules
