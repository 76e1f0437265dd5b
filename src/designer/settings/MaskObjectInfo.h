#pragma once

#include <string>
#include <vector>

#include "designer/model/StateVfObject.h"

class CDrawObj;
class CFuncs;
class CLanguageData;
class CProjectData;
class CVfDisableObj;

// What the mask information list and the mask printout show of one object: the tag,
// label and caption cells, the lines the object needs in print, the selector, flag value
// and display mode of its record, its visual states and the texts of its disable and
// invisible conditions.
struct MaskObjectInfo {
    std::string tag;
    std::string label;
    std::vector<std::string> captions{std::string()};
    int lineCount = 1;
    int selector = 0;
    int flagValue = 0;
    int displayMode = 0;
    const StateList* states = nullptr;
    int stateCount = 0;
    std::string disableCondition;
    std::string disableHeading;
    std::string disableStyle;
    std::string invisibleCondition;
    std::string invisibleHeading;
};

// The project's texts, tags, masks and archive blocks and the function catalogue the
// cells are looked up in.
struct MaskInfoSources {
    const CProjectData* project = nullptr;
    const CFuncs* funcs = nullptr;
    // The language table and the edited language, for the fonts of the states.
    const CLanguageData* languages = nullptr;
    int language = 0;
};

MaskObjectInfo GetMaskObjectInfo(const CDrawObj& object, const MaskInfoSources& sources);
// The caption of a state in a display mode: the standard text of its number (0), the
// number (1), the bitmap file name (2), else empty.
std::string GetStateCaption(int displayMode, const CStateVfObject& state, const MaskInfoSources& sources);
// The five condition texts of the object information.
void FormatDisableCondition(const CVfDisableObj& condition, MaskObjectInfo& info);
// The library text of the base number plus the index when the index lies below the
// count; a stored value out of range names no text.
std::string IndexedText(unsigned base, int index, int count);
// The name of the catalogue function; empty when there is none.
std::string FunctionName(const MaskInfoSources& sources, int category, int number);

// The column kinds of the mask information list, in the order of their check boxes.
namespace MaskInfoColumn {
inline constexpr int Type = 0;
inline constexpr int Tag = 1;
inline constexpr int ValueTexts = 2;
inline constexpr int Label = 3;
inline constexpr int Caption = 4;
inline constexpr int Position = 5;
inline constexpr int Size = 6;
inline constexpr int Count = 7;
}  // namespace MaskInfoColumn

// The header text number of a column kind.
unsigned MaskInfoHeaderId(int columnKind);
// The cell of a column kind for the object, cut to 260 bytes.
std::string MaskInfoCell(const CDrawObj& object, const MaskObjectInfo& info, int columnKind,
                         const MaskInfoSources& sources);
