/*
 * Answers small questions about the project's texts and keeps the numbers of two lists in step.
 * Text lookups go through FindTextByNumber; the tag preview joins such a lookup with a sample
 * value built from the tag's format. SyncNumberList is the function here that changes a list.
 */
#include "designer/app/TextLists.h"

#include <algorithm>

#include "designer/base/TextResources.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/ValueTexts.h"

namespace {

constexpr size_t kMaxPreviewUnitLength = 20;

// The first line of a text: up to the first line feed, without the carriage return
// before it.
std::string FirstLine(const std::string& text)
{
    const size_t lineFeed = text.find('\n');
    if (lineFeed == std::string::npos)
        return text;
    size_t end = lineFeed;
    if (end > 0 && text[end - 1] == '\r')
        --end;
    return text.substr(0, end);
}

std::string_view FirstColumn(std::string_view entry)
{
    // Without a blank, find gives npos and substr then takes the whole entry.
    return entry.substr(0, entry.find(' '));
}

}  // namespace

int CountTextLines(int number, const TextList& list, std::string* text)
{
    std::string found;
    const COneText* entry = FindTextByNumber(number, list, nullptr, &found);
    if (text)
        *text = found;
    if (!entry)
        return -1;
    return 1 + static_cast<int>(std::count(found.begin(), found.end(), '\n'));
}

int SyncNumberList(const TextList& reference, TextList& list, int number, bool remove)
{
    if (number == -1) {
        AlignTextNumbers(reference, list);
        return 1;
    }
    if (remove)
        return DeleteTextByNumber(number, list);
    // A text already there keeps its content, so a repeated call adds no second entry of that
    // number.
    if (FindTextByNumber(number, list))
        return 0;
    list.push_back(std::make_unique<COneText>(std::string(), number, 0));
    return 1;
}

void GetTextKindTable(int kind, TextListSet& lists, TextList** list, std::string* caption, std::string* kindName)
{
    // The list and its captions use the same index, so kind 7 gets list 0 together with the
    // caption of list 0.
    const int listIndex = kind == 1 || kind == 2 ? kind : 0;
    if (list)
        *list = &lists[static_cast<size_t>(listIndex)];
    LoadTextKindTexts(listIndex, caption, kindName);
}

std::string GetTagTextPreview(const TagLists& tags, const TextList& standardTexts, std::string_view entry, int mode)
{
    const COneTagInfo* tag = FindTagByName(tags, FirstColumn(entry));
    if (!tag)
        return LoadResString(33108);

    std::string unit;
    FindTextByNumber(tag->m_unitText1, standardTexts, nullptr, &unit);
    // The first line is taken before the length limit, so the 20 bytes count neither later lines
    // nor the carriage return.
    unit = FirstLine(unit);
    if (unit.size() > kMaxPreviewUnitLength)
        unit.resize(kMaxPreviewUnitLength);

    int decimals = tag->m_decimals1;
    const std::string sample = BuildValueSampleText(tag->m_format, tag->m_dataType, decimals, tag->m_digits1);
    if (mode == 1)
        return sample + " " + unit;
    if (mode == 2)
        return unit + "\n" + sample;
    return sample;
}
