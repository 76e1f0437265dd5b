#pragma once

#include <string>

class CFuncs;

// The decisions of the time/date sheet that need no window.
namespace TimeDateSheetRules {

// The pattern the page shows for a format number: that format's, or the first format's
// when the catalogue lacks the number; empty without formats.
std::string PatternOf(const CFuncs& funcs, int number);

// The format number stored for the chosen pattern: the first format of that pattern
// (ignoring case), the first format's when none has it, and the record's own number when
// the catalogue has no formats at all.
int StoredFormatOf(const CFuncs& funcs, const std::string& pattern, int recordNumber);

}  // namespace TimeDateSheetRules
