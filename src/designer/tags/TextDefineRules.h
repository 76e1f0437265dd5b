#pragma once

#include <string>

#include "designer/model/OneText.h"

// The decisions of the text definition dialog, its text list dialog and its export range
// dialog that need no window.
namespace TextDefineRules {

// The text a dialog opened on a number preselects: that number's text; with none and a
// list of more than one text, the list's second text (array index 1, since index 0 is
// usually text 0); else none.
const COneText* PreselectedText(const TextList& list, const int* number);

// Add looks for a free number from the number field on, but never from 0: text 0 is
// never listed and means "no text".
int AddStart(int numberField);

// The row a refill would show the text in: the listed texts before it in array order.
// -1 when the text is not listed (or not in the list).
int RefillRow(const TextList& list, const COneText* text, bool includeEmpty);

// The header line of a printed list: 356 standard, 389 help, 388 error texts.
unsigned PrintHeaderText(int kind);

// The title of the text list dialog: 324 in mode 801, 424 otherwise.
unsigned TextListTitle(int mode);
inline constexpr int kTextListMode = 800;
inline constexpr int kUnitTextMode = 801;

// The fields the export range dialog starts with: the smallest and the largest number of
// the list; 65535 and 0 for an empty list.
void ExportRangeStart(const TextList& list, int* first, int* last);
// A range the export takes: last not below first, neither below 0 nor above 65535.
bool IsExportRange(int first, int last);
// The result line of an export: 422 success, 880 failed (2), 881 anything else.
unsigned ExportResultText(int result);

}  // namespace TextDefineRules
