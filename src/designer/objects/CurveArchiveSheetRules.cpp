/*
 * Rules for editing a list of graph blocks apart from the project and for translating block fields
 * to and from what a page shows. Blocks are numbered and created against a work list, and
 * CommitGraphBlocks then moves that list into the project. Period functions share one factor per
 * unit, so limits, display and conversion agree. The archive function accessors all go through
 * ArchiveFunctionOfLine, whose empty result makes an unknown line harmless to read or write.
 */
#include "designer/objects/CurveArchiveSheetRules.h"

#include <algorithm>

#include "designer/model/GraphBlock.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "platform/Files.h"
#include "platform/Format.h"

using namespace CurveArchive;

namespace {

constexpr uint32_t kSecondsMaximum = 1800000000u;
constexpr uint32_t kMinute = 60;
constexpr uint32_t kHour = 3600;
constexpr char kPanelSeparator = '\\';
constexpr const char* kComparisons[] = {"==", "<", "<=", ">", ">="};

bool NumberTaken(const GraphBlockList& blocks, int number)
{
    // The lookup is by number here, with an empty name; GraphBlockNameTaken does the reverse and
    // passes -1 as the number.
    return FindGraphBlock(blocks, std::string(), number) != nullptr;
}

int ClampInt64(long long value, int minimum, int maximum)
{
    return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

}  // namespace

void CommitGraphBlocks(CProjectData& project, GraphBlockList& work)
{
    // The work list must not be the project's own list, because this would empty it before the
    // move.
    project.m_graphBlocks.clear();
    for (auto& block : work)
        project.m_graphBlocks.push_back(std::move(block));
    // The entries left behind were moved from, so they are dropped rather than kept for further
    // use.
    work.clear();
    GetModelContext().SetProjectModified(true);
}

int NextFreeBlockNumber(const GraphBlockList& blocks, int start, bool upwards)
{
    // The remainder of a negative number is negative in C++, so the size is added and the
    // remainder taken again: -1 becomes 99 and 100 becomes 0.
    int number = ((start % kMaxBlocks) + kMaxBlocks) % kMaxBlocks;
    for (int tried = 0; tried < kMaxBlocks; ++tried) {
        if (!NumberTaken(blocks, number))
            return number;
        // Going down adds 99 instead of subtracting 1, which keeps the number from turning
        // negative: 0 gives 99.
        number = upwards ? (number + 1) % kMaxBlocks : (number + kMaxBlocks - 1) % kMaxBlocks;
    }
    return -1;
}

bool GraphBlockNameTaken(const GraphBlockList& blocks, const std::string& name)
{
    return FindGraphBlock(blocks, name, -1) != nullptr;
}

std::unique_ptr<CGraphBlock> MakeNewGraphBlock(const GraphBlockList& blocks, const std::string& name)
{
    const int number = NextFreeBlockNumber(blocks, 0, true);
    if (number < 0)
        return nullptr;
    auto block = std::make_unique<CGraphBlock>();
    block->m_name = name;
    block->m_number = number;
    block->m_samplingPeriod = kNewBlockPeriod;
    return block;
}

uint32_t PeriodUnitFactor(int unit)
{
    if (unit == kHours)
        return kHour;
    // Any unit other than hours and minutes counts as seconds, so the factor is never 0 and can be
    // divided by.
    return unit == kMinutes ? kMinute : 1;
}

uint32_t PeriodUnitMaximum(int unit)
{
    // For hours this gives 500000 and for minutes 30000000; multiplied back, neither exceeds the
    // maximum in seconds.
    return kSecondsMaximum / PeriodUnitFactor(unit);
}

PeriodInUnit PeriodToUnit(uint32_t seconds)
{
    PeriodInUnit shown;
    // Hours are tried before minutes so that the largest exact unit wins: 7200 shows as 2 hours,
    // 5400 as 90 minutes and 90 as 90 seconds. The lower bounds keep 0, which divides evenly by
    // everything, in seconds.
    if (seconds >= kHour && seconds % kHour == 0)
        shown.unit = kHours;
    else if (seconds >= kMinute && seconds % kMinute == 0)
        shown.unit = kMinutes;
    else
        shown.unit = kSeconds;
    shown.value = seconds / PeriodUnitFactor(shown.unit);
    shown.maximum = PeriodUnitMaximum(shown.unit);
    return shown;
}

uint32_t ConvertPeriodValue(uint32_t value, int fromUnit, int toUnit)
{
    // The product needs 64 bits, since a large 32-bit value times 3600 would wrap before it is
    // bounded.
    const uint64_t seconds = static_cast<uint64_t>(value) * PeriodUnitFactor(fromUnit);
    const uint64_t converted = seconds / PeriodUnitFactor(toUnit);
    const uint64_t bounded = std::min<uint64_t>(converted, PeriodUnitMaximum(toUnit));
    // Truncation can reach 0, as with 30 seconds in minutes, and 0 is not a valid period, so 1 is
    // returned.
    return bounded == 0 ? 1 : static_cast<uint32_t>(bounded);
}

bool PeriodFromValue(uint32_t value, int unit, uint32_t* seconds)
{
    // Checking before multiplying also guarantees that the product fits in 32 bits.
    if (value < 1 || value > PeriodUnitMaximum(unit))
        return false;
    *seconds = value * PeriodUnitFactor(unit);
    return true;
}

int StepValueCount(int count, int delta, int limit)
{
    // The subtraction is done in 64 bits so that extreme steps cannot overflow. A negative limit
    // counts as 0, because std::clamp needs its lower bound not above its upper one.
    return ClampInt64(static_cast<long long>(count) - delta, 0, std::max(limit, 0));
}

std::string FormatConditionText(const CProjectData* project, const std::string& tagName, int compare, int value)
{
    // Without a project the tag's existence is not checked and the text is built from the name
    // alone.
    if (tagName.empty() || (project && !project->FindTagByName(tagName)))
        return std::string();
    // Four bits reach 15 but the table has five entries, so the index is tested before it is used.
    const int comparison = compare & 0xF;
    const char* sign = comparison < 5 ? kComparisons[comparison] : "";
    return platform::FormatText("\"%s\" %s %d", {tagName, std::string(sign), value});
}

void ConditionRange(const COneTagInfo& tag, int* minimum, int* maximum)
{
    if (tag.m_dataType == TagDataType::ErrorBit || tag.m_dataType == TagDataType::Bit) {
        *minimum = 0;
        *maximum = 1;
        return;
    }
    *minimum = ClampInt64(tag.m_minimum, INT32_MIN, INT32_MAX);
    *maximum = ClampInt64(tag.m_maximum, INT32_MIN, INT32_MAX);
}

std::string JoinArchivePath(const std::string& folder, const std::string& fileName)
{
    std::string stripped = folder;
    // Only one separator is dropped, and an empty folder still gets one: the name A alone becomes
    // \A.
    if (!stripped.empty() && stripped.back() == kPanelSeparator)
        stripped.pop_back();
    return stripped + kPanelSeparator + fileName;
}

void SplitArchivePath(const std::string& path, std::string* folder, std::string* fileName)
{
    const size_t last = path.rfind(kPanelSeparator);
    if (last == std::string::npos) {
        folder->clear();
        *fileName = path;
        return;
    }
    *folder = path.substr(0, last + 1);
    *fileName = path.substr(last + 1);
}

std::string FolderFromFirstColon(const std::string& folder)
{
    const size_t colon = folder.find(':');
    // C:\A becomes :\A; a folder without a colon is returned as it is.
    return colon == std::string::npos ? folder : folder.substr(colon);
}

std::string FolderWithoutColon(const std::string& folder, int* caret)
{
    // The position is taken before the colon is removed, so it is also the place where the
    // following text now starts: :\A gives \A and 0.
    const size_t colon = folder.find(':');
    *caret = colon == std::string::npos ? -1 : static_cast<int>(colon);
    if (colon == std::string::npos)
        return folder;
    return folder.substr(0, colon) + folder.substr(colon + 1);
}

ArchiveFunctionLine ArchiveFunctionOfLine(int line)
{
    switch (line) {
    case 0:
        return {12, CGraphBlock::kSwitchMask1, &CGraphBlock::m_mask1};
    case 1:
        return {13, CGraphBlock::kSwitchMask2, &CGraphBlock::m_mask2};
    case 2:
        return {19, CGraphBlock::kSwitchMask3, &CGraphBlock::m_mask3};
    default:
        // The zero bit and null member pointer are what the accessors below test or rely on.
        return {};
    }
}

bool ArchiveFunctionUsed(const CGraphBlock& block, int line)
{
    const ArchiveFunctionLine f = ArchiveFunctionOfLine(line);
    return f.usedBit != 0 && (block.m_maskSwitches & f.usedBit) != 0;
}

int ArchiveFunctionMask(const CGraphBlock& block, int line)
{
    const ArchiveFunctionLine f = ArchiveFunctionOfLine(line);
    // Only the low 16 bits are read, so a stored -1 comes back as 65535.
    return f.mask ? static_cast<uint16_t>(block.*f.mask) : kNoMask;
}

void SetArchiveFunctionUsed(CGraphBlock& block, int line, bool used)
{
    const ArchiveFunctionLine f = ArchiveFunctionOfLine(line);
    // An unknown line has bit 0, so either branch leaves the switches as they were.
    if (used)
        block.m_maskSwitches |= f.usedBit;
    else
        block.m_maskSwitches &= ~f.usedBit;
}

void SetArchiveFunctionMask(CGraphBlock& block, int line, int maskNumber)
{
    const ArchiveFunctionLine f = ArchiveFunctionOfLine(line);
    if (f.mask)
        block.*f.mask = static_cast<uint16_t>(maskNumber);
}

void ApplyArchiveModeRules(CGraphBlock& block)
{
    // Each branch works one way only: option bit 2 is not cleared for a trend block, and an
    // archive block keeps its storage.
    if (block.GetOptionBit1())
        block.m_options |= kOptionBit2;
    else
        block.m_fileByte = 0;
}
