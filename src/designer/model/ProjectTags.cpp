/*
 * Keeps the project's tags in three lists and finds, counts, inserts and removes them. Byte, word
 * and double word tags share list 0, error bits are in list 1 and bits in list 2. Exact searches
 * are binary, so a list must be in CompareTagNames order before one runs on it; SortTagList brings
 * it into that order. InsertTag puts a tag where the caller says and does not sort. Insertions,
 * and removals that are not quiet, mark the project modified.
 */
#include "designer/model/ProjectTags.h"

#include <algorithm>

#include "designer/model/ModelContext.h"

namespace {

const TagList* ListOf(const TagLists& lists, int list)
{
    return list >= 0 && list < static_cast<int>(lists.size()) ? &lists[static_cast<size_t>(list)] : nullptr;
}

// The list a search looks in: the argument, or by the data type with -1.
const TagList* SearchedList(const TagLists& lists, int dataType, int list)
{
    return ListOf(lists, list == -1 ? TagListOfDataType(dataType) : list);
}

// Needs a list sorted by CompareTagNames and free of null entries. The range searched is low up to
// but not including high: for "G" in A, C, E, G the middle is 2 ("E", too small), low becomes 3
// and the next step finds index 3. Among equal names it returns whichever it meets first, not
// necessarily the lowest index.
int BinarySearch(const TagList& list, std::string_view name)
{
    size_t low = 0;
    size_t high = list.size();
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        int order = CompareTagNames(list[middle]->m_name, name);
        if (order == 0)
            return static_cast<int>(middle);
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return -1;
}

void MarkProjectModified()
{
    GetModelContext().SetProjectModified(true);
}

}  // namespace

