/*
 * Each test fills a project in memory with levels and user entries, calls one rule on it and then
 * compares three things: the returned result, the project's lists and flags, and the messages that
 * were shown. The rules are handed just the project, so the messages are read from the scripted
 * sink that lives in the fixture. The expected sentences come from a string table built here,
 * which is installed before a test and taken out after it. A row that expects a question must
 * queue its answer in the sink before the rule is called. The tables of cases name the tests, so a
 * new case is one more row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/ProjInfo.h"
#include "designer/settings/PasswordRules.h"
#include "platform/MessageSink.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"

// The rules of the password pages on the project's levels and users: what each change
// does, what it refuses and with which message, and that no message names a password.

namespace Rules = PasswordRules;

namespace {

// One row for the project's user list. A level's own password sits in the same list under the name
// "#LV" and the level number in five digits, so "#LV00002" with level 2 is the password of level 2
// and no person.
struct Entry {
    const char* name;
    const char* password;
    int level;
};

class PasswordRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last placeholder takes a whole second sentence: the refusal test finds text 482 in
        // the same message as this one.
        m_texts.Set(481, "Password level %d is still assigned to these users: %s\n%s");
        m_texts.Set(482, "The level cannot be removed.");
        m_texts.Set(485, "The project holds %d user entries.");
        m_texts.Set(491, "Please enter digits only.");
        m_texts.Set(492, "Please enter a whole number from 1 to %d.");
        m_texts.Set(503, "The number is too large; the largest allowed value is %d.");
        m_texts.Set(699, "A number must not begin with 0.");
        m_texts.Set(195, "The user limit of %d entries is used up. Raise it by one?");
        m_texts.Set(46500, "The project already holds the most user entries (%d).");
        SetResourceTable(&m_texts);
    }
    // The table is a member and is destroyed after TearDown, so the global pointer to it has to be
    // cleared here or it would dangle.
    void TearDown() override { SetResourceTable(nullptr); }

    // Appends levels numbered from 0, so a level's index and its m_level agree. A second call in
    // the same test would start at 0 again and break that.
    void Levels(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto level = std::make_unique<COneLevel>();
            level->m_level = i;
            m_info.m_levels.push_back(std::move(level));
        }
    }
    // Appends straight to the list, without asking a rule. A test can thus build a state the rules
    // would refuse, such as more entries than the limit allows.
    void Users(const std::vector<Entry>& entries)
    {
        for (const Entry& entry : entries)
            m_info.m_users.push_back(std::make_unique<COneUser>(entry.name, entry.password, entry.level));
    }
    // Gives the names in stored order, the entries of the levels included, so a comparison also
    // shows which level passwords are left.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& user : m_info.m_users)
            names.push_back(user->m_name);
        return names;
    }
    // No message shown in the test named any password of the project.
    void ExpectNoPasswordShown(const std::vector<std::string>& passwords) const
    {
        // This is a plain substring search, so the passwords handed in must be ones that cannot
        // turn up in a message by chance: "1" would already match the number in "Password level
        // 1".
        for (const std::string& text : m_sink.Texts())
            for (const std::string& password : passwords)
                EXPECT_EQ(text.find(password), std::string::npos) << text;
    }

    platform::StringTable m_texts;
    test::ScriptedMessageSink m_sink;
    CProjInfo m_info;
};

// One request for a number of levels: the project before it, the count asked for, and what must be
// left afterwards.
struct LevelCountCase {
    const char* name;
    int levels;
    std::vector<Entry> users;
    int limit;
    int count;
    bool applied;
    // The count the rule hands back, which can differ from the one asked for: 201 comes back as
    // 200, and a request for 0 that stops at a level in use comes back as 2.
    int shownCount;
    int levelsAfter;
    int limitAfter;
    std::vector<std::string> namesAfter;
    bool refusedWith481;
};

// gtest finds this overload through the type's namespace; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const LevelCountCase& c, std::ostream* out)
{
    *out << c.name;
}

class LevelCountTest : public PasswordRulesTest, public ::testing::WithParamInterface<LevelCountCase> {};

TEST_P(LevelCountTest, AppliesTheCountOrStopsAtTheFirstLevelWithUsers)
{
    const LevelCountCase& c = GetParam();
    Levels(c.levels);
    Users(c.users);
    m_info.m_passwordSettings.m_userLimit = c.limit;

    const Rules::LevelCountResult result = Rules::ApplyLevelCount(m_info, c.count);

    EXPECT_EQ(result.applied, c.applied);
    EXPECT_EQ(result.count, c.shownCount);
    // The loop below indexes up to levelsAfter, so a wrong size has to end the test here instead
    // of reading past the list.
    ASSERT_EQ(static_cast<int>(m_info.m_levels.size()), c.levelsAfter);
    for (int i = 0; i < c.levelsAfter; ++i)
        EXPECT_EQ(m_info.m_levels[static_cast<size_t>(i)]->m_level, i);
    EXPECT_EQ(m_info.m_passwordSettings.m_userLimit, c.limitAfter);
    EXPECT_EQ(Names(), c.namesAfter);
    // Also guards the access to the first text below; a row without a refusal must not have shown
    // anything.
    ASSERT_EQ(m_sink.Texts().size(), c.refusedWith481 ? 1u : 0u);
    if (c.refusedWith481) {
        // The name has to follow the colon directly. The entry "#LV00001" is on level 1 too and is
        // stored before anna, so this fails if it is listed ahead of her as a user.
        EXPECT_NE(m_sink.Texts()[0].find("Password level 1 is still assigned to these users: anna"), std::string::npos);
        EXPECT_NE(m_sink.Texts()[0].find("The level cannot be removed."), std::string::npos);
    }
    ExpectNoPasswordShown({"4711", "2222"});
}

// Levels are taken away from the highest down. In the refused case levels 0 to 3 exist and 0 are
// asked for: level 3 has just its own password and goes with it, level 2 has no entry and goes,
// level 1 still has anna and stops the removal. Two levels remain, and what was removed before the
// stop stays removed. The limit changes only in the first row, where 0 becomes 5; a set limit of 7
// is kept, and an unchanged count leaves even a limit of 0 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCountTest,
    ::testing::Values(
        LevelCountCase{"FirstLevelsLiftAUserLimitOfZeroToFive", 0, {}, 0, 3, true, 3, 3, 5, {}, false},
        LevelCountCase{"MoreLevelsKeepASetLimit", 1, {}, 7, 2, true, 2, 2, 7, {}, false},
        LevelCountCase{"TheSameCountChangesNothing", 2, {}, 0, 2, true, 2, 2, 0, {}, false},
        LevelCountCase{"ALevelWithOnlyItsOwnPasswordGoesWithIt",
                       3,
                       {{"#LV00002", "2222", 2}, {"anna", "4711", 0}},
                       5,
                       1,
                       true,
                       1,
                       1,
                       5,
                       {"anna"},
                       false},
        LevelCountCase{"ALevelWithUsersStopsTheRemovalAndKeepsItsPassword",
                       4,
                       {{"#LV00001", "1111", 1}, {"anna", "4711", 1}, {"#LV00003", "2222", 3}},
                       5,
                       0,
                       false,
                       2,
                       2,
                       5,
                       {"#LV00001", "anna"},
                       true},
        LevelCountCase{"MoreThanTwoHundredLevelsAreNeverMade", 0, {}, 5, 201, true, 200, 200, 5, {}, false}),
    [](const ::testing::TestParamInfo<LevelCountCase>& info) { return std::string(info.param.name); });

TEST_F(PasswordRulesTest, AUserLimitBelowTheEntriesIsRefusedWith485AndShowsTheirNumber)
{
    Levels(1);
    // The level's own password counts against the limit like a user, so this project holds three
    // entries and not two.
    Users({{"#LV00000", "1", 0}, {"anna", "2", 0}, {"bert", "3", 0}});
    m_info.m_passwordSettings.m_userLimit = 5;

    const Rules::UserLimitResult refused = Rules::ApplyUserLimit(m_info, 2);
    EXPECT_FALSE(refused.applied);
    // On a refusal the result carries the number of entries, the smallest limit that would be
    // accepted, while the stored limit of 5 stays as it was.
    EXPECT_EQ(refused.limit, 3);
    EXPECT_EQ(m_info.m_passwordSettings.m_userLimit, 5);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, "The project holds 3 user entries.");
    // The style is a set of bits that may also hold the buttons, so the icon is masked out before
    // it is compared.
    EXPECT_EQ(m_sink.Messages()[0].style & platform::MessageStyle::IconError, platform::MessageStyle::IconError);

    // The sink keeps what it has collected; without this the first message would spoil the check
    // for silence below.
    m_sink.Clear();
    EXPECT_TRUE(Rules::ApplyUserLimit(m_info, 3).applied);
    EXPECT_EQ(m_info.m_passwordSettings.m_userLimit, 3);
    EXPECT_TRUE(m_sink.Texts().empty());
}

// Two entries stand over a limit of 0. Asking for 0 again passes because it is the value already
// stored; as a new value it would be below the number of entries and be refused like the 2 in the
// test above.
TEST_F(PasswordRulesTest, TheStoredLimitIsTakenUncheckedSoAProjectStoredOverItsLimitCanBeLeft)
{
    Users({{"anna", "2", 0}, {"bert", "3", 0}});
    m_info.m_passwordSettings.m_userLimit = 0;
    EXPECT_TRUE(Rules::ApplyUserLimit(m_info, 0).applied);
    EXPECT_EQ(m_info.m_passwordSettings.m_userLimit, 0);
    EXPECT_TRUE(m_sink.Texts().empty());
}

// One attempt to switch a digit rule on, with the entries it has to check and the single message a
// refusal shows.
struct RuleCase {
    const char* name;
    bool names;  // the user-name rule, else the password rule
    std::vector<Entry> users;
    // What the setter returns: true when the rule was switched on, false when an entry stopped it.
    bool switched;
    const char* message;  // empty when none
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

class DigitRuleTest : public PasswordRulesTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DigitRuleTest, SwitchingToDigitsChecksEveryEntryAndARefusalKeepsTheFlag)
{
    const RuleCase& c = GetParam();
    Users(c.users);
    // Free names are stored as 12-character names (bit 1 set); digit names clear it.
    const int before = c.names ? Rules::kLongNames : 0;
    m_info.m_passwordSettings.m_flags = before;

    const bool switched = c.names ? Rules::SetNameDigits(m_info, true) : Rules::SetPasswordDigits(m_info, true);

    EXPECT_EQ(switched, c.switched);
    // The two flags run in opposite directions: digit passwords set a bit, from 0 to
    // kPasswordDigits, while digit names clear one, from kLongNames to 0.
    const int after = c.names ? 0 : Rules::kPasswordDigits;
    EXPECT_EQ(m_info.m_passwordSettings.m_flags, c.switched ? after : before);
    if (*c.message) {
        ASSERT_EQ(m_sink.Texts().size(), 1u);
        EXPECT_EQ(m_sink.Texts()[0], c.message);
    } else {
        EXPECT_TRUE(m_sink.Texts().empty());
    }
    ExpectNoPasswordShown({"12a", "0815"});
}

// The password rule checks the entries of the levels as well, so "12a" on "#LV00000" is refused;
// the name rule skips them, or no project with a level password could switch to digit names. An
// empty stored password passes here, although PasswordPassesRule turns down an empty typed one. A
// name has to fit an int: "9999999999" is all digits but above 2147483647, and so gets the message
// for numbers that are too large.
INSTANTIATE_TEST_SUITE_P(
    Cases, DigitRuleTest,
    ::testing::Values(
        RuleCase{"DigitPasswordsPass", false, {{"anna", "4711", 0}, {"#LV00000", "12", 0}}, true, ""},
        RuleCase{"AnEmptyPasswordPasses", false, {{"anna", "", 0}}, true, ""},
        RuleCase{"ALetterInALevelPasswordIsRefused",
                 false,
                 {{"anna", "4711", 0}, {"#LV00000", "12a", 0}},
                 false,
                 "Please enter digits only."},
        RuleCase{"ALeadingZeroIsRefused", false, {{"anna", "0815", 0}}, false, "A number must not begin with 0."},
        RuleCase{"DigitNamesPassAndLevelEntriesAreNotNames",
                 true,
                 {{"4711", "x", 0}, {"#LV00000", "1", 0}},
                 true,
                 ""},
        RuleCase{"ALetterInANameIsRefusedWithTheNumberMessage",
                 true,
                 {{"anna", "1", 0}},
                 false,
                 "Please enter a whole number from 1 to 2147483647."},
        RuleCase{"ANameAboveTheNumberRangeIsRefused",
                 true,
                 {{"9999999999", "1", 0}},
                 false,
                 "The number is too large; the largest allowed value is 2147483647."}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(PasswordRulesTest, SwitchingARuleOffAlwaysPasses)
{
    // Neither the name nor the password would pass a digit check, so the two calls below succeed
    // just because switching off checks no entry.
    Users({{"anna", "abc", 0}});
    EXPECT_TRUE(Rules::SetPasswordDigits(m_info, false));
    EXPECT_TRUE(Rules::SetNameDigits(m_info, false));
    // Free names are stored as 12-character names, as the compiled panel reads them.
    EXPECT_EQ(m_info.m_passwordSettings.m_flags, Rules::kLongNames);
    // The answer is the reverse of the stored bit: kLongNames set means that names are not digits.
    EXPECT_FALSE(Rules::NamesAreDigits(m_info));
}

// One request for a free place in the user list, with the entries present, the stored limit and
// the user's answer.
struct RoomCase {
    const char* name;
    int entries;
    int limit;
    int answer;  // -1: no question expected
    bool room;
    int limitAfter;
    const char* message;
};

void PrintTo(const RoomCase& c, std::ostream* out)
{
    *out << c.name;
}

class RoomTest : public PasswordRulesTest, public ::testing::WithParamInterface<RoomCase> {};

// Room is there while the entries are fewer than the limit. Otherwise the user is asked, and a Yes
// changes the stored limit; the entry itself is not added by this rule.
TEST_P(RoomTest, OneMoreEntryAsksToRaiseAUsedUpLimitButNeverBeyondFiveHundred)
{
    const RoomCase& c = GetParam();
    for (int i = 0; i < c.entries; ++i)
        m_info.m_users.push_back(std::make_unique<COneUser>("user" + std::to_string(i), "1", 0));
    m_info.m_passwordSettings.m_userLimit = c.limit;
    // Rows without an expected question leave the sink unscripted, and their message check would
    // show a question that came anyway.
    if (c.answer >= 0)
        m_sink.Answer(c.answer);

    EXPECT_EQ(Rules::MakeRoomForEntry(m_info), c.room);
    EXPECT_EQ(m_info.m_passwordSettings.m_userLimit, c.limitAfter);
    if (*c.message) {
        ASSERT_EQ(m_sink.Texts().size(), 1u);
        EXPECT_EQ(m_sink.Texts()[0], c.message);
    } else {
        EXPECT_TRUE(m_sink.Texts().empty());
    }
}

// A Yes sets the limit to the entries plus one. With 3 entries and a limit of 3 that is 4, but
// with 4 entries and a limit of 0 it is 5, since raising 0 by one would still leave no room. At
// 500 entries the rule gives a notice and no question, so there is nothing to answer and the limit
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomTest,
    ::testing::Values(
        RoomCase{"FreeRoomAsksNothing", 2, 3, -1, true, 3, ""},
        RoomCase{"NoKeepsTheLimit", 3, 3, platform::MessageResult::No, false, 3,
                 "The user limit of 3 entries is used up. Raise it by one?"},
        RoomCase{"YesRaisesItByOne", 3, 3, platform::MessageResult::Yes, true, 4,
                 "The user limit of 3 entries is used up. Raise it by one?"},
        RoomCase{"YesOnALimitBelowTheEntriesMakesRoomForThemAll", 4, 0, platform::MessageResult::Yes, true, 5,
                 "The user limit of 0 entries is used up. Raise it by one?"},
        RoomCase{"FiveHundredEntriesAreTheMost", 500, 500, -1, false, 500,
                 "The project already holds the most user entries (500)."}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

// One typed password and what becomes of it: the text kept, whether a zero was dropped, and
// whether the kept text is then accepted.
struct TypedCase {
    const char* name;
    const char* typed;
    bool levelPassword;
    bool digits;
    const char* kept;
    bool dropped;
    bool passes;
};

void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

// Needs neither project nor messages: both functions under test work on the text alone, so the
// fixture above is not used.
class TypedPasswordTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedPasswordTest, ALeadingZeroIsDroppedWhereThePageDropsItAndTheRestIsChecked)
{
    const TypedCase& c = GetParam();
    bool dropped = false;
    const std::string kept = Rules::TypedPassword(c.typed, c.levelPassword, c.digits, &dropped);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(dropped, c.dropped);
    // The check gets the shortened text and not the typed one. "0815" passes the digit rule as
    // "815", while a lone "0" shrinks to an empty text and fails.
    EXPECT_EQ(Rules::PasswordPassesRule(kept, c.digits), c.passes);
}

// The leading zero goes when the password belongs to a level or when the digit rule is on; a
// user's password with free characters keeps it. So "0815" loses its zero for a level even without
// the digit rule, but "0ab" of a user stays whole. Free characters cover letters, digits,
// underscore and minus but no blank, and seven characters are refused even if all are digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedPasswordTest,
    ::testing::Values(TypedCase{"LevelPasswordLosesItsZero", "0815", true, false, "815", true, true},
                      TypedCase{"ALoneZeroLeavesItEmpty", "0", true, true, "", true, false},
                      TypedCase{"UserPasswordKeepsItsZeroWithFreeCharacters", "0ab", false, false, "0ab", false, true},
                      TypedCase{"UserPasswordLosesItsZeroWithDigits", "0815", false, true, "815", true, true},
                      TypedCase{"LettersBreakTheDigitRule", "ab12", false, true, "ab12", false, false},
                      TypedCase{"FreeCharactersTakeUnderscoreAndMinus", "a_b-1", false, false, "a_b-1", false, true},
                      TypedCase{"ABlankIsNoPasswordCharacter", "a b", false, false, "a b", false, false},
                      TypedCase{"SevenCharactersAreTooMany", "1234567", false, true, "1234567", false, false}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(PasswordRulesTest, ANewUserTakesTheHighestLevelAndNoPasswordFromItsName)
{
    Levels(3);
    // The result is the new user's position in m_users, here 0 because the list was empty.
    const int index = Rules::AddUser(m_info, "Bernhard");
    ASSERT_EQ(index, 0);
    EXPECT_EQ(m_info.m_users[0]->m_name, "Bernhard");
    // Three levels are numbered 0 to 2, so the highest is 2.
    EXPECT_EQ(m_info.m_users[0]->m_level, 2);
    EXPECT_EQ(m_info.m_users[0]->m_password, "");
}

TEST_F(PasswordRulesTest, LevelEntriesAreAddedOnceRemovedAndNeverListedAsUsers)
{
    Levels(2);
    Users({{"anna", "1", 0}});
    // The 1 passed in is the level; the 1 expected back is the position in m_users, behind anna.
    // The second call finds the entry already there and returns the same position instead of
    // adding another.
    EXPECT_EQ(Rules::AddLevelEntry(m_info, 1), 1);
    EXPECT_EQ(Rules::AddLevelEntry(m_info, 1), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"anna", "#LV00001"}));
    EXPECT_EQ(m_info.m_users[1]->m_level, 1);
    EXPECT_EQ(m_info.m_users[1]->m_password, "");
    // The result holds positions in m_users and not names, so a row of the shown list has to be
    // translated through it before m_users is indexed.
    EXPECT_EQ(Rules::ShownUsers(m_info), (std::vector<int>{0}));
    Rules::RemoveLevelEntry(m_info, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"anna"}));
}

}  // namespace
