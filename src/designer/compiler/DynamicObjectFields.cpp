/*
 * Turns the property records of a mask's objects into the numbers, colour bytes and option bits of
 * the compiled dynamic records. Tag names go through CheckTagReference, which yields a tag number
 * and a kind code; mask and block names are looked up in the project and replaced by the numbers
 * stored there, so blocks need their compiled index before this code runs. No function reports a
 * failed reference to its caller. Several fields are written only on success, so a record must
 * arrive with its defaults set. Value display and value entry share the same helpers for tag and
 * states.
 */
#include "designer/compiler/DynamicObjectFields.h"

#include <algorithm>
#include <array>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/DObjBar.h"
#include "designer/compiler/DObjBtn.h"
#include "designer/compiler/DObjErrorWnd.h"
#include "designer/compiler/DObjFDisplay.h"
#include "designer/compiler/DObjHelpBtn.h"
#include "designer/compiler/DObjMask.h"
#include "designer/compiler/DObjPlcText.h"
#include "designer/compiler/DObjSwitch.h"
#include "designer/compiler/DObjVDisplay.h"
#include "designer/compiler/DObjVEntry.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/compiler/ProjectSections.h"
#include "designer/editor/DrawObj.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneDateTime.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectBlocks.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectMasks.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"

namespace {

// Tag lists of CheckTagReference.
constexpr int kValueTags = 0;
constexpr int kBitTags = 2;
constexpr int kBitThenValueTags = 3;

constexpr int kErrorMessageBlockType = 0;
constexpr int kWarningMessageBlockType = 2;
constexpr int kTextBlockType = 13;
constexpr int kHelpTextList = 1;

// Keeps the lowest eight bits without a range check: 256 becomes 0 and -1 becomes 255.
uint8_t Low(int32_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

void LogError(CCompileContext& context, const std::string& line)
{
    context.CompileLogLine(line, CCompileContext::kError);
}

// Colours, alignment and blink flags of the value states; a record with fewer than three
// states leaves the missing ones at their defaults.
void FillValueStates(const StateList& states, CDObjVDisplay* record)
{
    std::array<uint8_t*, 3> fore = {&record->m_foreColor0, &record->m_foreColor1, &record->m_foreColor2};
    std::array<uint8_t*, 3> back = {&record->m_backColor0, &record->m_backColor1, &record->m_backColor2};
    record->m_blinkFlags = 0;
    // Stops at the shorter of the two, so a fourth state is ignored and a short list never reads
    // past its end.
    for (size_t i = 0; i < fore.size() && i < states.size(); ++i) {
        const CStateVfObject& state = *states[i];
        *fore[i] = Low(state.m_foreColor);
        *back[i] = Low(state.m_backColor);
        // Each state owns two neighbouring bits, text blink below background blink. State 2 with
        // both set gives 0x10 | 0x20 = 0x30.
        if (state.m_blinkText)
            record->m_blinkFlags |= static_cast<uint8_t>(1u << (2 * i));
        if (state.m_blinkBack)
            record->m_blinkFlags |= static_cast<uint8_t>(2u << (2 * i));
    }
    // The record has one alignment for all states and takes it from the first; without states it
    // keeps the value it came with.
    if (!states.empty())
        record->m_align = Low(states.front()->m_align);
}

void FillValueTag(CCompileContext& context, const CDrawObj& object, const std::string& tagName, int32_t textPosition,
                  int32_t leadingZeros, CDObjVDisplay* record)
{
    record->m_tag = context.CheckTagReference(kValueTags, CCompileContext::kUsageDynamicTag, tagName, nullptr,
                                              &object, &record->m_tagKind);
    record->m_options = Low(textPosition);
    // The leading-zero flag shares the byte with the text position, so the position has to stay
    // below 0x80 to remain readable.
    if (leadingZeros)
        record->m_options |= 0x80;
}

}  // namespace

void FillMaskChangeFields(CCompileContext& context, uint16_t ownMaskNumber, const CVfMaskChange& properties,
                          const std::string& position, CDObjMask* record)
{
    const MaskList& masks = context.Project().m_masks;
    std::string name;
    int index = -1;
    const int target = properties.m_targetMask;
    // The own number is compared first, which skips the lookup and leaves the name empty; that is
    // why this message carries only the position. The index check protects the list access below.
    if (target == ownMaskNumber || !GetMaskNameByNumber(masks, &name, target, &index) || index < 0) {
        LogError(context, FormatResString(365, {position}));
        return;
    }
    const CMaskData& entry = *masks[static_cast<size_t>(index)];
    // The lookup has filled in the name by now, so this message can tell which mask was refused.
    if (entry.m_mode != 0) {
        LogError(context, FormatResString(815, {LoadResString(33076), position, name}));
        return;
    }
    // The record gets the identifier from the mask's list entry, not the number the property
    // holds.
    record->m_targetMask = entry.m_maskId;
}

void FillButtonFields(CCompileContext& context, const CDrawObj& object, const CVfBtn& properties, CDObjBtn* record)
{
    record->m_tag = context.CheckTagReference(kBitTags, CCompileContext::kUsageDynamicTag, properties.m_tag, nullptr,
                                              &object, &record->m_tagKind);
    record->m_options = 0;
    if (properties.m_polarity == 1)
        record->m_options |= 1;
    if (properties.m_setOnly == 1)
        record->m_options |= 2;
}

int SwitchCaptionCount(const CVfSwitch& properties)
{
    // Types 2 and 3 use m_number as a bit number, not as a count, so their caption count is fixed.
    // Type 3 with m_number 7 has 2 captions, while type 0 with m_number 7 has 7.
    return properties.m_switchType == 2 || properties.m_switchType == 3 ? 2 : properties.m_number;
}

void FillSwitchFields(CCompileContext& context, const CDrawObj& object, const CVfSwitch& properties,
                      const std::string& position, CDObjSwitch* record)
{
    COneTagInfo* tag = nullptr;
    record->m_tag = context.CheckTagReference(kValueTags, CCompileContext::kUsageDynamicTag, properties.m_tag, &tag,
                                              &object, &record->m_tagKind);
    const int captions = SwitchCaptionCount(properties);
    const int bits = tag ? BitCountOfTagType(tag->m_dataType) : 0;
    // Without a tag there is no width to compare with. Too many captions are only logged, for
    // example 9 captions on a tag of 8 bits, and the record is still filled below.
    if (tag && captions > bits)
        LogError(context, FormatResString(218, {position, captions, properties.m_tag, bits}));
    record->m_options = Low(properties.m_switchType);
    if (properties.m_wrapAround)
        record->m_options |= 0x80;
    // The meaning of m_value1 depends on the type: the on mask for types 2 and 3, the number of
    // positions for the others. m_value2 is written for type 3 alone and otherwise keeps its
    // earlier content.
    if (properties.m_switchType == 2 || properties.m_switchType == 3) {
        record->m_bitNumber = Low(properties.m_number);
        record->m_value1 = static_cast<uint32_t>(properties.m_maskOn);
        if (properties.m_switchType == 3)
            record->m_value2 = static_cast<uint32_t>(properties.m_maskOff);
    } else {
        record->m_value1 = static_cast<uint32_t>(properties.m_number);
    }
}

void FillFlagDisplayFields(CCompileContext& context, const CDrawObj& object, const CVfFlagDisplay& properties,
                           CDObjFDisplay* record)
{
    record->m_tag = context.CheckTagReference(kBitThenValueTags, CCompileContext::kUsageDynamicTag, properties.m_tag,
                                              nullptr, &object, &record->m_tagKind);
    record->m_options = Low(properties.m_indexMode);
    // The caption step has to write as many states as are counted here; the count is cut to 16
    // bits.
    record->m_stateCount = static_cast<uint16_t>(properties.m_states.size());
}

void FillValueDisplayFields(CCompileContext& context, const CDrawObj& object, const CVfValueDisplay& properties,
                            CDObjVDisplay* record)
{
    FillValueTag(context, object, properties.m_tagName, properties.m_displayByte, properties.m_displayFlag, record);
    FillValueStates(properties.m_states, record);
}

void FillValueEntryFields(CCompileContext& context, const CDrawObj& object, const CVfValueEntry& properties,
                          CDObjVEntry* record)
{
    FillValueTag(context, object, properties.m_tagName, properties.m_displayByte, properties.m_displayFlag, record);
    FillValueStates(properties.m_states, record);
    record->m_function = Low(properties.m_inputSwitch);
}

void FillBargraphFields(CCompileContext& context, const CDrawObj& object, const CVfBargraph& properties,
                        CDObjBar* record)
{
    COneTagInfo* tag = nullptr;
    record->m_tag = context.CheckTagReference(kValueTags, CCompileContext::kUsageDynamicTag, properties.m_tagName,
                                              &tag, &object, &record->m_tagKind);
    record->m_direction = Low(properties.m_styleByte);
    // Switch A wins when both are set: A gives 1, B alone gives 2, neither gives 0.
    record->m_scaleSide = properties.m_positionSwitchA ? 1 : properties.m_positionSwitchB ? 2 : 0;
    record->m_scaleDivisions = Low(properties.m_countByte);
    record->m_scaleColor = Low(properties.m_secondColor);
    record->m_backColor = Low(properties.m_backColor);
    record->m_barColor1 = Low(properties.m_barColor1);
    record->m_barColor2 = Low(properties.m_barColor2);
    record->m_barColor3 = Low(properties.m_barColor3);
    record->m_function = Low(properties.m_inputSwitch);
    record->m_options = Low(properties.m_barOption);
    // CompileBarMark needs the bar's tag for its limits, so with an unresolved bar tag no mark is
    // compiled, not even a constant one.
    if (tag)
        for (int mark = 0; mark < CVfBargraph::kMarkCount; ++mark)
            CompileBarMark(context, mark, record, properties, *tag, object);
    // CompileBarMark touches only bits 0 to 2, so these two bits do not disturb its result. With
    // tag marks at 0 and 2 the flags become 0x05 | 0x88 = 0x8D.
    if (properties.HasLimitMarks())
        record->m_markFlags |= 0x88;
}

void CompileBarMark(CCompileContext& context, int mark, CDObjBar* record, const CVfBargraph& properties,
                    const COneTagInfo& tag, const CDrawObj& object)
{
    // The mark serves as array index and as shift count below, so a value out of range must leave
    // before either use.
    if (mark < 0 || mark >= CVfBargraph::kMarkCount)
        return;
    const std::array<int32_t, 3> constants = {properties.m_markValue1, properties.m_markValue2,
                                              properties.m_markValue3};
    const std::array<const std::string*, 3> tagNames = {&properties.m_markTag1, &properties.m_markTag2,
                                                        &properties.m_markTag3};
    const std::array<uint32_t*, 3> targets = {&record->m_mark1, &record->m_mark2, &record->m_mark3};
    const auto index = static_cast<size_t>(mark);
    // The sources are packed two bits per mark, mark 0 lowest. A value of 0x24 gives mode 0 for
    // mark 0, 1 for mark 1 and 2 for mark 2.
    const int mode = (properties.m_markSources >> (2 * mark)) & 3;
    const auto flag = static_cast<uint8_t>(1u << mark);
    // The flag tells a reader of the record whether the mark's value is a tag reference or a plain
    // number. It is cleared for the other modes, so an earlier setting does not survive.
    if (mode == CVfBargraph::kMarkFromTag)
        record->m_markFlags |= flag;
    else
        record->m_markFlags &= static_cast<uint8_t>(~flag);
    uint32_t& target = *targets[index];
    if (mode == CVfBargraph::kMarkFromTagLimit) {
        const int64_t limit = mark == 2 ? tag.m_maximum : tag.m_minimum;
        // The conversion keeps the low 32 bits, so a limit of -1 is stored as 0xFFFFFFFF.
        target = static_cast<uint32_t>(limit);
    } else if (mode == CVfBargraph::kMarkFromValue) {
        target = static_cast<uint32_t>(constants[index]);
    } else if (mode == CVfBargraph::kMarkFromTag) {
        // Set before the lookup, so an unknown tag leaves the none value with no kind code in the
        // upper half. A found tag of kind 3 and number 5 gives 0x00030005.
        target = CCompileContext::kNoTag;
        uint8_t kind = 0;
        const uint16_t number = context.CheckTagReference(kValueTags, CCompileContext::kUsageBargraphLimit,
                                                          *tagNames[index], nullptr, &object, &kind);
        if (number != CCompileContext::kNoTag)
            target = (static_cast<uint32_t>(kind) << 16) | number;
    }
}

void CompileErrorWindowLists(CCompileContext& context, const CVfErrWindow& properties, CDObjErrorWnd* record,
                             const std::string& position)
{
    // The lists are appended to below, so without clearing, a second call on the same record would
    // enter the blocks twice.
    record->m_list1.clear();
    record->m_list2.clear();
    record->m_list3.clear();
    for (const std::string& name : properties.m_blockNames) {
        COneBlockInfo* block = nullptr;
        // No particular type is passed here, because the type of the block found decides its list.
        // An unknown name is skipped and the remaining names are still handled.
        if (FindBlockByName(context.Project().m_blocks, name, -1, &block) < 0 || !block) {
            LogError(context, FormatResString(904, {position, name}));
            continue;
        }
        // Type 0 goes to list 1 and type 2 to list 3; every other type falls into list 2. Within a
        // list the order of the names is kept, and a name given twice is entered twice.
        std::vector<uint16_t>& list = block->m_type == kErrorMessageBlockType     ? record->m_list1
                                      : block->m_type == kWarningMessageBlockType ? record->m_list3
                                                                                   : record->m_list2;
        list.push_back(block->m_compiledIndex);
    }
}

void FillErrorWindowFields(CCompileContext& context, const CVfErrWindow& properties, const std::string& position,
                           CDObjErrorWnd* record)
{
    record->m_options = 0;
    if (properties.m_columnSwitch1)
        record->m_options |= 1;
    if (properties.m_columnSwitch2)
        record->m_options |= 2;
    if (properties.m_timeSwitch)
        record->m_options |= 4;
    if (properties.m_columnSwitch3)
        record->m_options |= 0x10;
    CompileErrorWindowLists(context, properties, record, position);
    // Only an empty name list is logged here; names that match no block have each had their own
    // message from CompileErrorWindowLists.
    if (properties.m_blockNames.empty())
        LogError(context, LoadResString(741));
}

void FillTextDisplayFields(CCompileContext& context, const CVfTextDisplay& properties, const std::string& position,
                           CDObjPlcText* record)
{
    record->m_options = Low(properties.m_inputSwitch);
    COneBlockInfo* block = nullptr;
    if (FindBlockByName(context.Project().m_blocks, properties.m_dataBlockName, kTextBlockType, &block) >= 0 && block) {
        FindOrAddString(block->m_name, &context.m_maskBlockNames);
        record->m_blockNumber = block->m_compiledIndex;
        // Only the lowest option bit of the block reaches the record; its other options are
        // dropped.
        record->m_blockFlags = static_cast<uint8_t>(block->m_options & 1);
    }
    // The test reads the record, not the lookup result, so the block number must come in as kNoTag
    // for a failed lookup to be noticed. The message then depends on whether a name was given at
    // all.
    if (record->m_blockNumber != CCompileContext::kNoTag)
        return;
    if (properties.m_dataBlockName.empty())
        LogError(context, FormatResString(219, {position}));
    else
        LogError(context, FormatResString(190, {position, properties.m_dataBlockName}));
}

void FillHelpButtonFields(CCompileContext& context, const CVfHelpBtn& properties, const std::string& position,
                          CDObjHelpBtn* record)
{
    int index = 0;
    const TextList& helpTexts = context.Project().m_textLists[kHelpTextList];
    record->m_helpText = FindTextByNumber(properties.m_helpText, helpTexts, &index) ? static_cast<uint16_t>(index) : 0;
    // Index 0 means no help text, so a lookup that yields 0 is treated like a failed one. This is
    // a warning, unlike the errors for missing blocks and masks.
    if (record->m_helpText == 0)
        context.CompileLogLine(FormatResString(843, {position}), CCompileContext::kWarning);
}

uint16_t DateTimeNameIndex(CCompileContext& context, int format)
{
    const int index = AddNameToTable(GetModelContext().GetFuncs(), format, context.m_names, nullptr);
    // A negative index has to be caught before the cast, which would turn -1 into 65535.
    return index < 0 ? 0 : static_cast<uint16_t>(index);
}
