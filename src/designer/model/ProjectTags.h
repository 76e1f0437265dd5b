#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "designer/model/OneTagInfo.h"

// The project's tags in three lists sorted by name: list 0 the bytes, words and double
// words, list 1 the error bits, list 2 the bits. CProjectData holds one TagLists (stored
// as lists 0, 1, 2) and its members of the same names call these functions on it.
using TagList = std::vector<std::unique_ptr<COneTagInfo>>;
using TagLists = std::array<TagList, 3>;

// Data type 5 of GetTagAt: the list argument chooses the list.
inline constexpr int kTagListByArgument = 5;
// List codes of CountTags beyond 0 to 2: lists 0 and 2, and all three.
inline constexpr int kTagListsValuesAndBits = 3;
inline constexpr int kTagListsAll = 4;

// The order of tag names: byte-wise over the unsigned 8-bit names, a shorter name before
// a longer one it begins. The lists are sorted and searched by this order alone, so
// files sorted elsewhere and lookups always agree. Negative, 0 or positive.
int CompareTagNames(std::string_view left, std::string_view right);
bool TagNameLess(const std::unique_ptr<COneTagInfo>& left, const std::unique_ptr<COneTagInfo>& right);

// The list of a data type: 0 for 0 to 2, 1 for 3, 2 for 4; -1 for any other.
int TagListOfDataType(int dataType);

// Whether the list is in name order (equal names allowed), and sorting it (stable, so a
// loaded list keeps the file's order of equal names). SortTagList returns true when the
// order had to change.
bool IsTagListSorted(const TagList& list);
bool SortTagList(TagList& list);

// The tag at the index of the list chosen by the data type (0 to 2 list 0, 3 list 1, 4
// list 2) or, with data type 5, by the list argument; nullptr when the index lies
// outside the list or no list is chosen.
COneTagInfo* GetTagAt(const TagLists& lists, int list, int index, int dataType);

// The tags in the lists of the code (0 to 2 one list, 3 lists 0 and 2, 4 all); with a
// class 0 to 2 only the tags of that class.
int CountTags(const TagLists& lists, int listCode, int tagClass = -1);

// With insert the tag goes before the index, else it replaces the tag at the index; an
// index beyond the list appends, so the list never holds gaps. List 0, 1, otherwise 2.
// The caller chooses the position that keeps the list sorted (FindSortedTag). Marks the
// project modified. Returns the tag in the list, nullptr for a null tag or a negative
// index (nothing changes).
COneTagInfo* InsertTag(TagLists& lists, int list, int index, std::unique_ptr<COneTagInfo> tag, bool insert);

// Deletes the tag at the index of list 0, 1 or 2; marks the project modified unless
// quiet. False when there is no such tag.
bool RemoveTag(TagLists& lists, int list, int index, bool quiet);

// Exact: a binary search of the list in name order; 1 with the index, else 0 and the
// index untouched. Not exact: every tag whose name contains the text (case-sensitive)
// matches; with names each match is appended there, else its position becomes the index
// (the last match wins); 1 when anything matched. The list follows the data type when
// list is -1 (another data type finds nothing); a list outside 0 to 2 finds nothing.
int FindSortedTag(const TagLists& lists, std::string_view name, int& index, int dataType, int list, bool exact,
                  std::vector<std::string>* names = nullptr);

// Tries data types 0 to 4 in turn (lists 0, 0, 0, 1, 2): at the first hit 1 with the
// index and the found tag's data type; else 0 and index -1.
int LocateTag(const TagLists& lists, std::string_view name, int& index, int* dataType, bool exact);

// The tag of exactly that name and its index in its list; nullptr when unknown.
COneTagInfo* FindTagByName(const TagLists& lists, std::string_view name, int* index = nullptr);

// The index of the first record whose name equals the text (exact bytes) and, unless kind
// is -1, whose kind equals the kind; -1 and no record when none. For record lists keyed
// by a name and a kind, such as the data blocks (name and block type).
template <class Record, class NameOf, class KindOf>
int FindNamedItem(const std::vector<std::unique_ptr<Record>>& records, std::string_view name, int kind,
                  NameOf nameOf, KindOf kindOf, Record** found = nullptr)
{
    for (size_t i = 0; i < records.size(); ++i) {
        const Record* record = records[i].get();
        if (record && std::string_view(nameOf(*record)) == name && (kind == -1 || kindOf(*record) == kind)) {
            if (found)
                *found = records[i].get();
            return static_cast<int>(i);
        }
    }
    if (found)
        *found = nullptr;
    return -1;
}
