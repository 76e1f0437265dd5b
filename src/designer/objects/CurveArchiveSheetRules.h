#pragma once

#include <cstdint>
#include <string>

#include "designer/model/ProjectGraphBlocks.h"

class CProjectData;
class COneTagInfo;

// The rules of the curve archive sheet (block list, options, condition, storage and mask
// pages). The block's fields go by the model's names: m_sampleCount the value count,
// m_samplingPeriod the period in seconds, m_group1* the start and m_group2* the stop
// condition (tag, comparison in the selector, constant in the value; the stop count in
// m_group2Extra), m_maskSwitches the used flags and m_mask1..3 the masks of the three
// archive functions, m_timeFormat the date/time format, m_filePath the archive path,
// m_fileByte the storage and m_archiveOption the file count.

namespace CurveArchive {
inline constexpr int kMaxBlocks = 100;
inline constexpr int kNameMax = 15;
inline constexpr uint32_t kNewBlockPeriod = 300;
// Option bits of a block.
inline constexpr uint32_t kArchiveBlock = 0x2;
inline constexpr uint32_t kOptionBit2 = 0x4;
inline constexpr uint32_t kStartCondition = 0x10;
inline constexpr uint32_t kStopCondition = 0x20;
// Period units.
inline constexpr int kSeconds = 0;
inline constexpr int kMinutes = 1;
inline constexpr int kHours = 2;
inline constexpr int kFileCountMin = 1;
inline constexpr int kFileCountMax = 100;
inline constexpr int kFileNameMax = 8;
inline constexpr int kArchiveFunctionCategory = 12;
inline constexpr int kArchiveFunctionLines = 3;
// The panels whose archives go to files and open masks.
inline constexpr int kStorageHardwareKind = 2;
inline constexpr int kNoMask = 65000;
}  // namespace CurveArchive

// The project's blocks become the work list's (moved, in order); the project is marked
// modified through the model context.
void CommitGraphBlocks(CProjectData& project, GraphBlockList& work);

// The first number from start on (upwards 99 is followed by 0, downwards 0 by 99) that
// no block has; -1 when all 100 are taken.
int NextFreeBlockNumber(const GraphBlockList& blocks, int start, bool upwards);
// Whether another block has the name, ignoring case.
bool GraphBlockNameTaken(const GraphBlockList& blocks, const std::string& name);
// A new block of that name with the lowest free number and a period of 300 s; none when
// no number is free.
std::unique_ptr<CGraphBlock> MakeNewGraphBlock(const GraphBlockList& blocks, const std::string& name);

// The period as the options page shows it: the largest unit it is a whole multiple of.
struct PeriodInUnit {
    int unit = CurveArchive::kSeconds;
    uint32_t value = 1;
    uint32_t maximum = 1800000000u;
};
PeriodInUnit PeriodToUnit(uint32_t seconds);
uint32_t PeriodUnitFactor(int unit);
uint32_t PeriodUnitMaximum(int unit);
// The shown value converted from one unit to another (truncating), at least 1.
uint32_t ConvertPeriodValue(uint32_t value, int fromUnit, int toUnit);
// The period in seconds of a typed value, or false when the value is outside 1 to the
// unit's maximum (nothing is stored then).
bool PeriodFromValue(uint32_t value, int unit, uint32_t* seconds);

// The value count after a spin step d (a negative step raises it), within 0..limit.
int StepValueCount(int count, int delta, int limit);

// A condition's text: empty without a tag (or when the tag is not in the project),
// otherwise "\"tag\" comparison constant" with "==", "<", "<=", ">", ">=" for the
// comparison's low four bits 0 to 4 and nothing for any other.
std::string FormatConditionText(const CProjectData* project, const std::string& tagName, int compare, int value);
// The range of a condition's constant: 0..1 for error and bit tags, else the tag's own.
void ConditionRange(const COneTagInfo& tag, int* minimum, int* maximum);

// The archive path "folder\name" (one trailing backslash of the folder dropped) and its
// parts (the folder up to and including the last backslash, the name behind it). The
// path is the panel's, with backslashes whatever the desktop uses.
std::string JoinArchivePath(const std::string& folder, const std::string& fileName);
void SplitArchivePath(const std::string& path, std::string* folder, std::string* fileName);
// Storage 1 keeps no drive: choosing it cuts the folder to begin at its first colon.
std::string FolderFromFirstColon(const std::string& folder);
// Typing into the folder with storage 1 removes its first colon; the colon's place goes
// to caret (-1 when there was none).
std::string FolderWithoutColon(const std::string& folder, int* caret);

// One line of the mask page: the catalogue function (category 12) and the block's used
// bit and mask of that function. Lines 0 to 2 are the functions 12, 13 and 19 with the
// bits 1, 0 and 2; any other line has no function (0), mask 65000 and no bit.
struct ArchiveFunctionLine {
    int function = 0;
    uint32_t usedBit = 0;
    int32_t CGraphBlock::*mask = nullptr;
};
ArchiveFunctionLine ArchiveFunctionOfLine(int line);
bool ArchiveFunctionUsed(const CGraphBlock& block, int line);
int ArchiveFunctionMask(const CGraphBlock& block, int line);
void SetArchiveFunctionUsed(CGraphBlock& block, int line, bool used);
void SetArchiveFunctionMask(CGraphBlock& block, int line, int maskNumber);

// What the options page's leaving writes: an archive block gets option bit 2, a trend
// block loses its storage.
void ApplyArchiveModeRules(CGraphBlock& block);
