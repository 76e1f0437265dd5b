/*
 * Translates between format numbers and patterns through the catalogue; a negative search result
 * leaves the record's own number in force.
 */
#include "designer/objects/TimeDateSheetRules.h"

#include "designer/model/Funcs.h"

namespace TimeDateSheetRules {

std::string PatternOf(const CFuncs& funcs, int number)
{
    return funcs.GetDateTimeText(number, false);
}

int StoredFormatOf(const CFuncs& funcs, const std::string& pattern, int recordNumber)
{
    const int number = funcs.FindDateTimeByPattern(pattern);
    return number < 0 ? recordNumber : number;
}

}  // namespace TimeDateSheetRules
