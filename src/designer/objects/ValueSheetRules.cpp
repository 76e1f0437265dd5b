/*
 * Supplies the fixed tables behind the value sheets and moves the general page's values between
 * the page and the two record kinds. Load and Store are overloaded by record: the display
 * overloads leave out the touch options and input function, which only the entry record exchanges.
 * Load translates frame and text position for the page, and Store writes the results back.
 */
#include "designer/objects/ValueSheetRules.h"

#include "designer/base/TextResources.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "designer/objects/FrameChoice.h"

namespace ValueSheetRules {

namespace {

int TextPositionIndex(int stored)
{
    // Valid indexes are 0 to 2, so a stored 3 or -1 shows as 0, and storing the page then writes
    // that 0 to the record.
    return stored >= 0 && stored < kTextPositionCount ? stored : 0;
}

}  // namespace

const std::array<unsigned, kStateCount>& StateLabelIds()
{
    static const std::array<unsigned, kStateCount> ids = {TextId(33102), TextId(33103), TextId(33104)};
    return ids;
}

const std::array<Preview, 5>& Previews()
{
    // The last number of each row is the state whose look the preview takes: 0 above the upper
    // limit, 1 between the limits, 2 below the lower one.
    static const std::array<Preview, 5> previews = {{
        {1026, COneTagInfo::kValueMaximum, 0},
        {1027, COneTagInfo::kValueUpperLimit, 0},
        {1112, COneTagInfo::kValuePreset, 1},
        {1029, COneTagInfo::kValueLowerLimit, 2},
        {1030, COneTagInfo::kValueMinimum, 2},
    }};
    return previews;
}

std::string PreviewText(const COneTagInfo& tag, int limitValue, bool leadingZeros,
                        const COneTagInfo::ProjectView* project)
{
    return tag.GetLimitText(limitValue, 1, false, leadingZeros, project);
}

TagClasses DisplayTagClasses()
{
    // The initialisers follow the declaration order class0, class2, class1, so the second value is
    // class 2, not class 1.
    return {true, true, false};
}

TagClasses EntryTagClasses()
{
    return {true, false, true};
}

GeneralValues Load(const CVfValueDisplay& record)
{
    GeneralValues values;
    values.frameIndex = FrameChoiceShowingSunkenFirst(record.m_headStyle);
    values.leadingZeros = record.m_displayFlag;
    values.textPosition = TextPositionIndex(record.m_displayByte);
    return values;
}

GeneralValues Load(const CVfValueEntry& record)
{
    GeneralValues values;
    values.frameIndex = FrameChoiceShowingSunkenFirst(record.m_headStyle);
    values.leadingZeros = record.m_displayFlag;
    values.textPosition = TextPositionIndex(record.m_displayByte);
    values.delayedTouch = record.m_frameSwitchA;
    values.doubleTouch = record.m_frameSwitchB;
    values.function = record.m_inputSwitch;
    return values;
}

void Store(const GeneralValues& values, CVfValueDisplay& record)
{
    // A value display has no input function, so both the new and the old "no function" flags are
    // fixed to true.
    record.m_headStyle = StoredFrameKeepingUntouched(record.m_headStyle, values.frameIndex, true, true);
    record.m_displayFlag = values.leadingZeros;
    record.m_displayByte = values.textPosition;
}

void Store(const GeneralValues& values, CVfValueEntry& record)
{
    // Reads the record's old input function, so it has to stay ahead of the m_inputSwitch
    // assignment.
    record.m_headStyle = StoredFrameKeepingUntouched(record.m_headStyle, values.frameIndex, values.function == 0,
                                                     record.m_inputSwitch == 0);
    record.m_frameSwitchA = values.delayedTouch;
    record.m_frameSwitchB = values.doubleTouch;
    record.m_inputSwitch = values.function;
    record.m_displayFlag = values.leadingZeros;
    record.m_displayByte = values.textPosition;
}

bool TouchOptionsEnabled(int function)
{
    return function != 0;
}

}  // namespace ValueSheetRules
