/*
 * Tests the rules for names typed in by the user, where a kind number selects the input class, the
 * clean-up and the list to compare with. CheckEnteredName first drops one leading zero for kinds 1
 * and 2, then looks for a duplicate without regard to case: kind 0 among the blocks, kinds 1 and 2
 * among the users. Names are single-byte Windows-1252 strings, which is why accented letters are
 * written as escapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/app/NameEntryRules.h"

namespace {

// The literal is split because a hex escape swallows all hex digits that follow, and the 'e' would
// be read as part of it.
const std::vector<std::string> kBlocks{"Motor", "ventile", "Stra\xDF" "e"};
const std::vector<std::string> kUsers{"Anna", "7", "\xC9lise", "07x"};

TEST(NameEntryRules, TitleOfEachCaptionMode)
{
    // Modes without a title, here 801 and 0, give 0.
    const std::pair<int, unsigned> cases[] = {{802, 32858}, {803, 196}, {804, 478}, {805, 700},
                                              {806, 701},   {807, 956}, {801, 0},   {0, 0}};
    for (const auto& [mode, title] : cases)
        EXPECT_EQ(NameEntryTitleId(mode), title) << mode;
}

TEST(NameEntryRules, InputClassOfEachKind)
{
    const std::pair<int, int> cases[] = {{0, 128}, {1, 130}, {2, 32}, {3, 128}, {4, 128}, {-1, 128}};
    for (const auto& [kind, inputClass] : cases)
        EXPECT_EQ(NameEntryInputClass(kind), inputClass) << kind;
}

TEST(NameEntryRules, UsersLoseOneLeadingZero)
{
    const std::pair<std::string, std::string> cases[] = {
        {"0", ""}, {"007", "07"}, {"00", "0"}, {"70", "70"}, {"", ""}, {"0abc", "abc"}};
    for (const auto& [entered, taken] : cases) {
        // The user list is left empty so that no duplicate can play a part. A single zero is
        // removed, not all of them: "007" becomes "07".
        EXPECT_EQ(CheckEnteredName(1, entered, kBlocks, {}).name, taken) << entered;
        EXPECT_EQ(CheckEnteredName(2, entered, kBlocks, {}).name, taken) << entered;
    }
    // Other kinds keep the name as entered.
    EXPECT_EQ(CheckEnteredName(0, "007", kBlocks, kUsers).name, "007");
    EXPECT_EQ(CheckEnteredName(3, "0", kBlocks, kUsers).name, "0");
}

TEST(NameEntryRules, EmptyUserNameFromALoneZeroIsTaken)
{
    // The name is empty once its zero is gone, and it is still accepted as it matches no user.
    const NameEntryVerdict verdict = CheckEnteredName(1, "0", kBlocks, kUsers);
    EXPECT_TRUE(verdict.accepted);
    EXPECT_EQ(verdict.name, "");
}

TEST(NameEntryRules, DuplicatesAreRefusedWithTheRightMessage)
{
    struct Case {
        int kind;
        std::string name;
        bool accepted;
        unsigned messageId;
        std::string existing;
    };
    // A block duplicate gives 33023 and no existing name, while a user duplicate gives 1624 and
    // the spelling already stored. For "007X" the zero goes first, leaving "07X", which then
    // matches "07x".
    const Case cases[] = {
        {0, "MOTOR", false, 33023, ""},
        {0, "Ventile", false, 33023, ""},
        {0, "STRA\xDF" "E", false, 33023, ""},  // sharp s has no capital and stays
        {0, "Motor2", true, 0, ""},
        {0, "Anna", true, 0, ""},              // blocks are not compared with users
        {1, "anna", false, 1624, "Anna"},
        {1, "\xE9LISE", false, 1624, "\xC9lise"},  // accented letters fold by the code page
        {1, "07", false, 1624, "7"},            // after the leading zero is gone
        {1, "007X", false, 1624, "07x"},
        {1, "Motor", true, 0, ""},              // users are not compared with blocks
        {2, "7", false, 1624, "7"},
        {2, "8", true, 0, ""},
        {3, "Motor", true, 0, ""},
        {4, "anna", true, 0, ""},
    };
    for (const Case& c : cases) {
        const NameEntryVerdict verdict = CheckEnteredName(c.kind, c.name, kBlocks, kUsers);
        EXPECT_EQ(verdict.accepted, c.accepted) << c.kind << " " << c.name;
        EXPECT_EQ(verdict.messageId, c.messageId) << c.kind << " " << c.name;
        EXPECT_EQ(verdict.existingName, c.existing) << c.kind << " " << c.name;
    }
}

TEST(NameEntryRules, LowerCaseByTheWesternCodePage)
{
    EXPECT_EQ(LowerCaseName1252("AbZ09_-&"), "abz09_-&");
    // 0xD7 lies among the capitals but is the multiplication sign, so adding 0x20 to the whole
    // range would damage it.
    EXPECT_EQ(LowerCaseName1252("\xC0\xD6\xD7\xD8\xDE\xDF"), "\xE0\xF6\xD7\xF8\xFE\xDF");
    // These capitals do not follow the 0x20 distance: 0x8A goes to 0x9A, and 0x9F goes to 0xFF.
    EXPECT_EQ(LowerCaseName1252("\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF");
    EXPECT_EQ(LowerCaseName1252("\xE0\x9A\xFF\x80"), "\xE0\x9A\xFF\x80");
    EXPECT_TRUE(SameNameIgnoringCase1252("\x8Atefan", "\x9ATEFAN"));
    EXPECT_FALSE(SameNameIgnoringCase1252("Anna", "Anna "));
}

TEST(NameEntryRules, NamesAreCutToTheMaximum)
{
    // Nineteen letters are cut to fifteen. A name exactly at the limit stays whole, and a limit of
    // 0 leaves nothing.
    EXPECT_EQ(CutNameToMaximum("ABCDEFGHIJKLMNOPQRS", 15), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(CutNameToMaximum("short", 15), "short");
    EXPECT_EQ(CutNameToMaximum("exactly8", 8), "exactly8");
    EXPECT_EQ(CutNameToMaximum("abc", 0), "");
}

}  // namespace
