/*
 * Checks how the three tag lists of a project are ordered, searched, counted and changed. List 0
 * holds values, list 1 error bits and list 2 bits, and a tag's data type decides where it belongs.
 * Comparison, sorting and exact search have to agree on one order, by unsigned byte value, because
 * the search relies on sorted lists. Inserting and removing mark the project as modified in the
 * global model context, so the tests that do this use a fixture that resets the flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "designer/model/ModelContext.h"
#include "designer/model/ProjectTags.h"

namespace {

// The class also serves as a marker in some tests, to tell tags of equal name apart.
std::unique_ptr<COneTagInfo> MakeTag(const std::string& name, int dataType, int tagClass = 0)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = name;
    tag->m_dataType = dataType;
    tag->m_class = tagClass;
    return tag;
}

std::vector<std::string> NamesOf(const TagList& list)
{
    std::vector<std::string> names;
    for (const auto& tag : list)
        names.push_back(tag->m_name);
    return names;
}

// Lists 0, 1 and 2 of the given names, each list sorted.
TagLists MakeLists(const std::vector<std::string>& values, const std::vector<std::string>& errorBits,
                   const std::vector<std::string>& bits)
{
    TagLists lists;
    for (const auto& name : values)
        lists[0].push_back(MakeTag(name, TagDataType::Word));
    for (const auto& name : errorBits)
        lists[1].push_back(MakeTag(name, TagDataType::ErrorBit));
    for (const auto& name : bits)
        lists[2].push_back(MakeTag(name, TagDataType::Bit));
    // Sorted here because the exact search expects it; the tests may thus give names in any order
    // and must count indexes in the sorted one.
    for (auto& list : lists)
        SortTagList(list);
    return lists;
}

// The flag lives in the global context and would otherwise carry over from one test to the next.
class ProjectTagsTest : public ::testing::Test {
protected:
    void SetUp() override { GetModelContext().SetProjectModified(false); }
    void TearDown() override { GetModelContext().SetProjectModified(false); }
};

}  // namespace

// The result is exactly -1, 0 or 1, and bytes from 80 hex up rank above all ASCII characters,
// where a signed comparison would put them first.
TEST(ProjectTags, NamesCompareByteWiseAsUnsigned)
{
    struct Case {
        std::string left;
        std::string right;
        int order;
    };
    // The last row holds a zero byte inside each name; the length is given explicitly, and the
    // comparison must go on past it to b and c.
    for (const Case& c : std::vector<Case>{{"a", "b", -1},
                                           {"b", "a", 1},
                                           {"abc", "abc", 0},
                                           {"", "", 0},
                                           {"", "a", -1},
                                           {"ab", "abc", -1},
                                           {"Z", "a", -1},        // upper case before lower case
                                           {"Tank_2", "Tank2", 1}, // '_' 0x5F after '2' 0x32
                                           {"\x7F", "\x80", -1},
                                           {"z", "\xE4", -1},     // a-umlaut of code page 1252 after z
                                           {"\xE4pfel", "\xC4pfel", 1},
                                           {"\xFF", "\xFE\xFF", 1},
                                           {std::string("a\0b", 3), std::string("a\0c", 3), -1}}) {
        EXPECT_EQ(CompareTagNames(c.left, c.right), c.order) << c.left << " / " << c.right;
        // Swapping the names must flip the sign, which a sort needs to give a steady order.
        EXPECT_EQ(CompareTagNames(c.right, c.left), -c.order) << c.right << " / " << c.left;
    }
}

// Sorting and searching must use the same comparison; with a different view of high bytes the
// search would miss tags that are in the list.
TEST(ProjectTags, SortAndSearchAgreeOnBytesFromOx80)
{
    TagList list;
    const std::vector<std::string> names = {"\xE4rger", "Zulauf", "apple", "Banana", "\x80x", "Motor\xFC", "Motor",
                                            "motor", "_x", "9", "\xC4nderung"};
    for (const auto& name : names)
        list.push_back(MakeTag(name, TagDataType::Word));
    EXPECT_FALSE(IsTagListSorted(list));
    // The result tells whether anything was moved, so the second call on the sorted list returns
    // false.
    EXPECT_TRUE(SortTagList(list));
    EXPECT_TRUE(IsTagListSorted(list));
    EXPECT_FALSE(SortTagList(list));
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"9", "Banana", "Motor", "Motor\xFC", "Zulauf", "_x", "apple",
                                                       "motor", "\x80x", "\xC4nderung", "\xE4rger"}));

    TagLists lists;
    lists[0] = std::move(list);
    for (size_t i = 0; i < lists[0].size(); ++i) {
        int index = -5;
        // Each name must be found at its own position, including "Motor" beside the longer
        // "Motor\xFC".
        EXPECT_EQ(FindSortedTag(lists, lists[0][i]->m_name, index, TagDataType::Word, -1, true), 1);
        EXPECT_EQ(index, static_cast<int>(i));
    }
    // Misses before the first name, between two names and after the last one, and a mere beginning
    // of a name. The index must keep its old value each time.
    for (const char* missing : {"", "0", "banana", "Motor\xFD", "\xFF", "\xE4"}) {
        int index = -5;
        EXPECT_EQ(FindSortedTag(lists, missing, index, TagDataType::Word, -1, true), 0) << missing;
        EXPECT_EQ(index, -5);
    }
}

// The classes 1 and 2 mark the two tags named "a"; they have to come out in the order they went
// in.
TEST(ProjectTags, SortKeepsTheFileOrderOfEqualNames)
{
    TagList list;
    list.push_back(MakeTag("b", TagDataType::Word, 0));
    list.push_back(MakeTag("a", TagDataType::Word, 1));
    list.push_back(MakeTag("a", TagDataType::Word, 2));
    EXPECT_TRUE(SortTagList(list));
    EXPECT_EQ(list[0]->m_class, 1);
    EXPECT_EQ(list[1]->m_class, 2);
    // Equal neighbours count as sorted, otherwise a list with a duplicate would be reported again
    // at each check.
    EXPECT_TRUE(IsTagListSorted(list));
}

TEST(ProjectTags, ListOfDataType)
{
    // Shifted by one so that data type -1 sits at position 0. Types 0 to 2 share list 0, 3 has
    // list 1, 4 has list 2, and the values on either side have none.
    const int expected[] = {-1, 0, 0, 0, 1, 2, -1};
    for (int dataType = -1; dataType <= 5; ++dataType)
        EXPECT_EQ(TagListOfDataType(dataType), expected[dataType + 1]) << dataType;
}

// Data types 0 to 4 choose the list and override the list argument; 5 means that the argument
// counts; other types give no tag.
TEST(ProjectTags, GetTagAtChoosesTheListByDataTypeOrArgument)
{
    TagLists lists = MakeLists({"v0", "v1"}, {"e0"}, {"b0", "b1", "b2"});
    struct Case {
        int list;
        int index;
        int dataType;
        const char* name;  // nullptr: none
    };
    // In the first row data type 0 leads to list 0 although list 2 is asked for, so index 1 gives
    // "v1". In the fifth row type 5 lets the argument 2 stand.
    for (const Case& c : std::vector<Case>{{2, 1, 0, "v1"},
                                           {0, 1, 2, "v1"},
                                           {0, 0, 3, "e0"},
                                           {0, 2, 4, "b2"},
                                           {2, 2, 5, "b2"},
                                           {1, 0, 5, "e0"},
                                           {0, 2, 0, nullptr},
                                           {0, -1, 0, nullptr},
                                           {1, 1, 5, nullptr},
                                           {3, 0, 5, nullptr},
                                           {-1, 0, 5, nullptr},
                                           {0, 0, 6, nullptr},
                                           {0, 0, -1, nullptr}}) {
        COneTagInfo* tag = GetTagAt(lists, c.list, c.index, c.dataType);
        if (!c.name) {
            EXPECT_EQ(tag, nullptr) << c.list << "/" << c.index << "/" << c.dataType;
            // The name can only be compared where a tag is expected.
            continue;
        }
        ASSERT_NE(tag, nullptr) << c.list << "/" << c.index << "/" << c.dataType;
        EXPECT_EQ(tag->m_name, c.name);
    }
}

// Codes 0 to 2 count a single list, 3 counts lists 0 and 2, and 4 counts all three. Class -1 takes
// tags of any class.
TEST(ProjectTags, CountTagsByListCodeAndClass)
{
    TagLists lists;
    lists[0].push_back(MakeTag("a", TagDataType::Byte, 0));
    lists[0].push_back(MakeTag("b", TagDataType::Word, 1));
    lists[0].push_back(MakeTag("c", TagDataType::DoubleWord, 1));
    lists[1].push_back(MakeTag("d", TagDataType::ErrorBit, 1));
    lists[1].push_back(MakeTag("e", TagDataType::ErrorBit, 2));
    lists[2].push_back(MakeTag("f", TagDataType::Bit, 2));
    struct Case {
        int code;
        int tagClass;
        int count;
    };
    // For example, code 3 with class 1 finds b and c in list 0 and nothing in list 2, which makes
    // 2; d has the class too but lies in list 1.
    for (const Case& c : std::vector<Case>{{0, -1, 3},
                                           {1, -1, 2},
                                           {2, -1, 1},
                                           {3, -1, 4},  // lists 0 and 2, not the error bits
                                           {4, -1, 6},
                                           {0, 1, 2},
                                           {3, 1, 2},
                                           {3, 2, 1},
                                           {4, 2, 2},
                                           {4, 0, 1},
                                           {5, -1, 0},
                                           {-1, -1, 0}})
        EXPECT_EQ(CountTags(lists, c.code, c.tagClass), c.count) << c.code << "/" << c.tagClass;
}

// InsertTag takes over the tag and puts it where the index says. It does not sort, so choosing the
// right position is up to the caller.
TEST_F(ProjectTagsTest, InsertTagInsertsReplacesOrAppends)
{
    TagLists lists = MakeLists({"b", "d"}, {}, {});
    EXPECT_NE(InsertTag(lists, 0, 1, MakeTag("c", 0), true), nullptr);
    EXPECT_TRUE(GetModelContext().IsProjectModified());
    EXPECT_EQ(NamesOf(lists[0]), (std::vector<std::string>{"b", "c", "d"}));
    // Index 0 puts the tag in front of the whole list.
    InsertTag(lists, 0, 0, MakeTag("a", 0), true);
    EXPECT_EQ(NamesOf(lists[0]), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Without the flag the tag takes the place of the one at the index.
    InsertTag(lists, 0, 2, MakeTag("C", 0), false);
    EXPECT_EQ(NamesOf(lists[0]), (std::vector<std::string>{"a", "b", "C", "d"}));
    // At or beyond the end the list grows by one, never with gaps.
    InsertTag(lists, 0, 4, MakeTag("e", 0), false);
    InsertTag(lists, 0, 99, MakeTag("f", 0), false);
    // Beyond the end the flag makes no difference: the tag is appended either way.
    InsertTag(lists, 0, 99, MakeTag("g", 0), true);
    EXPECT_EQ(NamesOf(lists[0]), (std::vector<std::string>{"a", "b", "C", "d", "e", "f", "g"}));
    // Lists 0 and 1 by number, any other list is list 2.
    InsertTag(lists, 1, 0, MakeTag("err", 3), true);
    InsertTag(lists, 7, 0, MakeTag("bit", 4), true);
    InsertTag(lists, -3, 0, MakeTag("bit0", 4), true);
    // The list numbers 7 and -3 both led to list 2, and the later tag stands in front because it
    // went in at index 0.
    EXPECT_EQ(NamesOf(lists[1]), std::vector<std::string>{"err"});
    EXPECT_EQ(NamesOf(lists[2]), (std::vector<std::string>{"bit0", "bit"}));
}

// A refused call returns null and leaves both the list and the modified flag alone.
TEST_F(ProjectTagsTest, InsertTagRefusesANullTagOrANegativeIndex)
{
    TagLists lists = MakeLists({"a"}, {}, {});
    EXPECT_EQ(InsertTag(lists, 0, 0, nullptr, true), nullptr);
    EXPECT_EQ(InsertTag(lists, 0, -1, MakeTag("b", 0), true), nullptr);
    EXPECT_EQ(NamesOf(lists[0]), std::vector<std::string>{"a"});
    EXPECT_FALSE(GetModelContext().IsProjectModified());
}

TEST_F(ProjectTagsTest, RemoveTagMarksTheProjectUnlessQuiet)
{
    TagLists lists = MakeLists({"a", "b", "c"}, {"e"}, {});
    // The last argument is the quiet flag: the tag goes, but the project is not marked.
    EXPECT_TRUE(RemoveTag(lists, 0, 1, true));
    EXPECT_FALSE(GetModelContext().IsProjectModified());
    EXPECT_EQ(NamesOf(lists[0]), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(RemoveTag(lists, 1, 0, false));
    EXPECT_TRUE(GetModelContext().IsProjectModified());
    EXPECT_TRUE(lists[1].empty());
    // Cleared again, so that the check at the end speaks only for the three refused calls.
    GetModelContext().SetProjectModified(false);
    // Two tags are left, so index 2 is just beyond the end.
    EXPECT_FALSE(RemoveTag(lists, 0, 2, false));
    EXPECT_FALSE(RemoveTag(lists, 0, -1, false));
    // A list number out of range is refused here, while InsertTag would turn it into list 2.
    EXPECT_FALSE(RemoveTag(lists, 3, 0, false));
    EXPECT_FALSE(GetModelContext().IsProjectModified());
}

// A miss does not write to the index, so the caller has to go by the result and not by the index.
TEST(ProjectTags, FindSortedTagExactOnAnEmptyListLeavesTheIndex)
{
    TagLists lists;
    int index = 17;
    EXPECT_EQ(FindSortedTag(lists, "a", index, TagDataType::Word, -1, true), 0);
    EXPECT_EQ(index, 17);
}

// A list argument of -1 leaves the choice to the data type; types 5 and 7 have no list and find
// nothing.
TEST(ProjectTags, FindSortedTagChoosesItsList)
{
    TagLists lists = MakeLists({"v"}, {"e"}, {"b"});
    struct Case {
        const char* name;
        int dataType;
        int list;
        int result;
    };
    for (const Case& c : std::vector<Case>{{"v", 0, -1, 1},
                                           {"v", 2, -1, 1},
                                           {"v", 3, -1, 0},
                                           {"e", 3, -1, 1},
                                           {"b", 4, -1, 1},
                                           {"b", 5, -1, 0},
                                           {"b", 7, -1, 0},
                                           {"b", 0, 2, 1},  // the list argument wins over the data type
                                           {"v", 4, 0, 1},
                                           {"v", 0, 3, 0}}) {
        int index = -1;
        // The last row asks for list 3, which does not exist, and gives a plain miss although data
        // type 0 would have led to "v".
        EXPECT_EQ(FindSortedTag(lists, c.name, index, c.dataType, c.list, true), c.result)
            << c.name << " " << c.dataType << " " << c.list;
    }
}

// Without the exact flag any name containing the text matches, and case still counts. The sorted
// order is PumpSpeed, PumpState, TankLevel, pump.
TEST(ProjectTags, FindSortedTagNotExactMatchesSubstrings)
{
    TagLists lists = MakeLists({"PumpSpeed", "PumpState", "TankLevel", "pump"}, {}, {});
    std::vector<std::string> names;
    int index = -1;
    EXPECT_EQ(FindSortedTag(lists, "Pump", index, TagDataType::Word, -1, false, &names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"PumpSpeed", "PumpState"}));
    EXPECT_EQ(index, -1);  // with a name array the index stays

    // Without an array the last match gives the index.
    EXPECT_EQ(FindSortedTag(lists, "Pump", index, TagDataType::Word, -1, false), 1);
    // PumpSpeed at 0 and PumpState at 1 both match, and the later one is reported.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindSortedTag(lists, "e", index, TagDataType::Word, -1, false), 1);
    EXPECT_EQ(index, 2);

    index = 9;
    EXPECT_EQ(FindSortedTag(lists, "PUMP", index, TagDataType::Word, -1, false), 0);
    // The miss leaves the 9 in place, as in the exact search.
    EXPECT_EQ(index, 9);
    // An empty text is in every name.
    EXPECT_EQ(FindSortedTag(lists, "", index, TagDataType::Word, -1, false), 1);
    EXPECT_EQ(index, 3);
}

// The lists are tried in the order of the data types, so a name present in two lists is found in
// the lower one.
TEST(ProjectTags, LocateTagTriesTheDataTypesFromByteUp)
{
    TagLists lists = MakeLists({"a", "Same"}, {"err"}, {"Same", "bit"});
    int index = 5;
    int dataType = 9;
    EXPECT_EQ(LocateTag(lists, "Same", index, &dataType, true), 1);
    // The search begins with the byte type, which shares list 0, but the type reported is that of
    // the tag itself.
    EXPECT_EQ(dataType, TagDataType::Word);  // the found tag's own data type
    EXPECT_EQ(index, 0);
    EXPECT_EQ(LocateTag(lists, "bit", index, &dataType, true), 1);
    EXPECT_EQ(dataType, TagDataType::Bit);
    EXPECT_EQ(index, 1);
    // The data type is optional; a caller that does not need it passes null.
    EXPECT_EQ(LocateTag(lists, "err", index, nullptr, true), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(LocateTag(lists, "nothing", index, &dataType, true), 0);
    // A miss sets the index to -1 here, while FindSortedTag leaves it as it was.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(LocateTag(lists, "bi", index, &dataType, false), 1);
    EXPECT_EQ(dataType, TagDataType::Bit);
    EXPECT_EQ(index, 1);
}

// Searches all three lists by exact name. The index counts within the list of the hit, so it does
// not tell by itself which list that was.
TEST(ProjectTags, FindTagByName)
{
    TagLists lists = MakeLists({"a", "b"}, {"e"}, {"x"});
    int index = -7;
    COneTagInfo* tag = FindTagByName(lists, "b", &index);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag, lists[0][1].get());
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindTagByName(lists, "x"), lists[2][0].get());
    EXPECT_EQ(FindTagByName(lists, "e", &index), lists[1][0].get());
    EXPECT_EQ(index, 0);
    EXPECT_EQ(FindTagByName(lists, "B", &index), nullptr);
    // The capital B matches nothing, and the index from the previous hit is overwritten with -1.
    EXPECT_EQ(index, -1);
}

namespace {

// A small record of its own type, which shows that the search works on anything for which a name
// and a kind can be read.
struct NamedRecord {
    std::string name;
    int number;
    int kind;
};

}  // namespace

// Kind -1 accepts any kind; otherwise both must fit. "DB1" with kind 6 therefore passes over the
// first record, of kind 8, and gives index 2.
TEST(ProjectTags, FindNamedItemComparesNameAndKind)
{
    std::vector<std::unique_ptr<NamedRecord>> records;
    records.push_back(std::make_unique<NamedRecord>(NamedRecord{"DB1", 0, 8}));
    records.push_back(std::make_unique<NamedRecord>(NamedRecord{"DB2", 1, 6}));
    records.push_back(std::make_unique<NamedRecord>(NamedRecord{"DB1", 2, 6}));
    // The return type is spelled out because the lambda would otherwise return a copy of the name.
    auto nameOf = [](const NamedRecord& r) -> const std::string& { return r.name; };
    auto kindOf = [](const NamedRecord& r) { return r.kind; };
    struct Case {
        const char* name;
        int kind;
        int index;
    };
    for (const Case& c : std::vector<Case>{{"DB1", -1, 0},
                                           {"DB1", 6, 2},
                                           {"DB2", 6, 1},
                                           {"DB2", 8, -1},
                                           {"db1", -1, -1},
                                           {"DB", -1, -1}}) {
        NamedRecord sentinel;
        // Pointing at something that is not in the list shows that a miss really sets the pointer
        // to null.
        NamedRecord* found = &sentinel;
        EXPECT_EQ(FindNamedItem(records, c.name, c.kind, nameOf, kindOf, &found), c.index) << c.name << c.kind;
        EXPECT_EQ(found, c.index < 0 ? nullptr : records[static_cast<size_t>(c.index)].get());
    }
}
