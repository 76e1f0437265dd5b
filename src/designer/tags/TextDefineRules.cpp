/*
 * Answers the text dialogs' questions from a text list or a plain number, keeping no state and
 * leaving the list unchanged, so the calls need no order. Returned text pointers still belong to
 * the list.
 */
#include "designer/tags/TextDefineRules.h"

#include <algorithm>

#include "designer/base/TextResources.h"
#include "designer/model/TextListOperations.h"
#include "designer/tags/TextRows.h"

namespace TextDefineRules {

namespace {
constexpr int kHighestExportNumber = 65535;
}

const COneText* PreselectedText(const TextList& list, const int* number)
{
    if (!number)
        return nullptr;
    if (const COneText* text = FindTextByNumber(*number, list))
        return text;
    return list.size() > 1 ? list[1].get() : nullptr;
}

int AddStart(int numberField)
{
    return std::max(1, numberField);
}

int RefillRow(const TextList& list, const COneText* text, bool includeEmpty)
{
    // An unlisted text has no row, so it is turned away before counting.
    if (!text || !TextRows::IsListed(*text, includeEmpty))
        return -1;
    int row = 0;
    for (const auto& entry : list) {
        if (entry.get() == text)
            return row;
        // Unlisted entries take no row: if the first of three texts is unlisted, the third gets
        // row 1.
        if (TextRows::IsListed(*entry, includeEmpty))
            ++row;
    }
    return -1;
}

unsigned PrintHeaderText(int kind)
{
    if (kind == 1)
        return TextId(389);
    if (kind == 2)
        return TextId(388);
    return TextId(356);
}

unsigned TextListTitle(int mode)
{
    return mode == kUnitTextMode ? TextId(324) : TextId(424);
}

void ExportRangeStart(const TextList& list, int* first, int* last)
{
    *first = kHighestExportNumber;
    *last = 0;
    // Starting from reversed extremes lets the first text replace both; an empty list keeps 65535
    // and 0, which IsExportRange refuses.
    for (const auto& text : list) {
        *first = std::min(*first, static_cast<int>(text->m_number));
        *last = std::max(*last, static_cast<int>(text->m_number));
    }
}

bool IsExportRange(int first, int last)
{
    return first >= 0 && first <= last && last <= kHighestExportNumber;
}

unsigned ExportResultText(int result)
{
    if (result == 0)
        return TextId(422);
    return result == 2 ? TextId(880) : TextId(881);
}

}  // namespace TextDefineRules