// The order of every sorted tag list and of the binary search, so both must keep using it. It is
// case sensitive, and when one name begins the other the shorter comes first: "Pump" sorts before
// "Pump1".
int CompareTagNames(std::string_view left, std::string_view right)
{
    const size_t common = std::min(left.size(), right.size());
    // memcmp compares as unsigned char, so bytes from 0x80 on sort after ASCII.
    int order = common == 0 ? 0 : std::memcmp(left.data(), right.data(), common);
    if (order != 0)
        return order < 0 ? -1 : 1;
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

bool TagNameLess(const std::unique_ptr<COneTagInfo>& left, const std::unique_ptr<COneTagInfo>& right)
{
    return CompareTagNames(left->m_name, right->m_name) < 0;
}

int TagListOfDataType(int dataType)
{
    switch (dataType) {
    case TagDataType::Byte:
    case TagDataType::Word:
    case TagDataType::DoubleWord:
        return 0;
    case TagDataType::ErrorBit:
        return 1;
    case TagDataType::Bit:
        return 2;
    default:
        return -1;
    }
}

// One pass over neighbours, the comparison inlined: every load checks every list.
bool IsTagListSorted(const TagList& list)
{
    for (size_t i = 1; i < list.size(); ++i)
        if (CompareTagNames(list[i]->m_name, list[i - 1]->m_name) < 0)
            return false;
    return true;
}

bool SortTagList(TagList& list)
{
    if (IsTagListSorted(list))
        return false;
    // Stable, so tags with equal names keep their order among themselves.
    std::stable_sort(list.begin(), list.end(), TagNameLess);
    return true;
}

COneTagInfo* GetTagAt(const TagLists& lists, int list, int index, int dataType)
{
    const TagList* chosen = ListOf(lists, dataType == kTagListByArgument ? list : TagListOfDataType(dataType));
    if (!chosen || index < 0 || index >= static_cast<int>(chosen->size()))
        return nullptr;
    return (*chosen)[static_cast<size_t>(index)].get();
}

int CountTags(const TagLists& lists, int listCode, int tagClass)
{
    // A list code that is neither a group nor a valid index leaves this empty, and the count is 0.
    std::vector<int> counted;
    if (listCode == kTagListsValuesAndBits)
        counted = {0, 2};
    else if (listCode == kTagListsAll)
        counted = {0, 1, 2};
    else if (ListOf(lists, listCode))
        counted = {listCode};
    int count = 0;
    for (int list : counted) {
        for (const auto& tag : lists[static_cast<size_t>(list)]) {
            if (tagClass == -1 || tag->m_class == tagClass)
                ++count;
        }
    }
    return count;
}

COneTagInfo* InsertTag(TagLists& lists, int list, int index, std::unique_ptr<COneTagInfo> tag, bool insert)
{
    if (!tag || index < 0)
        return nullptr;
    // A list number other than 0 or 1 means list 2 here, whereas RemoveTag refuses numbers outside
    // 0 to 2.
    TagList& chosen = lists[list == 0 || list == 1 ? static_cast<size_t>(list) : 2];
    COneTagInfo* inserted = tag.get();
    const size_t position = std::min(static_cast<size_t>(index), chosen.size());
    // An index at or past the end appends, even when replacing was asked for. Replacing destroys
    // the tag that stood there, so pointers to it end with this call.
    if (insert || position == chosen.size())
        chosen.insert(chosen.begin() + static_cast<std::ptrdiff_t>(position), std::move(tag));
    else
        chosen[position] = std::move(tag);
    MarkProjectModified();
    return inserted;
}

bool RemoveTag(TagLists& lists, int list, int index, bool quiet)
{
    if (list < 0 || list > 2)
        return false;
    TagList& chosen = lists[static_cast<size_t>(list)];
    if (index < 0 || index >= static_cast<int>(chosen.size()))
        return false;
    // Destroys the tag and moves the later ones down by one, so indexes kept from before may no
    // longer fit. The order of the rest is unchanged.
    chosen.erase(chosen.begin() + index);
    if (!quiet)
        MarkProjectModified();
    return true;
}

int FindSortedTag(const TagLists& lists, std::string_view name, int& index, int dataType, int list, bool exact,
                  std::vector<std::string>* names)
{
    const TagList* searched = SearchedList(lists, dataType, list);
    if (!searched)
        return 0;
    // A failed exact search leaves the index as the caller set it.
    if (exact) {
        int found = BinarySearch(*searched, name);
        if (found < 0)
            return 0;
        index = found;
        return 1;
    }
    // Looks for the text anywhere in the name, so it needs no sorted list. With a names vector it
    // collects every match and leaves the index alone; without one the index ends at the last
    // match.
    bool matched = false;
    for (size_t i = 0; i < searched->size(); ++i) {
        const std::string& tagName = (*searched)[i]->m_name;
        if (tagName.find(name) == std::string::npos)
            continue;
        matched = true;
        if (names)
            names->push_back(tagName);
        else
            index = static_cast<int>(i);
    }
    return matched ? 1 : 0;
}

int LocateTag(const TagLists& lists, std::string_view name, int& index, int* dataType, bool exact)
{
    for (int type = TagDataType::Byte; type <= TagDataType::Bit; ++type) {
        int found = -1;
        if (FindSortedTag(lists, name, found, type, -1, exact)) {
            index = found;
            // Reports the tag's own type, not the loop's: list 0 holds three types, so a word tag
            // is already found while the loop stands at byte.
            if (dataType)
                *dataType = GetTagAt(lists, 0, found, type)->m_dataType;
            return 1;
        }
    }
    index = -1;
    return 0;
}

// The same search as LocateTag exact (lists 0, 1, 2 in turn), keeping the list the tag
// was found in.
COneTagInfo* FindTagByName(const TagLists& lists, std::string_view name, int* index)
{
    // Searches each list once, where LocateTag goes through list 0 again for each data type that
    // maps to it.
    for (const TagList& list : lists) {
        int found = BinarySearch(list, name);
        if (found >= 0) {
            if (index)
                *index = found;
            return list[static_cast<size_t>(found)].get();
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}
