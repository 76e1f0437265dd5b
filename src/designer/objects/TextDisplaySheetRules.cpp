/*
 * Picks the text blocks a text display can show and carries the general page's values between the
 * page and its record. LoadGeneral and StoreGeneral are counterparts, so a field added to one
 * needs its match in the other.
 */
#include "designer/objects/TextDisplaySheetRules.h"

#include <algorithm>

#include "designer/model/VfTextDisplay.h"
#include "designer/objects/FrameChoice.h"

namespace TextDisplaySheetRules {

std::vector<std::string> TextBlockNames(const BlockList& blocks)
{
    std::vector<std::string> names;
    // Null entries are skipped, and names keep the order of the block list.
    for (const auto& block : blocks)
        if (block && block->m_type == kTextBlockType)
            names.push_back(block->m_name);
    return names;
}

bool IsTextBlock(const BlockList& blocks, const std::string& name)
{
    return FindBlockByName(blocks, name, kTextBlockType) >= 0;
}

bool ReportsBlock(const BlockList& blocks, const std::vector<std::string>& entries, const std::string& name)
{
    if (name.empty())
        return false;
    // Both tests are needed: the entries may no longer match the project's blocks.
    return std::find(entries.begin(), entries.end(), name) == entries.end() || !IsTextBlock(blocks, name);
}

GeneralValues LoadGeneral(const CVfTextDisplay& record)
{
    GeneralValues values;
    values.block = record.m_dataBlockName;
    values.frameIndex = FrameChoiceShowingSunkenFirst(record.m_headStyle);
    values.delayedTouch = record.m_frameSwitchA;
    values.doubleTouch = record.m_frameSwitchB;
    values.function = record.m_inputSwitch;
    return values;
}

void StoreGeneral(const GeneralValues& values, CVfTextDisplay& record)
{
    if (!values.block.empty())
        record.m_dataBlockName = values.block;
    // Must run before m_inputSwitch is overwritten below: the last argument tells whether the
    // record had no input function until now, beside the page's new choice.
    record.m_headStyle = StoredFrameKeepingUntouched(record.m_headStyle, values.frameIndex, values.function == 0,
                                                     record.m_inputSwitch == 0);
    record.m_frameSwitchA = values.delayedTouch;
    record.m_frameSwitchB = values.doubleTouch;
    record.m_inputSwitch = values.function;
}

}  // namespace TextDisplaySheetRules
