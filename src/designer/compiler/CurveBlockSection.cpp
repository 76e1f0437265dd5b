/*
 * Compiles the project's curve blocks into binary records and appends them to an archive. A first
 * loop builds a record in memory for each block in use and writes that block's tag records at
 * once. Later loops append the fixed-width tag names, then the paths, and last the block records,
 * because these hold the offsets of the earlier parts. Problems go to the compile log and the work
 * goes on with a fallback value. The use mark is only read here, so the diagrams that set it must
 * be compiled first.
 */
#include "designer/compiler/CurveBlockSection.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/OneGrBlock.h"
#include "designer/compiler/OneGraphTag.h"
#include "designer/compiler/ProjectSections.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneDateTime.h"
#include "designer/model/OneFunc.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/ProjInfo.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"
#include "platform/Files.h"

namespace {

constexpr int kMaskFunctionCategory = 12;
constexpr int kBitThenValueTags = 3;
constexpr int kStorageHardwareKind = 2;
// Width in bytes of a tag name in the file. A reader steps through the names by this width, so
// changing it changes the file format.
constexpr size_t kTagNameField = 18;

// One of the three masks of a block: its bit in the block's switches and in the compiled
// flags, the catalogue function that opens it, and the mask number.
struct BlockMask {
    uint32_t switchBit;
    uint8_t flag;
    int function;
    int32_t number;
};

// Narrows the position to the 32-bit offsets kept in the records, so the archive has to stay below
// 4 GiB.
uint32_t Position(const platform::Archive& archive)
{
    return static_cast<uint32_t>(archive.Position());
}

void LogError(CCompileContext& context, const std::string& text)
{
    context.CompileLogLine(text, CCompileContext::kError);
}

// Serves the text of error 926 only. Without a catalogue or a matching entry the name is empty,
// and the error is still logged.
std::string MaskFunctionName(int function)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    const COneFunc* found = funcs ? funcs->FindFunction(kMaskFunctionCategory, function) : nullptr;
    return found ? found->m_name : std::string();
}

// The flag is set only together with a found mask, so a clear bit in the flags goes with kNoMask
// in the record. A mask that is switched off gives kNoMask silently; one that is switched on but
// not found gives kNoMask and error 926.
uint16_t CompileMask(CCompileContext& context, const CGraphBlock& block, const BlockMask& mask, uint8_t& flags)
{
    if ((block.m_maskSwitches & mask.switchBit) == 0)
        return COneGrBlock::kNoMask;
    std::string name;
    // Starts at -1 so that a lookup that leaves it untouched counts as not found and cannot index
    // m_masks.
    int index = -1;
    const CProjectData& project = context.Project();
    if (project.GetMaskNameByNumber(&name, mask.number, &index) && index >= 0) {
        flags |= mask.flag;
        return project.m_masks[static_cast<size_t>(index)]->m_maskId;
    }
    LogError(context, FormatResString(926, {block.m_name, MaskFunctionName(mask.function)}));
    return COneGrBlock::kNoMask;
}

// The record's order differs from the block's: A takes mask 2, B takes mask 1 and C takes mask 3.
// The flag bits follow the record, so a block with just mask 1 switched on and found fills m_maskB
// and adds 0x2.
void CompileMasks(CCompileContext& context, const CGraphBlock& block, COneGrBlock& record)
{
    record.m_maskA = CompileMask(context, block, {CGraphBlock::kSwitchMask2, 0x1, 13, block.m_mask2}, record.m_maskFlags);
    record.m_maskB = CompileMask(context, block, {CGraphBlock::kSwitchMask1, 0x2, 12, block.m_mask1}, record.m_maskFlags);
    record.m_maskC = CompileMask(context, block, {CGraphBlock::kSwitchMask3, 0x4, 19, block.m_mask3}, record.m_maskFlags);
}

// A start or stop condition of a block: its option bit and compiled flag, the block's
// fields it is read from, and the record's fields it goes to.
struct Condition {
    // The reference members point into the block and the record, so a Condition must not outlive
    // either; it is built as a temporary for a single call.
    uint32_t optionBit;
    uint8_t flag;
    const std::string& tagName;
    int32_t compare;
    int32_t value;
    int32_t extra;
    uint16_t& tag;
    uint8_t& kind;
    uint8_t& compiledCompare;
    uint32_t& compiledValue;
    uint32_t& compiledExtra;
};

