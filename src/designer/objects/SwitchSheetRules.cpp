/*
 * Turns switch type, tag width and bit number into what the switch sheet shows, and edited mask
 * texts back into 32-bit masks. The functions keep nothing between calls: BitCount gives the width
 * for RangeOf, and ClampNumber applies that range before the number reaches the mask functions.
 * BuildMaskTexts and MaskOfTexts share one layout, lowest byte first and OFF texts from kOffTexts,
 * so a change to one must be matched in the other.
 */
#include "designer/objects/SwitchSheetRules.h"

#include <algorithm>
#include <memory>

#include "designer/base/TextResources.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/model/VfSwitch.h"

namespace SwitchSheetRules {

namespace {

constexpr int kBytesPerMask = 4;
constexpr int kBitsPerByte = 8;
constexpr int kByteTagDataType = 0;
const std::string kZeroByte = "00000000";

std::string BinaryByte(uint32_t byte)
{
    // Bit 0 lands in the rightmost character, so 0x05 gives "00000101".
    std::string text(kBitsPerByte, '0');
    for (int bit = 0; bit < kBitsPerByte; ++bit)
        if (byte & (1u << bit))
            text[static_cast<size_t>(kBitsPerByte - 1 - bit)] = '1';
    return text;
}

uint32_t ByteOf(uint32_t mask, int byte)
{
    return (mask >> (byte * kBitsPerByte)) & 0xFFu;
}

}  // namespace

bool IsBitType(int switchType)
{
    return switchType == kSetMask || switchType == kToggleMasks;
}

int BitCount(int dataType)
{
    switch (dataType) {
    case 1:
        return 16;
    case 2:
        return 32;
    default:
        return 8;
    }
}

NumberRange RangeOf(int switchType, int bits)
{
    if (IsBitType(switchType))
        return {0, bits - 1};
    return {1, bits};
}

int ClampNumber(int number, NumberRange range)
{
    // std::clamp needs minimum <= maximum, which RangeOf meets for each width BitCount returns.
    return std::clamp(number, range.minimum, range.maximum);
}

uint32_t SingleBit(int number)
{
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    return number >= 0 && number < 32 ? 1u << number : 0u;
}

bool OpensWithMaskEntry(int switchType, int number, uint32_t maskOn, uint32_t maskOff)
{
    if (!IsBitType(switchType))
        return false;
    // With number 3 an ON mask of 0x08 counts as a single bit, while 0x0C does not and opens mask
    // entry.
    const bool singleBit = maskOn == SingleBit(number);
    // A toggle switch uses its OFF mask too; opening it as a single bit would show that
    // mask as 0 and store 0 for it.
    if (switchType == kToggleMasks)
        return !(singleBit && maskOff == 0);
    return !singleBit;
}

MaskTexts BuildMaskTexts(int switchType, bool maskEntry, int bits, int number, uint32_t maskOn, uint32_t maskOff)
{
    MaskTexts texts;
    if (!IsBitType(switchType))
        return texts;
    // A 16-bit tag gives 2 bytes: texts 0, 1, 4 and 5 are filled, and 2, 3, 6 and 7 stay empty.
    const int bytes = std::min(kBytesPerMask, bits / kBitsPerByte);
    const uint32_t on = maskEntry ? maskOn : SingleBit(number);
    const uint32_t off = maskEntry ? maskOff : 0u;
    for (int byte = 0; byte < bytes; ++byte) {
        texts[static_cast<size_t>(byte)] = BinaryByte(ByteOf(on, byte));
        texts[static_cast<size_t>(kOffTexts + byte)] = BinaryByte(ByteOf(off, byte));
    }
    return texts;
}

uint32_t ParseMaskByte(const std::string& text)
{
    if (text.empty())
        return 0;
    std::string copy = text;
    int64_t value = 0;
    if (!ParseTagValue(kByteTagDataType, TagFormat::Binary, copy, value, false, true, false))
        return 0;
    // Cutting to 8 bits keeps a value from spilling into the neighbouring bytes when MaskOfTexts
    // shifts it.
    return static_cast<uint32_t>(value) & 0xFFu;
}

uint32_t MaskOfTexts(const MaskTexts& texts, bool off)
{
    const size_t first = off ? kOffTexts : 0;
    uint32_t mask = 0;
    // Texts left empty beyond the tag's width parse to 0, so mask bits above that width are
    // dropped here.
    for (int byte = 0; byte < kBytesPerMask; ++byte)
        mask |= ParseMaskByte(texts[first + static_cast<size_t>(byte)]) << (byte * kBitsPerByte);
    return mask;
}

Enabling EnablingOf(int switchType, bool maskEntry, int bits)
{
    Enabling enabling;
    const bool bitType = IsBitType(switchType);
    enabling.wrapAround = !bitType;
    enabling.maskEntry = bitType;
    enabling.numberLabel = bitType ? TextId(33046) : TextId(33047);
    const bool onEnabled = bitType && maskEntry;
    const bool offEnabled = switchType == kToggleMasks && maskEntry;
    const int bytes = std::min(kBytesPerMask, bits / kBitsPerByte);
    for (int byte = 0; byte < bytes; ++byte) {
        enabling.on[static_cast<size_t>(byte)] = onEnabled;
        enabling.off[static_cast<size_t>(byte)] = offEnabled;
    }
    enabling.lowerLabel = onEnabled;
    enabling.upperLabel = bits >= 32 && onEnabled;
    return enabling;
}

std::vector<std::string> StateLabels(int switchType, int number)
{
    std::vector<std::string> labels;
    if (IsBitType(switchType)) {
        labels.push_back(FormatResString(33099, {number}));
        labels.push_back(FormatResString(33100, {number}));
        return labels;
    }
    for (int position = 0; position < number; ++position)
        labels.push_back(FormatResString(33100, {position}));
    return labels;
}

int CurrentStateAfterRefill(int switchType, int labelCount, int current)
{
    // Only indexes above 1 are reset; a negative one passes through unchanged.
    if (IsBitType(switchType))
        return current > 1 ? 0 : current;
    if (current >= 0 && current < labelCount)
        return current;
    // With 8 labels an old index of 10 becomes 7; the max keeps an empty list from giving -1.
    return std::max(0, labelCount - 1);
}

void PadStates(StateList& states)
{
    // Only appends, so existing states keep their positions and a longer list is not cut.
    while (states.size() < static_cast<size_t>(CVfSwitch::kDefaultStateCount))
        states.push_back(std::make_unique<CStateVfObject>(0));
}

}  // namespace SwitchSheetRules
