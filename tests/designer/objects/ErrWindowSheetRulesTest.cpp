/*
 * Checks the rules that carry error window settings between the record and the sheet: frame
 * values, the choice of message blocks, font size, date format and general values. A small project
 * block list feeds the choice tests, where InitialChoice splits block names into available, chosen
 * and missing. AddBlocks and RemoveBlocks then change that same choice in place and return the
 * list index to select next. The last test runs a record through LoadGeneral and StoreGeneral.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BlockListSupport.h"
#include "designer/model/Funcs.h"
#include "designer/model/VfErrWindow.h"
#include "designer/objects/ErrWindowSheetRules.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

namespace Rules = ErrWindowSheetRules;
using Names = std::vector<std::string>;

// Types 0, 1 and 2 are mixed with 13 and 8, so both the filter and the kept project order show up
// in the results.
BlockList Blocks()
{
    return objects_test::MakeBlocks({{"ALARMS", 0}, {"TEXTS", 13}, {"INFO", 1}, {"WARN", 2}, {"DATA", 8}});
}

// Reading and storing are not mirror images: a stored 0 or 2 reads as 1, while storing without a
// frame writes 2.
TEST(ErrWindowSheetRules, OnlyAStoredThreeIsAFrameAndOkStoresThreeOrTwo)
{
    EXPECT_EQ(Rules::FrameValueOf(3), 3);
    EXPECT_EQ(Rules::FrameValueOf(0), 1);
    EXPECT_EQ(Rules::FrameValueOf(2), 1);
    EXPECT_EQ(Rules::StoredFrameOf(true), 3);
    EXPECT_EQ(Rules::StoredFrameOf(false), 2);
}

TEST(ErrWindowSheetRules, MessageBlocksAreTheTypesZeroToTwoInProjectOrder)
{
    const BlockList blocks = Blocks();
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(Rules::MessageBlockNames(blocks), (Names{"ALARMS", "INFO", "WARN"}));
    EXPECT_TRUE(Rules::IsMessageBlock(blocks, "WARN"));
    EXPECT_FALSE(Rules::IsMessageBlock(blocks, "TEXTS"));
    // Block names are compared with case, so "alarms" does not match "ALARMS".
    EXPECT_FALSE(Rules::IsMessageBlock(blocks, "alarms"));
}

// A name counts as missing when the project lacks it (GONE) or when its block has another type
// (TEXTS is type 13). Both stay in the chosen list in their stored order, so opening the sheet
// drops nothing.
TEST(ErrWindowSheetRules, ChosenNamesStayChosenAndMissingOnesAreNamed)
{
    const Rules::BlockChoice choice = Rules::InitialChoice({"WARN", "GONE", "TEXTS"}, Blocks());
    EXPECT_EQ(choice.chosen, (Names{"WARN", "GONE", "TEXTS"}));
    EXPECT_EQ(choice.available, (Names{"ALARMS", "INFO"}));
    EXPECT_EQ(choice.missing, (Names{"GONE", "TEXTS"}));
    EXPECT_EQ(Rules::MissingBlockText(choice.missing), "- GONE,\n- TEXTS");
    EXPECT_EQ(Rules::MissingBlockText({"GONE"}), "- GONE");
    EXPECT_EQ(Rules::MissingBlockText({}), "");
}

struct MoveCase {
    const char* name;
    Names chosen;
    // Indexes into the list the entries leave: available when adding, chosen when removing. They
    // may be out of range.
    std::vector<int> selected;
    bool add;
    Names available;
    Names chosenAfter;
    // Expected index in the list the entries left, or -1 once that list is empty.
    int selection;
};

class ErrWindowMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ErrWindowMoves, EntriesMoveBetweenTheLists)
{
    const MoveCase& c = GetParam();
    const BlockList blocks = Blocks();
    Rules::BlockChoice choice = Rules::InitialChoice(c.chosen, blocks);
    const int selection =
        c.add ? Rules::AddBlocks(choice, c.selected) : Rules::RemoveBlocks(choice, c.selected, blocks);
    EXPECT_EQ(choice.available, c.available);
    EXPECT_EQ(choice.chosen, c.chosenAfter);
    EXPECT_EQ(selection, c.selection);
}

// Adding works from the highest index down, so earlier indexes stay valid: {0, 2} yields WARN,
// then ALARMS. The returned selection is the place of the entry taken, or 0 when that lies past
// the end: taking index 1 of three leaves WARN at 1, taking index 2 falls back to 0. A removed
// name goes back to the available list just when it is a message block of the project.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrWindowMoves,
    ::testing::Values(
        MoveCase{"AddOneSelectsTheNext", {}, {1}, true, {"ALARMS", "WARN"}, {"INFO"}, 1},
        MoveCase{"AddLastSelectsTheFirst", {}, {2}, true, {"ALARMS", "INFO"}, {"WARN"}, 0},
        MoveCase{"AddSeveralFromLastToFirst", {}, {0, 2}, true, {"INFO"}, {"WARN", "ALARMS"}, 0},
        MoveCase{"AddAllEmptiesTheList", {}, {2, 1, 0}, true, {}, {"WARN", "INFO", "ALARMS"}, -1},
        MoveCase{"AddNothingSelectsTheFirst", {}, {}, true, {"ALARMS", "INFO", "WARN"}, {}, 0},
        MoveCase{"AddIgnoresBadIndexes", {}, {-1, 9}, true, {"ALARMS", "INFO", "WARN"}, {}, 0},
        MoveCase{"RemoveReturnsAValidBlock", {"INFO", "WARN"}, {0}, false, {"ALARMS", "INFO"}, {"WARN"}, 0},
        MoveCase{"RemoveDropsAMissingName", {"GONE", "WARN"}, {0}, false, {"ALARMS", "INFO"}, {"WARN"}, 0},
        MoveCase{"RemoveDropsANameOfAnotherType", {"TEXTS"}, {0}, false, {"ALARMS", "INFO", "WARN"}, {}, -1}),
    test::CaseName);

// The choice is built by hand because InitialChoice would not offer a chosen name again. The entry
// still leaves the available list.
TEST(ErrWindowSheetRules, ANameAlreadyChosenIsNotAddedTwice)
{
    Rules::BlockChoice choice;
    choice.available = {"ALARMS"};
    choice.chosen = {"ALARMS"};
    Rules::AddBlocks(choice, {0});
    EXPECT_EQ(choice.chosen, (Names{"ALARMS"}));
    EXPECT_TRUE(choice.available.empty());
}

// A size of -1 and a null pattern both mean no selection and give back the record's own value. The
// pattern matches regardless of case, so "HH:MM" finds "hh:mm" and its number 7.
TEST(ErrWindowSheetRules, NothingSelectedKeepsTheRecordsSizeAndFormat)
{
    CFuncs funcs;
    funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("DD.MM.YY", 4));
    funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm", 7));
    EXPECT_EQ(Rules::StoredFontSize(-1, 13), 13);
    EXPECT_EQ(Rules::StoredFontSize(10, 13), 10);
    const std::string pattern = "HH:MM";
    EXPECT_EQ(Rules::StoredDateTimeFormat(funcs, &pattern, 99), 7);
    EXPECT_EQ(Rules::StoredDateTimeFormat(funcs, nullptr, 99), 99);
}

}  // namespace

namespace {

// A head style of 1 loads as frame value 1 but is written back as 2, so an unframed record can
// change on its first store. Setting the frame value to 3 then stores 3.
TEST(ErrWindowSheetRules, ARecordWithoutAFrameIsStoredWithNoFrame)
{
    CVfErrWindow record;
    record.m_headStyle = 1;
    record.m_columnSwitch3 = 0;
    record.m_fontNumber = 4;
    Rules::GeneralValues values = Rules::LoadGeneral(record);
    EXPECT_EQ(values.frameValue, 1);
    EXPECT_EQ(values.font, 4);
    values.optionBit4 = 1;
    values.showText = 0;
    Rules::StoreGeneral(values, record);
    EXPECT_EQ(record.m_headStyle, 2);
    EXPECT_EQ(record.m_columnSwitch3, 1);
    EXPECT_EQ(record.m_columnSwitch1, 0);
    values.frameValue = 3;
    Rules::StoreGeneral(values, record);
    EXPECT_EQ(record.m_headStyle, 3);
}

}  // namespace
