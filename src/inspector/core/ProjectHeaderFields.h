#pragma once

#include <cstddef>

// Offsets of the compiled project file's 528-byte header that the runtime reads.
namespace header {
constexpr size_t kSize = 528;
constexpr size_t kFileSize = 8;
constexpr size_t kCompilerVersion = 12;
constexpr size_t kCompileCount = 16;
constexpr size_t kPanelWidth = 64;
constexpr size_t kPanelHeight = 66;
constexpr size_t kErrorColours = 48;  // eight palette indexes: background, then the seven
constexpr size_t kEditionCode = 68;
constexpr size_t kErrorDisplayOption = 78;  // bit 0: active errors may be acknowledged
constexpr size_t kEntryMask = 80;
constexpr size_t kLevelTagsOffset = 152;
constexpr size_t kRecipeCount = 156;
constexpr size_t kRecipesOffset = 158;
constexpr size_t kGraphBlockCount = 162;
constexpr size_t kGraphBlocksOffset = 164;
constexpr size_t kGraphTagCount = 168;
constexpr size_t kGraphTagsOffset = 170;
constexpr size_t kCurveObjectCount = 174;
constexpr size_t kChannelCount = 190;
constexpr size_t kFontFileCount = 288;
constexpr size_t kDateTimeFormatCount = 304;
constexpr size_t kDateTimeFormatsOffset = 306;
constexpr size_t kTitleLength = 310;
constexpr size_t kTitleOffset = 312;
constexpr size_t kTagTables = 320;  // nine (16-bit count, 32-bit offset) pairs, types 1 to 9
constexpr size_t kMessageTextCount = 382;
constexpr size_t kMessageTextsOffset = 384;
constexpr size_t kMessageSectionOffset = 390;
constexpr size_t kPlcTextMessageCount = 466;  // the count of the PLC-TEXT message list
constexpr size_t kFontListLength = 490;
constexpr size_t kFontListOffset = 492;
constexpr size_t kLanguageCount = 496;
constexpr size_t kFontTableLength = 498;
constexpr size_t kFontTablesOffset = 500;
constexpr size_t kLanguageInfoOffset = 504;
constexpr size_t kSignalRecordOffset = 508;

constexpr size_t kSignalRecordSize = 20;
constexpr size_t kDateTimeFormatSize = 32;
constexpr unsigned kCompilerFormatVersion = 221;
}  // namespace header
