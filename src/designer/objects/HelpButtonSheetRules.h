#pragma once

#include "designer/model/OneText.h"

// The decisions of the help button and help window sheets that need no window.
namespace HelpButtonSheetRules {

// The help button's sheet has three fixed pages (button, help text, condition); the text
// or bitmap page of the display mode comes fourth.
inline constexpr int kStatePageIndex = 3;
// The help text number of no help text.
inline constexpr int kNoHelpText = 0;

// After the help texts were edited: the number is kept while the list still holds a text
// of it, and becomes 0 otherwise.
int HelpTextAfterDefinition(const TextList& helpTexts, int number);

}  // namespace HelpButtonSheetRules
