/*
 * Checks the functions that offer a project's tags for choice: building and cutting list entries,
 * looking a tag up by name, matching a box to a tag name, filling boxes, keeping usage lists and
 * sizing values. The fixture cases put tags into m_project with AddTag, call the function with
 * fake boxes, then read back the box, the in-out name and the message sink. Messages are compared
 * as text number plus argument, such as "33018 LOST". The entry and width cases need no project
 * and run as plain tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TagChoiceFixture.h"
#include "designer/app/TagChoice.h"

using test::FakeChoiceBox;
using test::TagChoiceTest;

namespace {

// A mask stands in m_usage once per use, so a move is judged by its count and not by its mere
// presence: {12, 3, 12} gives 2 for mask 12.
int CountOf(const COneTagInfo& tag, uint16_t mask)
{
    return static_cast<int>(std::count(tag.m_usage.begin(), tag.m_usage.end(), mask));
}

}  // namespace

TEST(TagChoiceEntries, FormatsEveryDataTypeInBothForms)
{
    // The blank form puts four blanks between name and abbreviation, the other form a single tab.
    // GetListEntryName has to be told the same form to find the name again.
    EXPECT_EQ(FormatTagListEntry("MOTOR_ON", 4, true), "MOTOR_ON    Bit");
    EXPECT_EQ(FormatTagListEntry("MOTOR_ON", 4, false), "MOTOR_ON\tBit");
    const std::vector<std::string> abbreviations = {"B", "W", "DW", "Err", "Bit", "??", "??", "??"};
    const std::vector<int> types = {0, 1, 2, 3, 4, 5, 6, -1};
    for (size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(FormatTagListEntry("T", types[i], false), "T\t" + abbreviations[i]) << types[i];
}

TEST(TagChoiceEntries, NameColumnStopsAtTheFirstSeparatorOfItsKind)
{
    struct Case {
        std::string entry;
        bool blankSeparated;
        std::string name;
    };
    // The cut is made at the first separator of the chosen kind, and the other kind counts as part
    // of the name: "A B\tBit" gives "A B" in the tab form. An entry without a separator is taken
    // whole, which is why plain names and empty entries pass through unchanged.
    const std::vector<Case> cases = {
        {"MOTOR_ON    Bit", true, "MOTOR_ON"}, {"MOTOR_ON\tBit", false, "MOTOR_ON"},
        {"MOTOR_ON", true, "MOTOR_ON"},         {"MOTOR_ON", false, "MOTOR_ON"},
        {"A B\tBit", false, "A B"},             {"A\tB Bit", true, "A\tB"},
        {"", true, ""},                         {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetListEntryName(c.entry, c.blankSeparated), c.name) << c.entry;
}

TEST_F(TagChoiceTest, TagNumbersAreSearchedInTheOrderOfTheListCode)
{
    // "SAME" is a word tag of index 7, a bit of index 3 and an error bit of index 5.
    AddTag("SAME", 1, 0, 7);
    // AddTag takes name, data type, class and index here. The three tags called SAME differ in
    // data type and index, so the number found tells which of them the search met first.
    AddTag("SAME", 4, 0, 3);
    AddTag("SAME", 3, 0, 5);
    AddTag("VALUE", 0, 0, 12);
    AddTag("ALARM", 3, 0, 9);
    struct Case {
        int code;
        std::string name;
        int number;
        int dataType;
    };
    // The code decides which data types are searched and in what order. Code 4 meets the bit SAME
    // first, giving 3, but goes on to other types, so ALARM is found as 9. Code 3 gives the same
    // bit but misses ALARM, an error bit. Case matters, and the codes -1 and 5 find nothing.
    const std::vector<Case> cases = {
        {4, "SAME", 3, 4},   {3, "SAME", 3, 4}, {0, "SAME", 7, 1},  {1, "SAME", 5, 3},    {2, "SAME", 3, 4},
        {4, "VALUE", 12, 0}, {3, "ALARM", -1, -1}, {4, "ALARM", 9, 3}, {4, "same", -1, -1}, {5, "SAME", -1, -1},
        {-1, "SAME", -1, -1},
    };
    for (const Case& c : cases) {
        COneTagInfo sentinel;
        // Starts out non-null so that a null pointer after a miss proves that the function wrote
        // it.
        COneTagInfo* tag = &sentinel;
        EXPECT_EQ(FindTagNumberByName(m_project, c.code, c.name, &tag), c.number) << c.code << " " << c.name;
        // A data type of -1 in the table marks a name that must not be found.
        if (c.dataType < 0) {
            EXPECT_EQ(tag, nullptr);
        } else {
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->m_dataType, c.dataType);
        }
    }
}

TEST_F(TagChoiceTest, ATagNotCompiledReadsMinusOneButIsFound)
{
    // Without an index argument the tag counts as not compiled. Its number is then -1, the same as
    // for a name that is not found, so a caller has to look at the tag pointer to tell the two
    // apart.
    AddTag("FRESH", 1);
    AddTag("HIGH", 1, 0, 0x8001);
    COneTagInfo* tag = nullptr;
    EXPECT_EQ(FindTagNumberByName(m_project, 0, "FRESH", &tag), -1);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->m_name, "FRESH");
    // The index is read as a signed 16-bit number: 0x8001 is 32769, and 32769 - 65536 gives
    // -32767. A negative result other than -1 can therefore belong to a tag that was found.
    EXPECT_EQ(FindTagNumberByName(m_project, 0, "HIGH"), -32767);
}

TEST_F(TagChoiceTest, AKnownNameSelectsItsEntryAndGivesTheTagsIndex)
{
    AddTag("ALPHA", 1);
    AddTag("BETA", 1);
    AddTag("MOTOR_ON", 4);
    FakeChoiceBox combo(true, {"ALPHA    W", "BETA    W", "MOTOR_ON    Bit"});
    std::string name = "BETA";
    COneTagInfo* tag = nullptr;
    EXPECT_EQ(ResolveTagSelection(m_project, &combo, name, 1, true, nullptr, nullptr, true, &tag), 1);
    EXPECT_EQ(combo.Selected(), 1);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->m_name, "BETA");

    FakeChoiceBox list(false, {"ALPHA", "MOTOR_ON"});
    name = "MOTOR_ON";
    int found = -1;
    // The result is not the box position: MOTOR_ON is entry 1 of the list, yet 0 comes back, as it
    // is the first tag of data type 4 in the project. That data type is handed out through found.
    EXPECT_EQ(ResolveTagSelection(m_project, nullptr, name, 5, false, &found, &list, true, &tag), 0);
    EXPECT_EQ(found, 4);
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(TagChoiceTest, AnUnknownNameFallsBackToTheFirstEntry)
{
    AddTag("ALPHA", 1);
    AddTag("BETA", 1);
    AddTag("GAMMA", 1);
    // The entries stand in another order than the tags, so that the box position and the tag's
    // index differ after the fallback: BETA is entry 0 but has index 1.
    FakeChoiceBox combo(true, {"BETA    W", "ALPHA    W", "GAMMA    W"});
    std::string name = "LOST";
    COneTagInfo sentinel;
    COneTagInfo* tag = &sentinel;
    EXPECT_EQ(ResolveTagSelection(m_project, &combo, name, 1, true, nullptr, nullptr, true, &tag), 1);
    EXPECT_EQ(combo.Selected(), 0);
    // The caller's name is rewritten to the entry taken instead, while the tag pointer is cleared.
    // After a fallback the caller has a valid name and index but must not expect a tag.
    EXPECT_EQ(name, "BETA");
    EXPECT_EQ(tag, nullptr);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, "33018 LOST");
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::IconWarning);
}

TEST_F(TagChoiceTest, AKnownTagWithoutAnEntryFallsBackAndHandsOutNoTag)
{
    AddTag("ALPHA", 1);
    AddTag("BETA", 1);
    // BETA exists in the project but is missing from the box. That is treated like an unknown
    // name: the same message is given, and the first entry is taken.
    FakeChoiceBox list(false, {"ALPHA\tW"});
    std::string name = "BETA";
    COneTagInfo* tag = nullptr;
    EXPECT_EQ(ResolveTagSelection(m_project, nullptr, name, 1, true, nullptr, &list, true, &tag), 0);
    EXPECT_EQ(name, "ALPHA");
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_EQ(tag, nullptr);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{"33018 BETA"});
}

TEST_F(TagChoiceTest, NoFallbackWithoutSelectFlagOrEntries)
{
    AddTag("ALPHA", 1);
    struct Case {
        std::string name;
        std::vector<std::string> entries;
        bool select;
        std::vector<std::string> messages;
    };
    // An empty name is no error and gives no message, whereas a lost name is reported even if no
    // fallback can follow. The fallback needs both the select flag and at least one entry.
    const std::vector<Case> cases = {
        {"", {}, true, {}},
        {"", {"ALPHA"}, false, {}},
        {"LOST", {}, true, {"33018 LOST"}},
        {"LOST", {"ALPHA"}, false, {"33018 LOST"}},
    };
    for (const Case& c : cases) {
        m_sink.Clear();
        FakeChoiceBox combo(true, c.entries);
        // A selection is set beforehand so that the -1 expected below proves that the call cleared
        // it. The name must stay as it was.
        combo.SetSelected(c.entries.empty() ? 3 : 0);
        std::string name = c.name;
        EXPECT_EQ(ResolveTagSelection(m_project, &combo, name, 1, false, nullptr, nullptr, c.select), -1);
        EXPECT_EQ(combo.Selected(), -1);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(m_sink.Texts(), c.messages) << c.name;
    }
}

TEST_F(TagChoiceTest, AFirstEntryThatIsNoTagEmptiesTheName)
{
    AddTag("ALPHA", 1);
    FakeChoiceBox combo(true, {"#NONE", "ALPHA"});
    std::string name = "LOST";
    EXPECT_EQ(ResolveTagSelection(m_project, &combo, name, 5, false, nullptr, nullptr, true), -1);
    EXPECT_EQ(name, "");
    // Two messages come in this order: first the lost name, then the first entry, which turns out
    // to be no tag either. The name ends up empty, so that "#NONE" is not kept as if it were a
    // tag.
    EXPECT_EQ(m_sink.Texts(), (std::vector<std::string>{"33018 LOST", "109 #NONE"}));
    EXPECT_EQ(m_sink.Messages()[1].style, platform::MessageStyle::IconWarning);
}

TEST_F(TagChoiceTest, FillingFollowsTheClassFlagsInTheirOrder)
{
    AddTag("C0", 1, 0);
    AddTag("C1", 0, 1);
    AddTag("C2", 2, 2);
    AddTag("D0", 1, 0);
    struct Case {
        // The order class 0, class 2, class 1 follows the parameters of FillTagCombo. Sorting
        // these fields by number would swap the last two flags without any compile error.
        bool class0, class2, class1;
        std::vector<std::string> entries;
    };
    const std::vector<Case> cases = {
        {true, false, false, {"C0", "D0"}},
        {false, true, false, {"C2"}},
        {false, false, true, {"C1"}},
        {true, true, true, {"C0", "C1", "C2", "D0"}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        FakeChoiceBox combo(true, {"#NONE"});
        // The result and the reserved size are 4 in each case, even when no entry is added: they
        // count the tags looked at, not those that pass the class flags.
        EXPECT_EQ(FillTagCombo(m_project, &combo, 0, c.class0, c.class2, c.class1, false, nullptr), 4);
        // Filling appends to what the box holds, so a "#NONE" entry put in beforehand stays in
        // front.
        std::vector<std::string> expected = {"#NONE"};
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        EXPECT_EQ(combo.Entries(), expected);
        EXPECT_EQ(combo.Reserved(), 4);
    }
}

TEST_F(TagChoiceTest, FillingLeavesOutNamesIgnoringCaseAndTakesTheBoxForm)
{
    AddTag("MOTOR_ON", 4);
    AddTag("PUMP", 4);
    AddTag("valve", 4);
    const std::vector<std::string> leaveOut = {"motor_on", "VALVE"};
    FakeChoiceBox combo(true);
    FakeChoiceBox list(false);
    // With both boxes given, the combo is filled and the list stays empty. The result 3 still
    // counts the two names left out.
    EXPECT_EQ(FillTagCombo(m_project, &combo, 2, true, true, true, true, &list, &leaveOut), 3);
    EXPECT_EQ(combo.Entries(), std::vector<std::string>{"PUMP    Bit"});
    EXPECT_TRUE(list.Entries().empty());
    // Without a combo the list is filled instead, and its entries take the tab form. No names are
    // left out this time, so all three appear.
    EXPECT_EQ(FillTagCombo(m_project, nullptr, 2, true, false, false, true, &list), 3);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"MOTOR_ON\tBit", "PUMP\tBit", "valve\tBit"}));
    // Code 3 matches none of the three bit tags and gives 0. The call after it has no box to fill
    // and gives 0 too.
    EXPECT_EQ(FillTagCombo(m_project, &combo, 3, true, true, true, true, nullptr), 0);
    EXPECT_EQ(FillTagCombo(m_project, nullptr, 1, true, true, true, true, nullptr), 0);
}

TEST_F(TagChoiceTest, UsageListsCountEveryUse)
{
    COneTagInfo& a = AddTag("A", 1);
    COneTagInfo& b = AddTag("B", 1);
    a.m_usage = {12, 3, 12};
    std::string first = "A";
    std::string second = "A";
    // The four flags are, in order: the names are list texts still to be cut, report an unknown
    // new tag, mark the project modified, and do not add the new use. The first string is in-out
    // and holds the field's tag afterwards.
    EXPECT_EQ(UpdateTagUsage(m_project, first, "B", 12, false, true, true, false), 1);
    EXPECT_EQ(first, "B");
    EXPECT_TRUE(m_context.IsProjectModified());
    // A second field used the same tag with the same mask. One call moves one use, so A loses its
    // last 12 only now, and B holds 12 twice.
    EXPECT_EQ(UpdateTagUsage(m_project, second, "B", 12, false, true, true, false), 1);
    EXPECT_EQ(CountOf(a, 12), 0);
    EXPECT_EQ(CountOf(b, 12), 2);
    EXPECT_EQ(a.m_usage, std::vector<uint16_t>{3});
    EXPECT_EQ(UpdateTagUsage(m_project, second, "A", 12, false, true, true, false), 1);
    EXPECT_EQ(CountOf(a, 12), 1);
    EXPECT_EQ(CountOf(b, 12), 1);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(TagChoiceTest, UsageStaysWhenNothingMoves)
{
    COneTagInfo& a = AddTag("A", 1);
    COneTagInfo& b = AddTag("B", 1);
    a.m_usage = {12};
    struct Case {
        std::string previous;
        std::string next;
        uint16_t mask;
        bool listTexts;
    };
    // Three reasons for leaving everything alone: the same name, the mask 0xFFFF, and list texts
    // that are equal once cut to their names. The result is still 1, and in the last case the
    // previous text keeps its uncut form "A    W".
    const std::vector<Case> cases = {
        {"A", "A", 12, false},
        {"A", "B", 0xFFFF, false},
        {"A    W", "A    B", 12, true},
    };
    for (const Case& c : cases) {
        std::string previous = c.previous;
        EXPECT_EQ(UpdateTagUsage(m_project, previous, c.next, c.mask, c.listTexts, true, true, false), 1);
        EXPECT_EQ(previous, c.previous);
        EXPECT_EQ(a.m_usage, std::vector<uint16_t>{12});
        EXPECT_TRUE(b.m_usage.empty());
        EXPECT_FALSE(m_context.IsProjectModified());
    }
}

TEST_F(TagChoiceTest, UsageMovesBetweenNoTagAndATag)
{
    COneTagInfo& a = AddTag("A", 1);
    std::string field = "#NONE";
    // "#NONE" stands for no tag, so there is no earlier use to remove. The new text is cut to "A"
    // before it is stored, and the project stays unmodified because the third flag is off.
    EXPECT_EQ(UpdateTagUsage(m_project, field, "A    W", 4, true, true, false, false), 1);
    EXPECT_EQ(field, "A");
    EXPECT_EQ(a.m_usage, std::vector<uint16_t>{4});
    EXPECT_FALSE(m_context.IsProjectModified());
    EXPECT_EQ(UpdateTagUsage(m_project, field, "#NONE", 4, false, true, true, false), 1);
    EXPECT_EQ(field, "#NONE");
    EXPECT_TRUE(a.m_usage.empty());
    EXPECT_TRUE(m_context.IsProjectModified());
}

TEST_F(TagChoiceTest, DoNotAddStillRemovesThePreviousUse)
{
    COneTagInfo& a = AddTag("A", 1);
    COneTagInfo& b = AddTag("B", 1);
    a.m_usage = {7, 7};
    std::string field = "A";
    // A holds the mask twice and loses it once. The field takes the name B although B gets no use,
    // so the caller has to enter that use itself if it is wanted.
    EXPECT_EQ(UpdateTagUsage(m_project, field, "B", 7, false, true, false, true), 1);
    EXPECT_EQ(field, "B");
    EXPECT_EQ(a.m_usage, std::vector<uint16_t>{7});
    EXPECT_TRUE(b.m_usage.empty());
}

TEST_F(TagChoiceTest, AnUnknownNewTagGivesZeroAndIsReportedWhenAsked)
{
    COneTagInfo& a = AddTag("A", 1);
    a.m_usage = {7};
    std::string field = "A";
    // A result of 0 does not mean that nothing happened: the field already holds the unknown name,
    // and the use of the old tag is gone.
    EXPECT_EQ(UpdateTagUsage(m_project, field, "LOST", 7, false, false, true, false), 0);
    EXPECT_EQ(field, "LOST");
    EXPECT_TRUE(a.m_usage.empty());
    EXPECT_TRUE(m_sink.Messages().empty());
    field = "GONE";
    // Neither GONE nor LOST2 exists, but just the new name is reported. This message has the plain
    // Ok style, unlike the warnings of ResolveTagSelection.
    EXPECT_EQ(UpdateTagUsage(m_project, field, "LOST2", 7, false, true, true, false), 0);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, "33033 LOST2");
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::Ok);
}

TEST_F(TagChoiceTest, SteppingWrapsAndAnEmptyListSelectsNothing)
{
    FakeChoiceBox list(false, {"a", "b", "c"});
    int index = 1;
    // With the flag off the call gives 0 and touches neither the index nor the selection, so this
    // 0 is not a selected entry.
    EXPECT_EQ(StepListSelection(list, index, false), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.Selected(), -1);
    EXPECT_EQ(StepListSelection(list, index, true), 2);
    EXPECT_EQ(list.Selected(), 2);
    // The index is 2 now; one step on would be 3, past the last of three entries, so it wraps to
    // 0.
    EXPECT_EQ(StepListSelection(list, index, true), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list.Selected(), 0);
    FakeChoiceBox empty(false);
    index = 0;
    // On an empty list the index still moves from 0 to 1, though nothing can be selected. The
    // result -1, and not the index, has to be used here.
    EXPECT_EQ(StepListSelection(empty, index, true), -1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(empty.Selected(), -1);
}

TEST(TagValueWidth, TagsGiveCompiledCodesAndBlockTypesByClass)
{
    struct Case {
        int dataType;
        int tagClass;
        int compiledCode;
        int blockType;
    };
    // In these cases class 0 gives a code one higher than classes 1 and 2: a type 0 tag compiles
    // to 5 against 4. Error bits (type 3) ignore the class and have block type 0.
    const std::vector<Case> cases = {
        {0, 0, 5, 6}, {0, 1, 4, 5}, {1, 0, 7, 8}, {1, 2, 6, 7}, {2, 0, 9, 10},
        {2, 1, 8, 9}, {4, 0, 2, 4}, {4, 2, 1, 3}, {3, 0, 3, 0}, {3, 1, 3, 0},
    };
    for (const Case& c : cases) {
        COneTagInfo tag;
        tag.m_dataType = c.dataType;
        tag.m_class = c.tagClass;
        // The first argument -1 means that no block type is known, so the tag decides. The last
        // argument chooses between compiled code and block type.
        EXPECT_EQ(GetTagValueWidth(-1, &tag, true), c.compiledCode) << c.dataType << "/" << c.tagClass;
        EXPECT_EQ(GetTagValueWidth(-1, &tag, false), c.blockType) << c.dataType << "/" << c.tagClass;
    }
    EXPECT_EQ(GetTagValueWidth(-1, nullptr, true), 0);
}

TEST(TagValueWidth, BlockTypesGiveTheirElementSizeClass)
{
    // The position in this vector is the block type, 0 to 19. It fits the table above: block types
    // 5 and 6 of data type 0 give 1, 7 and 8 give 2, 9 and 10 give 3, and the bit types 3 and 4
    // give 0.
    const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 1, 2, 2, 2, 2, 3, 3};
    COneTagInfo tag;
    for (size_t type = 0; type < expected.size(); ++type)
        EXPECT_EQ(GetTagValueWidth(static_cast<int>(type), &tag, true), expected[type]) << type;
    // Once a block type is given, a null tag does no harm, and 13 and 18 give the same values as
    // in the loop. -2 is not the "ask the tag" value -1 and gives 0.
    EXPECT_EQ(GetTagValueWidth(13, nullptr, false), 1);
    EXPECT_EQ(GetTagValueWidth(18, nullptr, false), 3);
    EXPECT_EQ(GetTagValueWidth(-2, nullptr, false), 0);
}
