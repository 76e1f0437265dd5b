#pragma once

#include <string>
#include <vector>

#include "designer/model/ProjectBlocks.h"

class CVfTextDisplay;

// The decisions of the text display sheet that need no window.
namespace TextDisplaySheetRules {

// The data blocks whose text a text display shows.
inline constexpr int kTextBlockType = 13;
std::vector<std::string> TextBlockNames(const BlockList& blocks);
bool IsTextBlock(const BlockList& blocks, const std::string& name);

// Whether the page's block name must be reported (message 33062) when the page is
// shown: a name that is not empty and no text block, or not among the combo's entries.
bool ReportsBlock(const BlockList& blocks, const std::vector<std::string>& entries, const std::string& name);

// The values of the general page.
struct GeneralValues {
    std::string block;
    int frameIndex = 0;
    int delayedTouch = 0;
    int doubleTouch = 0;
    int function = 0;
};
GeneralValues LoadGeneral(const CVfTextDisplay& record);
// Into the record: an empty block name (no entry selected) keeps the record's; the first
// frame button stores the raised frame with an input function, else the sunken one.
void StoreGeneral(const GeneralValues& values, CVfTextDisplay& record);

}  // namespace TextDisplaySheetRules
