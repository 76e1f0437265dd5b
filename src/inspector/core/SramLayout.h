#pragma once

#include <cstdint>
#include <string>

// SRAM.DAT stands for the panel's battery-backed memory: the alarm history log, then the
// parameter area of 2048 bytes. Parameter offsets are relative to the area.
namespace sram {
inline constexpr char kFileName[] = "SRAM.DAT";
inline constexpr uint32_t kFileSize = 133088;
inline constexpr uint32_t kHistoryRecordSize = 14;
inline constexpr uint32_t kHistoryRecords = 9360;
inline constexpr uint32_t kHistorySize = kHistoryRecords * kHistoryRecordSize;  // 131040
inline constexpr uint32_t kParamBase = kHistorySize;
inline constexpr uint32_t kParamSize = 2048;
// The history is read only when at most this many records lie between the counters.
inline constexpr uint32_t kMaxUnreadRecords = 4096;

inline constexpr uint32_t kProjectName = 496;
inline constexpr uint32_t kProjectNameSize = 8;
inline constexpr uint32_t kCompileStamp = 504;
inline constexpr uint32_t kMarker = 508;
inline constexpr uint8_t kMarkerBytes[4] = {0xAA, 0x55, 0xCC, 0x77};
inline constexpr uint32_t kHistoryWriteCounter = 512;
inline constexpr uint32_t kHistoryReadCounter = 514;
inline constexpr uint32_t kKeptByReset = 538;  // two bytes the parameter reset leaves
inline constexpr uint32_t kWindowPositions = 544;
inline constexpr uint32_t kDateFormat = 768;
inline constexpr uint32_t kSummerTime = 769;
inline constexpr uint32_t kProjectLanguage = 770;
inline constexpr uint32_t kSystemLanguage = 771;
inline constexpr uint32_t kDisplayState = 772;
inline constexpr uint32_t kPrinterSwitch1 = 773;
inline constexpr uint32_t kPrinterSwitch2 = 774;
inline constexpr uint32_t kFullScreen = 776;
inline constexpr uint32_t kUnitSelection = 784;
inline constexpr uint32_t kUnitGroups = 10;
inline constexpr uint32_t kGraphStates = 794;
inline constexpr uint32_t kGraphBlocks = 100;
inline constexpr uint32_t kRecipePositions = 1024;
inline constexpr uint32_t kRecipePositionsSize = 256;
// The offset of the compile stamp in the compiled project file.
inline constexpr uint32_t kProjectFileStamp = 16;
}  // namespace sram

// The base folder's DATA/SRAM.DAT.
std::string GetSramPath();
