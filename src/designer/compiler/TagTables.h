#pragma once

#include <array>
#include <cstdint>

#include "designer/compiler/CompileContext.h"
#include "designer/compiler/SectionPlace.h"

class COneTagInfo;
class CTagByteWordRW;

namespace platform {
class Archive;
}

// The nine compiled tag tables. Every tag of the project becomes one record of the table
// of its kind code, and its position there becomes its compiled number, which every later
// compile step refers to.

// Fills the context's nine tables from its project. Every tag's compiled number is reset
// first, so a tag this run leaves out never keeps a number of an earlier run.
void BuildTagTables(CCompileContext& context);

// One record of a byte or word tag (kinds 4 to 7) or of a double word tag (kinds 8 and 9),
// appended to the table of the kind; the position becomes the tag's compiled number.
void MakeByteWordTagRecord(COneTagInfo& tag, uint8_t kind, CCompileContext& context);
void MakeDWordTagRecord(COneTagInfo& tag, uint8_t kind, CCompileContext& context);

// The value of limit index 0 (minimum), 1 (lower), 2 (start), 3 (upper) or 5 (maximum), or
// with limit mode 2 the compiled number of the limit tag (0xFFFF when it cannot be used).
uint32_t ResolveLimitValue(CCompileContext& context, const COneTagInfo& tag, int which);

// Warns when a scaled limit of a unit set does not fit a signed 32-bit value.
void CheckScaledRange(CCompileContext& context, const COneTagInfo& tag, const CTagByteWordRW& record);

// The positions of the tag's two unit texts in the standard text list (0 when none).
void GetUnitTextIndexes(CCompileContext& context, const COneTagInfo& tag, uint16_t& indexA, uint16_t& indexB);

// Appends the nine tables to the project file; their places in table order.
std::array<SectionPlace, CCompileContext::kTagTableCount> WriteTagTables(platform::Archive& archive,
                                                                           CCompileContext& context);

// Appends one 4-byte reference per password level to the level's signal bit tag; the
// count is the number of levels.
SectionPlace WriteTagRefSection(CCompileContext& context, platform::Archive& archive);
