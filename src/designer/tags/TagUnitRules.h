#pragma once

#include <cstdint>
#include <string>
#include <vector>

class COneTagInfo;
class CProjectData;

// The checks and changes of the tag sheet's units and alarm text pages. Refusals show
// their message and change nothing.

// The project's format-B names hold 11 entries: entry 0 "none", 1 to 10 numbered.
inline constexpr int kUnitSetCount = 11;
inline constexpr size_t kMaxUnitSetNameBytes = 12;
inline constexpr int kMaxDecimals = 10;
inline constexpr int kMaxDisplayWidth = 32;

// The 11 names as the page shows them: the project's, and for a missing entry the default
// (text 33056 for entry 0, 33057 and the number for the others), in UTF-8.
std::vector<std::string> UnitSetNamesForDisplay(const CProjectData& project);
// Renames entry 1 to 10 (given in UTF-8): the name is stored in the project's code page
// and may have at most 12 bytes there (44400) and only characters that page holds
// (44401). Missing entries before it are given their defaults. True when renamed.
bool RenameUnitSet(CProjectData& project, int index, const std::string& utf8Name);
// The tag's format-B choice, 0 to 10. Marks the project modified.
void SetUnitSetChoice(COneTagInfo& tag, int choice);

// A multiplier or divisor as typed: digits only, at most 2147483647 (an empty text is 0).
// False for any other text. The stored factor is never 0 (ScaleFactorOf).
bool ParseScaleFactorText(const std::string& text, uint32_t& value);
uint32_t ScaleFactorOf(uint32_t typed);
// An offset as typed: a signed 32-bit number (empty is 0). False for any other text.
bool ParseScaleOffsetText(const std::string& text, int32_t& value);

struct TagScaling {
    int mode = 0;
    uint32_t numerator = 1;
    uint32_t denominator = 1;
    int32_t offset = 0;
};

TagScaling ScalingOf(const COneTagInfo& tag, int representation);
// Stores the scaling of representation 1 or 2 (mode 0 stores 1, 1 and 0; factors of 0
// become 1), grows the display widths to the limits and rebuilds the samples. Marks the
// project modified when anything changed.
void SetScaling(COneTagInfo& tag, int representation, TagScaling scaling);

// Decimals (0 to 10) and width of a representation: the width is at least the digits the
// limits need and at most 32, and above the decimals (decimals 4 with width 3 give 5).
// Formats other than signed and unsigned decimal keep no decimals. Marks modified.
void SetDisplayFormat(COneTagInfo& tag, int representation, int decimals, int width);
// The width the limits need in the representation (never below the stored one); the tag
// is left as it is.
int MinimumDisplayWidth(const COneTagInfo& tag, int representation);
// Opening the width dialog on a tag that is neither signed nor unsigned decimal: no
// decimals in either representation.
void ClearDecimalsForFormat(COneTagInfo& tag);

// The unit text number of a representation (standard text list). Marks modified.
void SetUnitText(COneTagInfo& tag, int representation, int textNumber);

// An error number as typed: 0 to 65535; 44402 otherwise (the tag keeps its number).
bool SetErrorNumberText(COneTagInfo& tag, const std::string& text);
// The alarm and help text numbers of an error tag (0: none). Mark modified when they change.
void SetErrorTextNumber(COneTagInfo& tag, int number);
void SetHelpTextNumber(COneTagInfo& tag, int number);