void CompileCondition(CCompileContext& context, const CGraphBlock& block, uint8_t& flags, const Condition& c)
{
    if ((block.m_options & c.optionBit) == 0)
        return;
    // Set before the tag is looked up: a condition with an unknown tag stays flagged, holds kNoTag
    // and is logged as error 927.
    flags |= c.flag;
    c.tag = context.CheckTagReference(kBitThenValueTags, CCompileContext::kUsageArchiveCondition, c.tagName, nullptr,
                                      nullptr, &c.kind);
    if (c.tag == CCompileContext::kNoTag)
        LogError(context, FormatResString(927, {block.m_name, c.tagName}));
    // Only the low four bits of the selector are kept, so 18 would be stored as 2.
    c.compiledCompare = static_cast<uint8_t>(c.compare & 15);
    c.compiledValue = static_cast<uint32_t>(c.value);
    c.compiledExtra = static_cast<uint32_t>(c.extra);
}

void CompileConditions(CCompileContext& context, const CGraphBlock& block, COneGrBlock& r)
{
    CompileCondition(context, block, r.m_flags,
                     {CGraphBlock::kOptionGroup1, 0x10, block.m_group1Tag, block.m_group1Selector, block.m_group1Value,
                      block.m_group1Extra, r.m_startTag, r.m_startKind, r.m_startCompare, r.m_startValue,
                      r.m_startReserved});
    // Both conditions take the same path, but the extra value lands in different fields:
    // m_startReserved for the first, m_stopCount for this one.
    CompileCondition(context, block, r.m_flags,
                     {CGraphBlock::kOptionGroup2, 0x20, block.m_group2Tag, block.m_group2Selector, block.m_group2Value,
                      block.m_group2Extra, r.m_stopTag, r.m_stopKind, r.m_stopCompare, r.m_stopValue, r.m_stopCount});
}

// The index of the block's date/time pattern in the name table, entered when new; 0
// without a catalogue of formats.
int DateFormatIndex(CCompileContext& context, int number, std::string* pattern)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    // The pattern is left as the caller passed it, which is empty in CompileStorage.
    if (!funcs || funcs->GetDateTimes().empty())
        return 0;
    *pattern = funcs->GetDateTimeText(number, false);
    return AddNameToTable(funcs, number, context.m_names, nullptr);
}

void CompileStorage(CCompileContext& context, const CGraphBlock& block, COneGrBlock& record)
{
    // Other hardware kinds get storage 0, which also switches off the path error and the period
    // check below.
    record.m_storage = GetPanelHardwareKind() == kStorageHardwareKind ? static_cast<uint8_t>(block.m_fileByte) : 0;
    // A path counts only if it ends in a file name; a bare folder is treated like no path at all.
    if (!platform::BareFileName(block.m_filePath).empty()) {
        record.m_path = block.m_filePath;
    } else if (record.m_storage != 0) {
        LogError(context, FormatResString(974, {block.m_name}));
        // Falls back to no storage, so the format check at the end is skipped and the block gets
        // one error instead of two.
        record.m_storage = 0;
    }
    record.m_fileCount = static_cast<uint16_t>(block.m_archiveOption);
    std::string pattern;
    // Done whatever the storage is, because the lookup also enters the pattern into the context's
    // name table.
    record.m_dateFormat = static_cast<uint16_t>(DateFormatIndex(context, block.m_timeFormat, &pattern));
    if (record.m_storage != 0 && !block.FormatFitsPeriod(pattern))
        LogError(context, FormatResString(982, {pattern, block.m_name}));
}

// The block's tag records, its names kept for the second pass.
void WriteTagRecords(CCompileContext& context, platform::Archive& archive, const CGraphBlock& block,
                     COneGrBlock& record, std::vector<std::string>& names)
{
    // The offset is read after the flush and before the first tag record, so it points at the
    // start of this block's run of tags.
    archive.Flush();
    record.m_tagOffset = Position(archive);
    // The field is one byte wide, so a block can hold at most 255 tags here.
    record.m_tagCount = static_cast<uint8_t>(block.m_tagNames.size());
    for (const std::string& name : block.m_tagNames) {
        COneGraphTag tag;
        tag.m_tag = context.CheckTagReference(kBitThenValueTags, CCompileContext::kUsageArchiveBlock, name, nullptr,
                                              nullptr, &tag.m_tagKind);
        // An unknown tag is logged but still gets its record and its name. Leaving it out would
        // put the count, the tag records and the names out of step.
        if (tag.m_tag == CCompileContext::kNoTag)
            LogError(context, FormatResString(620, {name, block.m_name}));
        tag.Serialize(archive);
        names.push_back(name);
    }
}

