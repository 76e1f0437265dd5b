/*
 * Checks the rules for naming, adding and duplicating tags and for changing their types and
 * limits. The functions work on a project held in memory, announce a refusal through the message
 * sink and record a change in the global model context. The tests watch these places together,
 * because a refusal must show one message and leave the tags and the modified flag untouched.
 * Limits depend on a mode: 0 takes the range of the data type, 1 the tag's own values, 2 the
 * values of other tags named as sources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/TagSheetRules.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"

namespace {

class TagSheetRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages are compared as full English texts, so the test cannot go on without this
        // table.
        ASSERT_EQ(m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
                  platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
        // The context is global and outlives the fixture, so a change made by an earlier test
        // would otherwise still be visible here.
        GetModelContext().SetProjectModified(false);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    // Puts a tag straight into the project, without the name check, the messages or the modified
    // flag of the functions under test, so a test can prepare its tags and still expect an
    // unmodified project.
    COneTagInfo& AddTag(const std::string& name, int dataType, int format = TagFormat::SignedDecimal)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = dataType;
        tag->m_format = format;
        // Comes after the type and format, because both decide the range that is filled in.
        tag->ResetLimitsToType();
        const int list = ListOfDataType(dataType);
        project.m_tagLists[static_cast<size_t>(list)].push_back(std::move(tag));
        CProjectData::SortTagList(project.m_tagLists[static_cast<size_t>(list)]);
        // Found again by name, since sorting may have moved the entry. Sorting moves the owning
        // pointers and not the tags, so the reference stays good when more tags are added.
        return *project.FindTagByName(name);
    }
    // Returns the names in list order, so comparing them checks the sorting as well as the
    // contents.
    std::vector<std::string> Names(int list) const
    {
        std::vector<std::string> names;
        for (const auto& tag : project.m_tagLists[static_cast<size_t>(list)])
            names.push_back(tag->m_name);
        return names;
    }

    CProjectData project;
    // Receives the messages although no call is given it, so it has to exist before the functions
    // under test run.
    test::ScriptedMessageSink messages;
    platform::StringTable m_english;
};

struct NumberedCase {
    const char* name;
    const char* next;  // nullptr: refused with 33021
};

void PrintTo(const NumberedCase& c, std::ostream* os)
{
    *os << c.name;
}

class NextNumberedNameCases : public TagSheetRulesTest, public ::testing::WithParamInterface<NumberedCase> {};

TEST_P(NextNumberedNameCases, CountsTheTrailingDigitsOn)
{
    // A refused name must leave the output alone, and this text makes a stray write visible.
    std::string next = "unchanged";
    const bool ok = NextNumberedName(GetParam().name, next);
    if (GetParam().next) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(next, GetParam().next);
        EXPECT_TRUE(messages.Messages().empty());
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(next, "unchanged");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, "The next name of the series would have more than 16 characters.");
    }
}

// Leading zeros keep the width, so 007 becomes 008, but the number may grow, as 9 becomes 10. A
// name without digits gets a 1. The limit is 16 characters: Motor_Speed_9999 has exactly 16 and
// would need 17, while fifteen nines become a number of 16 digits and just fit. The numbers with
// eleven or more digits exceed 32 bits, so the digits cannot pass through a plain int.
INSTANTIATE_TEST_SUITE_P(Series, NextNumberedNameCases,
                         ::testing::Values(NumberedCase{"Pump007", "Pump008"}, NumberedCase{"Pump099", "Pump100"},
                                           NumberedCase{"Pump9", "Pump10"}, NumberedCase{"Pump", "Pump1"},
                                           NumberedCase{"Tank09", "Tank10"}, NumberedCase{"A", "A1"},
                                           NumberedCase{"Motor_Speed_9999", nullptr},
                                           NumberedCase{"Motor_Speed_0001", "Motor_Speed_0002"},
                                           NumberedCase{"T12345678901", "T12345678902"},
                                           NumberedCase{"T99999999999", "T100000000000"},
                                           NumberedCase{"999999999999999", "1000000000000000"},
                                           NumberedCase{"9999999999999999", nullptr}),
                         [](const ::testing::TestParamInfo<NumberedCase>& info) {
                             return test::NamePart(info.param.name);
                         });

struct AddCase {
    const char* label;
    const char* name;
    int list;
    // The message shown ("" none): the tag is added only without one.
    const char* message;
};

void PrintTo(const AddCase& c, std::ostream* os)
{
    *os << c.label;
}

class AddTagCases : public TagSheetRulesTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTagCases, RefusesBadNamesAndChangesNothing)
{
    // The two tags lie in different lists, the bit in list 2 and the word in list 0, so that a
    // clash can be tried from the other list.
    AddTag("Valve", TagDataType::Bit);
    AddTag("Level", TagDataType::Word);
    // Both lists are recorded before the call to prove that a refusal neither adds nor reorders a
    // tag.
    const auto before0 = Names(0);
    const auto before2 = Names(2);
    const COneTagInfo* added = AddProjectTag(project, GetParam().name, GetParam().list, DefaultSettingsOfList(GetParam().list));
    const std::string expected = GetParam().message;
    if (expected.empty()) {
        ASSERT_NE(added, nullptr);
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_TRUE(GetModelContext().IsProjectModified());
        // What follows holds for refusals only.
        return;
    }
    EXPECT_EQ(added, nullptr);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, expected);
    EXPECT_EQ(Names(0), before0);
    EXPECT_EQ(Names(2), before2);
    EXPECT_FALSE(GetModelContext().IsProjectModified());
}

// Names are unique across the project, not just within a list: Valve exists as a bit and is
// refused for list 0, Level exists as a word and is refused for list 2. The message names the type
// of the existing tag. The name that is too long has 18 characters.
INSTANTIATE_TEST_SUITE_P(
    Names, AddTagCases,
    ::testing::Values(
        AddCase{"New", "Pressure", 0, ""}, AddCase{"Empty", "", 0, "Please enter a tag name."},
        AddCase{"Blank", "Two words", 0, "\"Two words\" is not a tag name: a tag name has 1 to 16 letters, digits, \"_\", \"-\" or \"&\"."},
        AddCase{"TooLong", "A23456789012345678", 0,
                "\"A23456789012345678\" is not a tag name: a tag name has 1 to 16 letters, digits, \"_\", \"-\" or \"&\"."},
        AddCase{"TakenAsBit", "Valve", 0, "A tag named \"Valve\" already exists (Bit). Please enter another name."},
        AddCase{"TakenAsWord", "Level", 2, "A tag named \"Level\" already exists (Word). Please enter another name."}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.label); });

TEST_F(TagSheetRulesTest, AddedTagsKeepTheByteOrderOfTheList)
{
    AddTag("Pump", TagDataType::Word);
    // Names that differ only in case are different tags. Byte order puts capitals first, so PUMP
    // comes before Pump.
    ASSERT_NE(AddProjectTag(project, "PUMP", 0, DefaultSettingsOfList(0)), nullptr);
    ASSERT_NE(AddProjectTag(project, "Alpha", 0, {TagDataType::Byte, TagFormat::Hexadecimal, 1}), nullptr);
    EXPECT_EQ(Names(0), (std::vector<std::string>{"Alpha", "PUMP", "Pump"}));
    const COneTagInfo* alpha = project.FindTagByName("Alpha");
    EXPECT_EQ(alpha->m_dataType, TagDataType::Byte);
    EXPECT_EQ(alpha->m_format, TagFormat::Hexadecimal);
    EXPECT_EQ(alpha->m_class, 1);
    // The call gave no limits. They follow from the type and format: a hexadecimal byte runs from
    // 0 to 255.
    EXPECT_EQ(alpha->m_maximum, 255);
    EXPECT_EQ(alpha->m_minimum, 0);
}

TEST_F(TagSheetRulesTest, ErrorTagsAlwaysGetClassTwo)
{
    // The settings ask for a word of class 0, but list 1 overrides both: its tags become error
    // bits of class 2.
    const COneTagInfo* alarm = AddProjectTag(project, "Alarm", 1, {TagDataType::Word, 0, 0});
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->m_dataType, TagDataType::ErrorBit);
    EXPECT_EQ(alarm->m_class, 2);
}

TEST_F(TagSheetRulesTest, DuplicateOfATakenNumberCreatesNothing)
{
    const COneTagInfo& t1 = AddTag("T1", TagDataType::Word);
    AddTag("T2", TagDataType::Word);
    // The name after T1 is T2, which is taken. The function does not go on to T3 but reports the
    // clash and returns null.
    EXPECT_EQ(DuplicateProjectTag(project, t1), nullptr);
    EXPECT_EQ(Names(0), (std::vector<std::string>{"T1", "T2"}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "A tag named \"T2\" already exists (Word). Please enter another name.");
}

TEST_F(TagSheetRulesTest, DuplicateCopiesTheSettingsButNotTheUsage)
{
    COneTagInfo& tank = AddTag("Tank09", TagDataType::DoubleWord);
    // The usage belongs to the original. The copy is used nowhere yet, so it has to start with an
    // empty list.
    tank.m_usage = {1, 2};
    tank.m_maximum = 500;
    const COneTagInfo* copy = DuplicateProjectTag(project, tank);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_name, "Tank10");
    EXPECT_EQ(copy->m_dataType, TagDataType::DoubleWord);
    EXPECT_EQ(copy->m_maximum, 500);
    EXPECT_TRUE(copy->m_usage.empty());
}

TEST_F(TagSheetRulesTest, DataTypeChangeResetsLimitsOfModeZeroOnly)
{
    // Stays in limit mode 0, so its limits must follow the type, whereas the second tag gets
    // values of its own in mode 1.
    COneTagInfo& fixed = AddTag("Fixed", TagDataType::Byte);
    COneTagInfo& own = AddTag("Own", TagDataType::Byte);
    own.m_limitMode = 1;
    own.m_maximum = 100;
    own.m_upperLimit = 100;
    const TagSettings before{TagDataType::Byte, TagFormat::SignedDecimal, 0};
    // The last argument carries the settings from before the change. The maximum moves from the
    // byte's 127 to the 32767 of a signed word, and the tag is marked as changed.
    EXPECT_TRUE(StoreTagSettings(fixed, 0, {TagDataType::Word, TagFormat::SignedDecimal, 0}, before));
    EXPECT_EQ(fixed.m_maximum, 32767);
    EXPECT_EQ(fixed.m_changed, 1);
    EXPECT_TRUE(StoreTagSettings(own, 0, {TagDataType::Word, TagFormat::SignedDecimal, 0}, before));
    // The user's own maximum of 100 survives the change of type.
    EXPECT_EQ(own.m_maximum, 100);
}

TEST_F(TagSheetRulesTest, DoubleWordNeverKeepsUnsignedDecimal)
{
    COneTagInfo& tag = AddTag("Count", TagDataType::Word);
    // Asks for a combination that does not exist: the double word is accepted, but the format
    // stays signed decimal.
    StoreTagSettings(tag, 0, {TagDataType::DoubleWord, TagFormat::UnsignedDecimal, 0},
                     {TagDataType::Word, TagFormat::SignedDecimal, 0});
    EXPECT_EQ(tag.m_format, TagFormat::SignedDecimal);
    EXPECT_EQ(tag.m_dataType, TagDataType::DoubleWord);
}

// The values run from top to bottom: maximum, high limit, preset, low limit, minimum. The fault
// label is the id of the field to blame, and 0 means that the values were taken.
struct LimitCase {
    const char* label;
    int dataType;
    int format;
    LimitValues values;
    int faultLabel;
    const char* message;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.label;
}

class LimitValueCases : public TagSheetRulesTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitValueCases, RefusedValuesLeaveTheTagAsItWas)
{
    COneTagInfo& tag = AddTag("Level", GetParam().dataType, GetParam().format);
    // Mode 1 is the one in which a tag has limits of its own to enter.
    tag.m_limitMode = 1;
    // Kept for the refused cases, where the five values must come out exactly as they went in.
    const LimitValues before = LimitValuesOf(tag);
    const int fault = ApplyLimitValues(tag, GetParam().values);
    EXPECT_EQ(fault, GetParam().faultLabel);
    const LimitValues after = LimitValuesOf(tag);
    if (GetParam().faultLabel == 0) {
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(after.maximum, GetParam().values.maximum);
        EXPECT_EQ(after.minimum, GetParam().values.minimum);
        return;
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, GetParam().message);
    EXPECT_EQ(after.maximum, before.maximum);
    EXPECT_EQ(after.upperLimit, before.upperLimit);
    EXPECT_EQ(after.preset, before.preset);
    EXPECT_EQ(after.lowerLimit, before.lowerLimit);
    EXPECT_EQ(after.minimum, before.minimum);
    EXPECT_FALSE(GetModelContext().IsProjectModified());
}

// The range comes first from type and format: 300 exceeds an unsigned byte, and -129 is one below
// a signed one. Hexadecimal double words accept negative values, unlike hexadecimal bytes. When
// two values are out of order, the upper of the pair is blamed, so a preset of 150 over a maximum
// of 100 reports the maximum. The preset need only lie between minimum and maximum: 80 is fine
// above a high limit of 50.
INSTANTIATE_TEST_SUITE_P(
    Rules, LimitValueCases,
    ::testing::Values(
        LimitCase{"UnsignedByteAbove255", TagDataType::Byte, TagFormat::UnsignedDecimal, {300, 200, 0, 0, 0}, 1249,
                  "The value of \"Maximum\" is out of range."},
        LimitCase{"MinimumAboveLowLimit", TagDataType::Word, TagFormat::SignedDecimal, {100, 90, 20, 5, 10}, 1276,
                  "\"Low limit\" and \"Minimum\" are not in order."},
        LimitCase{"PresetAboveMaximum", TagDataType::Word, TagFormat::SignedDecimal, {100, 90, 150, 10, 0}, 1249,
                  "\"Maximum\" and \"Preset\" are not in order."},
        LimitCase{"PresetOutsideLimitsIsTaken", TagDataType::Word, TagFormat::SignedDecimal, {100, 50, 80, 10, 0}, 0,
                  ""},
        LimitCase{"HexDoubleWordTakesNegatives", TagDataType::DoubleWord, TagFormat::Hexadecimal,
                  {100, 50, 0, -10, -20}, 0, ""},
        LimitCase{"SignedByteBelowRange", TagDataType::Byte, TagFormat::SignedDecimal, {100, 50, 0, 0, -129}, 1278,
                  "The value of \"Minimum\" is out of range."},
        LimitCase{"HighBelowLow", TagDataType::Word, TagFormat::SignedDecimal, {100, 10, 20, 20, 0}, 1251,
                  "\"High limit\" and \"Low limit\" are not in order."}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.label); });

TEST_F(TagSheetRulesTest, LimitSourceCannotTakeLimitsFromTags)
{
    COneTagInfo& speed = AddTag("Speed", TagDataType::Word);
    COneTagInfo& pressure = AddTag("Pressure", TagDataType::Word);
    // One reference is enough: Speed supplies the maximum of Pressure and so may not depend on
    // other tags itself. This keeps limits from being derived through a chain.
    pressure.m_limitMode = 2;
    pressure.m_maxTagName = "Speed";
    EXPECT_FALSE(ChangeLimitMode(project, speed, 2));
    // The refusal comes before the mode is stored, so the tag keeps mode 0.
    EXPECT_EQ(speed.m_limitMode, 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              "Tag Speed gives a limit of the tag Pressure.\nA tag that gives a limit cannot take its own limits "
              "from tags.");
    EXPECT_FALSE(GetModelContext().IsProjectModified());
}

TEST_F(TagSheetRulesTest, ModeChangesGiveTheirDefaults)
{
    COneTagInfo& tag = AddTag("Level", TagDataType::Byte);
    tag.m_limitMode = 1;
    tag.m_changed = 0;
    tag.m_maximum = 50;
    // Going to mode 0 discards the tag's own maximum of 50 and restores the 127 of a signed byte.
    EXPECT_TRUE(ChangeLimitMode(project, tag, 0));
    EXPECT_EQ(tag.m_maximum, 127);
    // Set directly to start from mode 2. The change to mode 1 must then begin with the range of
    // the type and not with the 50 left over.
    tag.m_limitMode = 2;
    tag.m_maximum = 50;
    EXPECT_TRUE(ChangeLimitMode(project, tag, 1));
    EXPECT_EQ(tag.m_maximum, 127);
    tag.m_preset = 7;
    tag.m_maxTagName = "Other";
    // Going to mode 2 clears the preset and the source names, so a leftover name such as "Other"
    // cannot act as a source.
    EXPECT_TRUE(ChangeLimitMode(project, tag, 2));
    EXPECT_EQ(tag.m_preset, 0);
    EXPECT_EQ(tag.m_maxTagName, "");
}

TEST_F(TagSheetRulesTest, LimitSourcesAreTagsOfTheSameTypeWithOwnLimits)
{
    COneTagInfo& tag = AddTag("Level", TagDataType::Word);
    AddTag("Tank10", TagDataType::Word);
    AddTag("Tank1", TagDataType::Word);
    AddTag("Flow", TagDataType::Byte);
    AddTag("Derived", TagDataType::Word).m_limitMode = 2;
    // Only two tags qualify: Level is the tag itself, Flow has another type, and Derived takes its
    // own limits from tags.
    const std::vector<std::string> candidates = LimitSourceCandidates(project, tag);
    EXPECT_EQ(candidates, (std::vector<std::string>{"Tank1", "Tank10"}));
    // The answer is the index of the first candidate that begins with the typed text, whatever its
    // case. "Tank" fits both and gives 0, an empty text fits the first one, and -1 means that none
    // fits.
    EXPECT_EQ(MatchLimitSource(candidates, "tank10"), 1);
    EXPECT_EQ(MatchLimitSource(candidates, "Tank"), 0);
    EXPECT_EQ(MatchLimitSource(candidates, ""), 0);
    EXPECT_EQ(MatchLimitSource(candidates, "Pump"), -1);
    // The sources are given as maximum, high limit, low limit and minimum, followed by the preset.
    // Flow is no candidate because of its type, so the high limit ends up without a source while
    // the others are stored.
    ApplyLimitSources(project, tag, {"Tank10", "Flow", "", "Tank1"}, 5);
    EXPECT_EQ(tag.m_maxTagName, "Tank10");
    EXPECT_EQ(tag.m_upperTagName, "");
    EXPECT_EQ(tag.m_minTagName, "Tank1");
    EXPECT_EQ(tag.m_preset, 5);
    // A source that cannot be found stays when it is the name the tag had.
    ApplyLimitSources(project, tag, {"Gone", "Flow", "", "Tank1"}, 5, {"Gone", "", "", ""});
    // The old names come from the last argument and not from the tag, whose maximum source was
    // Tank10 at this point. Flow has no matching old name in its place and is dropped again.
    EXPECT_EQ(tag.m_maxTagName, "Gone");
    EXPECT_EQ(tag.m_upperTagName, "");
}

struct RowCase {
    const char* label;
    const char* row;
    std::array<const char*, 5> words;
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.label;
}

class LimitGroupRowCases : public ::testing::TestWithParam<RowCase> {};

TEST_P(LimitGroupRowCases, SplitsIntoFiveWords)
{
    // The result has a fixed size of five, so the loop can read each word even when the row was
    // short or empty.
    const std::array<std::string, 5> words = SplitLimitGroupRow(GetParam().row);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(words[i], GetParam().words[i]) << i;
}

// Tabs and runs of blanks both separate words, and blanks at the ends are ignored. Missing words
// become "0", and a sixth word is dropped. A word is cut to 31 characters, and the rest of it is
// skipped up to the next separator: after the 35-digit word the second result is "1", not the four
// digits cut off.
INSTANTIATE_TEST_SUITE_P(
    Rows, LimitGroupRowCases,
    ::testing::Values(RowCase{"Tabs", "0\t10\t50\t90\t100", {"0", "10", "50", "90", "100"}},
                      RowCase{"Blanks", "  -5 0  5 9 10 ", {"-5", "0", "5", "9", "10"}},
                      RowCase{"Short", "1\t2", {"1", "2", "0", "0", "0"}},
                      RowCase{"Empty", "", {"0", "0", "0", "0", "0"}},
                      RowCase{"Extra", "1 2 3 4 5 6", {"1", "2", "3", "4", "5"}},
                      RowCase{"LongWord", "12345678901234567890123456789012345 1",
                              {"1234567890123456789012345678901", "1", "0", "0", "0"}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.label); });

}  // namespace
