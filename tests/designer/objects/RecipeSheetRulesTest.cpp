/*
 * Checks the rules a recipe sheet applies to record groups, recipe numbers, frames, table columns,
 * mode functions and tag lists. The number rules are called directly with plain values. The mode
 * and tag list tests run on fixtures derived from TagChoiceTest, which supplies the project, the
 * settable texts and the sink that collects messages. A tag list test loads a RecipeTagLists and
 * then drives it through selections, Add and Remove; each call works on the state the previous one
 * left, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/app/TagChoiceFixture.h"
#include "designer/compiler/CompileFixtures.h"
#include "designer/model/Funcs.h"
#include "designer/model/OneFunc.h"
#include "designer/model/VfRcpEnh.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/RecipeSheetRules.h"
#include "designer/objects/TextDisplaySheetRules.h"
#include "support/CaseNames.h"

using namespace RecipeRules;

namespace {

struct GroupCase {
    std::string name;
    RecordGroups before;
    char field;  // 'r' records, '1' first group, '2' second group
    int typed;
    RecordGroups after;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its name
// instead of the raw bytes of the struct.
void PrintTo(const GroupCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecipeGroupTest : public testing::TestWithParam<GroupCase> {};

TEST_P(RecipeGroupTest, GroupsFitIntoTheRecords)
{
    const GroupCase& c = GetParam();
    RecordGroups groups = c.before;
    // Every letter other than 'r' and '1' ends in ChangeGroup2, so a mistyped field would quietly
    // test the second group.
    if (c.field == 'r')
        ChangeRecords(groups, c.typed);
    else if (c.field == '1')
        ChangeGroup1(groups, c.typed);
    else
        ChangeGroup2(groups, c.typed);
    EXPECT_EQ(groups.records, c.after.records);
    EXPECT_EQ(groups.group1, c.after.group1);
    EXPECT_EQ(groups.group2, c.after.group2);
}

// From {10, 4, 5}, typing 6 records leaves the groups 3 too large; the first gives that up and
// becomes 1. Typing 3 leaves them 6 too large, so the first drops to 0 and the second loses the
// remaining 2. An edited group wins over the other one, which keeps at most the rest: 8 leaves 10
// - 8 = 2.
INSTANTIATE_TEST_SUITE_P(
    Changes, RecipeGroupTest,
    testing::Values(GroupCase{"FewerRecordsShrinkTheFirstGroupFirst", {10, 4, 5}, 'r', 6, {6, 1, 5}},
                    GroupCase{"ThenTheSecond", {10, 4, 5}, 'r', 3, {3, 0, 3}},
                    GroupCase{"ZeroRecordsEmptyBothGroups", {10, 4, 5}, 'r', 0, {0, 0, 0}},
                    GroupCase{"RecordsAreAtMostAThousand", {10, 0, 0}, 'r', 5000, {1000, 0, 0}},
                    GroupCase{"NegativeRecordsAreZero", {10, 1, 1}, 'r', -4, {0, 0, 0}},
                    GroupCase{"MoreRecordsKeepTheGroups", {10, 4, 5}, 'r', 20, {20, 4, 5}},
                    GroupCase{"ALargerFirstGroupShrinksTheSecond", {10, 4, 5}, '1', 8, {10, 8, 2}},
                    GroupCase{"TheFirstGroupIsAtMostTheRecords", {10, 4, 5}, '1', 12, {10, 10, 0}},
                    GroupCase{"ALargerSecondGroupShrinksTheFirst", {10, 4, 5}, '2', 9, {10, 1, 9}},
                    GroupCase{"ANegativeGroupIsZero", {10, 4, 5}, '2', -1, {10, 4, 0}}),
    test::CaseName);

TEST(RecipeNumberRules, OnlyZeroToFifteenIsAFixedNumber)
{
    const std::vector<std::pair<int, RecipeNumber>> cases = {
        {0, {true, 0}}, {15, {true, 15}}, {16, {false, 0xFFFF}}, {-1, {false, 0xFFFF}}, {0xFFFF, {false, 0xFFFF}}};
    for (const auto& [stored, expected] : cases) {
        const RecipeNumber number = RecipeNumberOfStored(stored);
        EXPECT_EQ(number.fixed, expected.fixed) << stored;
        EXPECT_EQ(number.number, expected.number) << stored;
    }
    EXPECT_EQ(ToggleFixedNumber(true).number, 0);
    EXPECT_EQ(ToggleFixedNumber(false).number, 0xFFFF);
    // The upper bound depends on the flag: 15 for a fixed number, 0xFFFF otherwise, so 20 passes
    // only when unfixed and 70000 is cut to 65535.
    EXPECT_EQ(ClampRecipeNumber(true, 20), 15);
    EXPECT_EQ(ClampRecipeNumber(false, 20), 20);
    EXPECT_EQ(ClampRecipeNumber(false, 70000), 0xFFFF);
}

TEST(RecipeFrameRules, TheTableModeStoresTheSunkenFrameAndNoTouch)
{
    // Stored style 3 is shown as choice 0, so saving in table mode has to turn choice 0 back into
    // 3. Outside that mode choice 0 is stored as 0.
    EXPECT_EQ(FrameChoiceShowingSunkenFirst(3), 0);
    EXPECT_EQ(FrameChoiceShowingSunkenFirst(2), 2);
    FrameAndTouch stored = StoredFrameAndTouch(false, 0, 1, 0);
    EXPECT_EQ(stored.frameStyle, 0);
    EXPECT_EQ(stored.delayedTouch, 1);
    stored = StoredFrameAndTouch(true, 0, 1, 1);
    EXPECT_EQ(stored.frameStyle, 3);
    EXPECT_EQ(stored.delayedTouch, 0);
    EXPECT_EQ(stored.doubleTouch, 0);
    EXPECT_EQ(StoredFrameAndTouch(true, 1, 0, 0).frameStyle, 1);
}

TEST(RecipeColumns, OneColumnAlwaysStays)
{
    // 0x5 has columns 0 and 2 on. Dropping 0 leaves 0x4; dropping 2 as well would leave none, so
    // that call returns false and changes nothing.
    int32_t enable = 0x5;
    EXPECT_TRUE(SetTableColumn(enable, 0, false));
    EXPECT_EQ(enable, 0x4);
    EXPECT_FALSE(SetTableColumn(enable, 2, false));
    EXPECT_EQ(enable, 0x4);
    EXPECT_TRUE(SetTableColumn(enable, 1, true));
    EXPECT_EQ(enable, 0x6);
}

class RecipeModeTest : public test::TagChoiceTest {
protected:
    void SetUp() override
    {
        TagChoiceTest::SetUp();
        // Each function is named after its own number and the numbers are unsorted, so a function
        // line reveals which number it was matched with.
        for (int number : {2, 1, 15, 4, 5, 6}) {
            auto function = std::make_unique<COneFunc>();
            function->m_name = "F" + std::to_string(number);
            function->m_category = 8;
            function->m_number = static_cast<uint8_t>(number);
            m_catalogue.m_functions.push_back(std::move(function));
        }
        compile_fixture::AddMask(m_project, "edit.msk", 12, 3, 1);
    }

    CFuncs m_catalogue;
};

TEST_F(RecipeModeTest, FunctionLinesFollowTheListOrderOfTheBits)
{
    CVfRcpEnh enh;
    enh.m_mode = 1;
    enh.m_option = 0x20;
    EXPECT_TRUE(SetFunctionMask(enh, 2, "EDIT.MSK", m_project));
    EXPECT_EQ(enh.m_masks[2], 12);
    EXPECT_EQ(ModeFunctionLine(enh, 2, &m_catalogue, m_project), "X\tF15\tedit.msk");
    EXPECT_EQ(ModeFunctionLine(enh, 0, &m_catalogue, m_project), " \tF2\t");
    EXPECT_EQ(ModeFunctionLine(enh, 6, &m_catalogue, m_project), " \t???\t");
    EXPECT_FALSE(SetFunctionMask(enh, 1, "none.msk", m_project));
    SetFunctionUsed(enh, 6, true);
    EXPECT_EQ(enh.m_option, 0x60);
    SetFunctionUsed(enh, 2, false);
    EXPECT_EQ(enh.m_option, 0x40);
}

TEST_F(RecipeModeTest, ModeZeroUsesNoFunction)
{
    CVfRcpEnh enh;
    enh.m_mode = 1;
    enh.m_option = 0x7F;
    SetMode(enh, 0);
    EXPECT_EQ(enh.m_mode, 0);
    EXPECT_EQ(enh.m_option, 0);
    // Going back to mode 1 does not restore the bits that mode 0 cleared.
    SetMode(enh, 1);
    EXPECT_EQ(enh.m_option, 0);
    EXPECT_FALSE(IsFunctionUsed(enh, 0));
}

class RecipeTagListTest : public test::TagChoiceTest {
protected:
    void SetUp() override
    {
        TagChoiceTest::SetUp();
        // Only A, B and C turn up in the available lists below; D, with 2 as its last argument,
        // and E, with type 3, are left out.
        AddTag("A", 1, 0);
        AddTag("B", 0, 1);
        AddTag("C", 4, 0);
        AddTag("D", 1, 2);
        AddTag("E", 3, 0);
    }
    static std::string Entry(const std::string& name, int type) { return FormatTagListEntry(name, type, false); }
};

TEST_F(RecipeTagListTest, OpeningListsBitsThenValuesAndDropsUnknownNames)
{
    RecipeTagLists lists;
    lists.Load(m_project, {"B", "", "GONE", "> ??? <"});
    EXPECT_EQ(lists.Available(), (std::vector<std::string>{Entry("C", 4), Entry("A", 1)}));
    EXPECT_EQ(lists.Recipe(), (std::vector<std::string>{Entry("B", 0), kUnnamedTag, kUnnamedTag, ""}));
    EXPECT_EQ(lists.RecipeSelection(), 3);
    EXPECT_EQ(m_sink.Texts(), (std::vector<std::string>{"33018 GONE"}));
    EXPECT_EQ(lists.Names(), (std::vector<std::string>{"B", "", ""}));
}

TEST_F(RecipeTagListTest, AddingAppendsAtTheEndOrInsertsBeforeTheSelectedTag)
{
    RecipeTagLists lists;
    lists.Load(m_project, {"B"});
    // Available holds C and A, so index 1 is A. With the insertion point still selected it goes to
    // the end; once B is selected, C lands before it.
    lists.SelectAvailable(1);
    lists.Add();
    EXPECT_EQ(lists.Names(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(lists.AvailableSelection(), 0);
    lists.SelectRecipe(0);
    lists.Add();
    EXPECT_EQ(lists.Names(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(lists.Available().empty());
    EXPECT_EQ(lists.AvailableSelection(), -1);
    // With nothing available the selection is -1, and Add must leave the recipe alone.
    lists.Add();
    EXPECT_EQ(lists.Names().size(), 3u);
}

TEST_F(RecipeTagListTest, RemovingReturnsTagsButNotTheUnnamedEntry)
{
    RecipeTagLists lists;
    lists.Load(m_project, {"", "A"});
    // The unnamed entry vanishes without going back to the available list. Index 0 then holds A,
    // so the next Remove takes A without a new selection and puts it behind B.
    lists.SelectRecipe(0);
    lists.Remove();
    EXPECT_EQ(lists.Available(), (std::vector<std::string>{Entry("C", 4), Entry("B", 0)}));
    EXPECT_EQ(lists.RecipeSelection(), 0);
    lists.Remove();
    EXPECT_EQ(lists.Available(), (std::vector<std::string>{Entry("C", 4), Entry("B", 0), Entry("A", 1)}));
    EXPECT_TRUE(lists.Names().empty());
    // The empty insertion point stays.
    lists.Remove();
    EXPECT_EQ(lists.Recipe(), (std::vector<std::string>{""}));
}

TEST_F(RecipeTagListTest, MoreThanTwoThousandTagsOnlyWarn)
{
    RecipeTagLists lists;
    lists.Load(m_project, std::vector<std::string>(2001, ""));
    m_texts.Set(454, "454 %s %d");
    EXPECT_FALSE(lists.CheckCount("REC"));
    EXPECT_EQ(m_sink.Texts(), (std::vector<std::string>{"454 REC 2000"}));
    EXPECT_EQ(lists.Names().size(), 2001u);
}

TEST_F(RecipeTagListTest, TheInformationShowsTheMemorySize)
{
    // Both sizes fit (records + 1) * (19 * tags + 37) - 2: for 5 records and 10 tags that is 6 *
    // 227 - 2 = 1360.
    EXPECT_EQ(MemorySize(5, 10), 1360);
    EXPECT_EQ(MemorySize(1000, 2000), 1001LL * 38037 - 2);
    for (int id : {864, 865, 866, 867})
        m_texts.Set(static_cast<unsigned>(id), std::to_string(id) + " %d");
    m_texts.Set(868, "868 %s");
    EXPECT_EQ(InformationLines("REC", 5, 10, {"DB1", "DB2"}),
              (std::vector<std::string>{"*** REC ***", "", "864 10", "865 5", "866 1360", "867 2", "868 DB1",
                                        "868 DB2"}));
}

TEST_F(RecipeTagListTest, OnlyTextBlocksCanBeAssigned)
{
    AddBlock("TXT1", 13, {});
    AddBlock("DATA", 5, {});
    AddBlock("TXT2", 13, {});
    EXPECT_EQ(TextDisplaySheetRules::TextBlockNames(m_project.m_blocks), (std::vector<std::string>{"TXT1", "TXT2"}));
}

}  // namespace

namespace {

TEST_F(RecipeTagListTest, TheInformationCountsEachCarryingBlockOnce)
{
    // GENERAL carries A but has type 0 and is not listed; VALUES carries two of the tags and still
    // appears once.
    AddBlock("GENERAL", 0, {"A"});
    AddBlock("VALUES", 5, {"A", "B"});
    AddBlock("BITS", 3, {"C"});
    EXPECT_EQ(CarryingBlockNames(m_project, {"A", "B", "C"}), (std::vector<std::string>{"VALUES", "BITS"}));
    EXPECT_TRUE(CarryingBlockNames(m_project, {"E"}).empty());
}

}  // namespace
