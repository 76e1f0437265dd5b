#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The files of a recipe: the compiler's reference APPL/{name}.REF, its copy DATA/{name}.ACT
// that describes the current data file, and the records DATA/{name}.TAB, a text file of
// fixed-width lines (line k at k × (R + 2), R = 35 + 19 × t for t tags, the last line
// without CR LF).
namespace recipefile {

inline constexpr int kData = 1;       // .TAB
inline constexpr int kReference = 2;  // .REF
inline constexpr int kCopy = 3;       // .ACT

inline constexpr uint32_t kHeadSize = 48;
inline constexpr uint32_t kTagEntrySize = 22;
inline constexpr uint32_t kTagNameSize = 18;
inline constexpr uint32_t kNameColumn = 2;
inline constexpr uint32_t kNameWidth = 32;
inline constexpr uint32_t kValueWidth = 18;
// The compiler writes at most this many columns.
inline constexpr uint16_t kMaxTags = 2000;
// A recipe name of this length or more is not a recipe's.
inline constexpr size_t kMaxNameLength = 15;

// Results of the file helpers and of the check.
inline constexpr int kDamaged = -4;
inline constexpr int kNoMemory = -5;
inline constexpr int kWrongVersion = -6;
inline constexpr int kWrongSize = -7;
inline constexpr int kWrongSignature = -8;
inline constexpr int kNotFound = -9;
inline constexpr int kCannotCreate = -10;
inline constexpr int kCannotWriteCopy = -11;
inline constexpr int kNotReadWhole = -12;
// The disk was too small for a conversion; its box has been shown.
inline constexpr int kNoDiskSpace = -13;

}  // namespace recipefile

struct SRecipeTag {
    std::string name;
    uint16_t index = 0xFFFF;  // 0xFFFF: no tag, the column is kept empty
    uint8_t type = 0;
};

// The head and the tag entries of a reference or of its copy.
struct SRecipeReference {
    uint32_t fileSize = 0;
    uint16_t records = 0;
    uint16_t firstGroup = 0;
    uint16_t secondGroup = 0;
    uint16_t tagCount = 0;
    std::vector<SRecipeTag> tags;
};

// Reads the reference (kind 2, its head checked) or the copy (kind 3) of the recipe: 0,
// or a negative result of recipefile with its system message reported.
int Load_RCP_Ref(const std::string& name, int kind, SRecipeReference& reference, bool headOnly);
// The path of a recipe file of the kind; an existing file is taken in its real spelling,
// a new one in lower case as the compiler writes them. "" for a name that cannot be a
// file of the recipe's folder.
std::string MakeRecipePath(int kind, const std::string& name);
// The length R of a line without its CR LF, and the size of a whole data file.
uint32_t GetRecordSize(uint32_t tags);
uint64_t GetDataFileSize(uint32_t records, uint32_t tags);
// The column of a data field: 0 the mark, 1 the name, n >= 2 the value of tag n - 2.
uint32_t GetFieldPosition(uint32_t field);
// A value text right-aligned in its 18 columns, cut on the left.
std::string RightAligned(const std::string& text, size_t width);
// The head line (mark "*", 32 blanks, the tag names) and an empty record ("0" values).
std::string MakeHeaderLine(const std::vector<SRecipeTag>& tags);
std::string MakeEmptyRecord(size_t tags);
// Writes the bytes through a temporary file renamed over the target; false when the
// target is as it was.
bool ReplaceFileContent(const std::string& path, const std::string& content);
// The source's content written over the destination (through a temporary file), with the
// source's modification time.
bool CopyFileWithTime(const std::string& source, const std::string& destination);
