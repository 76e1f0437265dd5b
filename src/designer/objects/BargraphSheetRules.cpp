/*
 * Moves a bargraph record's fields to and from the values of two sheet pages and answers the
 * questions that depend on them. Much of it turns on one word that packs a 2-bit source for each
 * limit mark: lower in bits 0-1, middle in bits 2-3, upper in bits 4-5. No state is kept between
 * calls; the two store functions change the record they are given, and the others return a result.
 */
#include "designer/objects/BargraphSheetRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "designer/app/InputClasses.h"
#include "designer/base/TextResources.h"
#include "designer/model/VfBargraph.h"
#include "designer/objects/FrameChoice.h"

namespace BargraphSheetRules {

namespace {
// Three sources of 2 bits make 6 bits, hence 0x3F; a further mark would need a wider mask.
constexpr int kSourceBits = 0x3F;
}  // namespace

GeneralValues LoadGeneral(const CVfBargraph& record)
{
    GeneralValues values;
    values.delayedTouch = record.m_frameSwitchA;
    values.doubleTouch = record.m_frameSwitchB;
    values.keptOption = record.m_generalOption;
    values.direction = record.m_styleByte;
    values.function = record.m_inputSwitch;
    values.frameChoice = FrameChoiceShowingSunkenFirst(record.m_headStyle);
    values.scaleA = record.m_positionSwitchA;
    values.scaleB = record.m_positionSwitchB;
    values.scaleColor = record.m_secondColor;
    values.scaleDivisions = record.m_countByte;
    return values;
}

void StoreGeneral(const GeneralValues& values, CVfBargraph& record)
{
    // Must come before the assignments below: it needs the old head style and whether the record
    // had no function until now, and m_inputSwitch is about to be overwritten.
    record.m_headStyle = StoredFrameKeepingUntouched(record.m_headStyle, values.frameChoice, values.function == 0,
                                                     record.m_inputSwitch == 0);
    record.m_frameSwitchA = values.delayedTouch;
    record.m_frameSwitchB = values.doubleTouch;
    record.m_generalOption = values.keptOption;
    record.m_styleByte = values.direction;
    record.m_inputSwitch = values.function;
    record.m_positionSwitchA = values.scaleA;
    record.m_positionSwitchB = values.scaleB;
    record.m_secondColor = values.scaleColor;
    record.m_countByte = values.scaleDivisions;
}

ScaleCaptions ScaleCaptionsOf(int direction)
{
    if (direction == 2 || direction == 3)
        return {TextId(33050), TextId(33051)};
    return {TextId(33048), TextId(33049)};
}

int MarkSource(int markModes, int mark)
{
    // For a word of 0x18 the lower mark gives 0 (none), the middle 2 (tag) and the upper 1
    // (constant).
    return (markModes >> (2 * mark)) & 3;
}

int WithMarkSource(int markModes, int mark, int source)
{
    const int shift = 2 * mark;
    // The mark's two bits are cleared first, as OR alone would turn 2 into 3 when 1 is stored.
    // Setting the middle mark of 0x18 to 1 clears it to 0x10 and gives 0x14. Masking the source
    // keeps it out of the next mark's bits.
    return (markModes & ~(3 << shift)) | ((source & 3) << shift);
}

bool MarksOn(int markModes)
{
    return (markModes & kSourceBits) != 0;
}

int SourceRadioOf(int markModes, int mark)
{
    // A mark without a source also shows as 0, so passing that radio back through SourceOfRadio
    // gives a constant, not kNoMark.
    return MarkSource(markModes, mark) == kTagMark ? 1 : 0;
}

int SourceOfRadio(int radio)
{
    return radio == 1 ? kTagMark : kConstantMark;
}

int SwitchMarks(int markModes, bool on, const std::array<int, kMarkCount>& sourceRadios)
{
    // Starting from cleared sources makes off the plain result. With a word of 0x40 and radios 1,
    // 0, 1, switching on adds 2, 4 and 0x20 and gives 0x66.
    int word = markModes & ~kSourceBits;
    if (on)
        for (int mark = 0; mark < kMarkCount; ++mark)
            word = WithMarkSource(word, mark, SourceOfRadio(sourceRadios[static_cast<size_t>(mark)]));
    return word;
}

int DefaultMarkConstant(const COneTagInfo& tag, int mark, const COneTagInfo::ProjectView* project)
{
    // Held in 64 bits so that the cut happens before the narrowing: a limit of 4294967295 becomes
    // 2147483647 instead of wrapping to -1.
    const int64_t value =
        tag.LimitValueOf(mark == kUpper ? COneTagInfo::kValueMaximum : COneTagInfo::kValueMinimum, project);
    const int64_t low = std::numeric_limits<int32_t>::min();
    const int64_t high = std::numeric_limits<int32_t>::max();
    return static_cast<int>(std::clamp(value, low, high));
}

OptionValues LoadOptions(const CVfBargraph& record)
{
    OptionValues values;
    // The array positions must match the Mark enum, since StoreOptions writes them back by kLower,
    // kMiddle and kUpper.
    values.constants = {record.m_markValue1, record.m_markValue2, record.m_markValue3};
    values.tags = {record.m_markTag1, record.m_markTag2, record.m_markTag3};
    values.backColor = record.m_backColor;
    values.barColor1 = record.m_barColor1;
    values.barColor2 = record.m_barColor2;
    values.barColor3 = record.m_barColor3;
    values.options = record.m_barOption;
    values.markModes = record.m_markSources;
    return values;
}

void StoreOptions(const OptionValues& values, CVfBargraph& record)
{
    record.m_markValue1 = values.constants[kLower];
    record.m_markValue2 = values.constants[kMiddle];
    record.m_markValue3 = values.constants[kUpper];
    record.m_markTag1 = values.tags[kLower];
    record.m_markTag2 = values.tags[kMiddle];
    record.m_markTag3 = values.tags[kUpper];
    record.m_barColor1 = values.barColor1;
    record.m_barColor2 = values.barColor2;
    record.m_barColor3 = values.barColor3;
    record.m_backColor = values.backColor;
    record.m_barOption = values.options;
    record.m_markSources = values.markModes;
}

unsigned CheckMarkOrder(const OptionValues& values)
{
    if (!MarksOn(values.markModes) || MarkSource(values.markModes, kLower) != kConstantMark ||
        MarkSource(values.markModes, kUpper) != kConstantMark)
        return 0;
    // Equal constants fail too: 10 and 10 give the message, 10 and 11 pass. The middle constant is
    // not compared.
    return values.constants[kLower] < values.constants[kUpper] ? 0 : TextId(911);
}

int ConstantInputClass(const COneTagInfo* tag)
{
    if (tag && tag->m_format != TagFormat::SignedDecimal && tag->m_dataType != TagDataType::DoubleWord)
        return InputClass::Digits;
    return InputClass::SignedDecimal;
}

int OptionWord(bool bit0, bool bit1, bool bit2)
{
    // Bits 0 and 2 set, for example, give 5; OptionBit reads them back one at a time.
    return (bit0 ? 1 : 0) | (bit1 ? 2 : 0) | (bit2 ? 4 : 0);
}

bool OptionBit(int options, int bit)
{
    return ((options >> bit) & 1) != 0;
}

const std::array<MarkPreview, 4>& MarkPreviews()
{
    // Built on the first call and kept, so the returned reference stays valid. The two lower
    // values use bar colour 3, the two upper ones colour 1.
    static const std::array<MarkPreview, 4> previews = {{
        {1030, COneTagInfo::kValueMinimum, 3},
        {1029, COneTagInfo::kValueLowerLimit, 3},
        {1027, COneTagInfo::kValueUpperLimit, 1},
        {1026, COneTagInfo::kValueMaximum, 1},
    }};
    return previews;
}

}  // namespace BargraphSheetRules