// Gives back a record that is not finished: the tag offset and count come from WriteTagRecords,
// the name and path offsets from the later loops of WriteCurveBlockSection. A bad value count is
// logged and stored as it is.
COneGrBlock CompileBlock(CCompileContext& context, const CGraphBlock& block, uint32_t maxValueCount)
{
    COneGrBlock record;
    record.m_number = static_cast<uint16_t>(block.m_number);
    record.m_valueCount = block.m_sampleCount;
    record.m_period = block.m_samplingPeriod;
    if (block.m_sampleCount == 0 || block.m_sampleCount > maxValueCount)
        LogError(context, FormatResString(363, {block.m_name, static_cast<int64_t>(block.m_sampleCount)}));
    if (block.GetOptionBit1())
        record.m_flags |= 0x2;
    if (block.m_options & CGraphBlock::kOptionCompiledAsIs)
        record.m_flags |= 0x4;
    CompileMasks(context, block, record);
    CompileConditions(context, block, record);
    CompileStorage(context, block, record);
    return record;
}

// A name of 5 characters is followed by 13 zero bytes, and one of 20 loses its last two. A name of
// 18 or more fills the field and has no terminating zero.
void WriteNameField(platform::Archive& archive, const std::string& name)
{
    std::array<uint8_t, kTagNameField> field{};
    std::copy_n(name.begin(), std::min(name.size(), kTagNameField), field.begin());
    archive.WriteBytes(field);
}


}  // namespace

CurveSectionPlaces WriteCurveBlockSection(CCompileContext& context, platform::Archive& archive, CProjInfo& totals,
                                          uint32_t maxValueCount)
{
    CurveSectionPlaces places;
    archive.Flush();
    // Taken before the loop, so it is set even when no block is compiled; the count is then 0.
    places.m_tags.m_offset = Position(archive);
    // Cleared first because the loop adds to them; totals left from an earlier run would otherwise
    // be counted again.
    totals.m_archiveMemoryTotal = 0.0;
    totals.m_sampleTotal = 0.0;

    std::vector<COneGrBlock> records;
    std::vector<std::vector<std::string>> names;
    for (const auto& block : context.Project().m_graphBlocks) {
        if (!block)
            continue;
        // A block skipped here takes no part in the duplicate check or the totals, and its number
        // stays free for another block.
        if (block->m_inUse == 0) {
            context.CompileLogLine(FormatResString(639, {block->m_name}), CCompileContext::kWarning);
            continue;
        }
        COneGrBlock record = CompileBlock(context, *block, maxValueCount);
        // Grows in step with records, so the same index finds a block's record and its names in
        // the loop further down.
        names.emplace_back();
        WriteTagRecords(context, archive, *block, record, names.back());
        places.m_tags.m_count += static_cast<uint32_t>(names.back().size());
        // Only earlier records are compared, so the first holder of a number passes and a later
        // one is logged: numbers 3, 5, 3 give a single error 621, for the third block. The
        // duplicate is still written.
        const bool taken = std::any_of(records.begin(), records.end(),
                                       [&](const COneGrBlock& earlier) { return earlier.m_number == record.m_number; });
        if (taken)
            LogError(context, FormatResString(621, {block->m_name, block->m_number}));
        records.push_back(record);
        totals.m_archiveMemoryTotal += GraphBlockMemorySize(*block);
        totals.m_sampleTotal += static_cast<double>(block->m_sampleCount);
    }
    // Called after the loop, once both sums are complete.
    GetModelContext().UpdateProjectSideFile(1);

    // The names could not be written in the loop above, since they would have split the tag
    // records of successive blocks.
    for (size_t i = 0; i < records.size(); ++i) {
        archive.Flush();
        records[i].m_namesOffset = Position(archive);
        for (const std::string& name : names[i])
            WriteNameField(archive, name);
    }
    // Fills in the path offset as it writes, so it has to run before the records are serialized.
    for (COneGrBlock& record : records)
        WritePaddedString(archive, record.m_path, &record.m_pathOffset);

    archive.Flush();
    places.m_blocks.m_offset = Position(archive);
    // By now the tag, name and path offsets are all known, so the records can be written in one
    // run.
    for (const COneGrBlock& record : records)
        record.Serialize(archive);
    places.m_blocks.m_count = static_cast<uint32_t>(records.size());
    places.m_totalCurves = context.m_totalCurves;
    context.CompileLogText(FormatResString(193, {static_cast<int>(records.size()), LoadResString(154)}), false);
    return places;
}
