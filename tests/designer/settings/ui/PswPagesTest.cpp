/*
 * Drives the general, level and user password pages directly, with no sheet around them. A test
 * fills the project's levels and users, builds a page on the shared context, calls OnSetActive to
 * load it, works its controls and calls OnKillActive to leave; false from that call means the page
 * may not be left yet. The pages write into the project while they are being worked, so the checks
 * read Info() between the steps. The context carries a pointer to the project and a callback that
 * counts reported changes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>

#include "designer/app/ui/FilterEdit.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/ui/PswGeneralPage.h"
#include "designer/settings/ui/PswLevelPage.h"
#include "designer/settings/ui/PswNumberField.h"
#include "designer/settings/ui/PswUserPage.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"

// The three password pages on a project of their own: what each shows, enables and
// changes as the user works it.

namespace {

class PswPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(194, "Level %d");
        m_texts.Set(33018, "The tag \"%s\" is not defined in the project.");
        SetResourceTable(&m_texts);
        m_context.project = &m_project;
        m_context.markModified = [this] { ++m_modified; };
    }
    // The table is installed by pointer and m_texts dies with the fixture, so the pointer is taken
    // back first.
    void TearDown() override { SetResourceTable(nullptr); }

    void AddLevel(const std::string& name)
    {
        auto level = std::make_unique<COneLevel>();
        // The number is the list size before the insertion, so levels count 0, 1, 2 in the order
        // added and match their index.
        level->m_level = static_cast<int>(Info().m_levels.size());
        level->m_name = name;
        Info().m_levels.push_back(std::move(level));
    }
    // The level is stored unchecked, so a test can give a user level 5 while just levels 0 and 1
    // exist.
    void AddUser(const std::string& name, int level)
    {
        Info().m_users.push_back(std::make_unique<COneUser>(name, "1234", level));
    }
    CProjInfo& Info() { return m_project.m_projInfo; }

    platform::StringTable m_texts;
    test::ScriptedMessageSink m_sink;
    CProjectData m_project;
    PasswordPageContext m_context;
    int m_modified = 0;
};

TEST_F(PswPagesTest, WithoutLevelsOnlyTheLevelCountIsEnabledAndTypingOneEnablesTheRest)
{
    CPswGeneralPage page(m_context);
    page.OnSetActive();
    EXPECT_TRUE(page.LevelCount()->Edit()->isEnabled());
    EXPECT_FALSE(page.UserLimit()->Edit()->isEnabled());
    EXPECT_FALSE(page.MaskCheck()->isEnabled());
    EXPECT_FALSE(page.PasswordRuleRadio(1)->isEnabled());

    // setText emits textChanged but not textEdited, and that has to be enough for the page to
    // enable the other controls.
    page.LevelCount()->Edit()->setText(QStringLiteral("2"));
    EXPECT_TRUE(page.UserLimit()->Edit()->isEnabled());
    EXPECT_TRUE(page.MaskCheck()->isEnabled());
    EXPECT_FALSE(page.MaskCombo()->isEnabled());
    EXPECT_TRUE(page.PasswordRuleRadio(1)->isEnabled());

    // Leaving the page makes the levels, and the first levels give the project room for
    // five entries.
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(Info().m_levels.size(), 2u);
    EXPECT_EQ(Info().m_passwordSettings.m_userLimit, 5);
    EXPECT_EQ(page.UserLimit()->Edit()->text(), QStringLiteral("5"));
    EXPECT_GT(m_modified, 0);
}

TEST_F(PswPagesTest, ShowingALevelWithAnUnknownTagReportsItAndKeepsIt)
{
    AddLevel("Operator");
    Info().m_levels[0]->m_tagName = "GoneTag";
    CPswLevelPage page(m_context);
    page.OnSetActive();
    ASSERT_EQ(m_sink.Texts().size(), 1u);
    EXPECT_EQ(m_sink.Texts()[0], "The tag \"GoneTag\" is not defined in the project.");
    EXPECT_EQ(Info().m_levels[0]->m_tagName, "GoneTag");
    EXPECT_EQ(page.NameEdit()->text(), QStringLiteral("Operator"));
    // Loading the page and reporting the tag must not count as a change of the project.
    EXPECT_EQ(m_modified, 0);
    EXPECT_TRUE(page.OnKillActive());
}

TEST_F(PswPagesTest, TheLimitCheckStores255OffAnd10OnAndALevelPasswordDropsALeadingZero)
{
    AddLevel("Operator");
    // Leaves room for a new entry, so ticking the password box below raises no question about the
    // limit.
    Info().m_passwordSettings.m_userLimit = 5;
    Info().m_passwordSettings.m_flags = 0;
    CPswLevelPage page(m_context);
    page.OnSetActive();
    ASSERT_TRUE(page.LimitCheck()->isChecked());
    page.LimitCheck()->click();
    EXPECT_EQ(Info().m_levels[0]->m_value8, 255);
    page.LimitCheck()->click();
    EXPECT_EQ(Info().m_levels[0]->m_value8, 10);
    EXPECT_EQ(page.Limit()->Edit()->text(), QStringLiteral("10"));

    page.PasswordCheck()->click();
    // FindLevelEntry takes the level number; a negative result means the level has no password
    // entry.
    ASSERT_GE(Info().FindLevelEntry(0), 0);
    EXPECT_EQ(page.PasswordEdit()->maxLength(), 6);
    page.PasswordEdit()->setFocus();
    QTest::keyClicks(page.PasswordEdit(), QStringLiteral("0"));
    EXPECT_TRUE(page.PasswordEdit()->text().isEmpty());
    // Still without a password, the level keeps the page.
    EXPECT_FALSE(page.OnKillActive());
    QTest::keyClicks(page.PasswordEdit(), QStringLiteral("ab_1"));
    std::string password;
    Info().FindLevelEntry(0, &password);
    EXPECT_EQ(password, "ab_1");
    EXPECT_TRUE(page.OnKillActive());

    page.PasswordCheck()->click();
    EXPECT_LT(Info().FindLevelEntry(0), 0);
}

TEST_F(PswPagesTest, WithAFullLimitAnsweringNoLeavesTheLevelWithoutPassword)
{
    AddLevel("Operator");
    // One entry against a limit of 1 leaves no room, so the click below raises a question. Its
    // answer must be queued beforehand.
    AddUser("anna", 0);
    Info().m_passwordSettings.m_userLimit = 1;
    CPswLevelPage page(m_context);
    page.OnSetActive();
    m_sink.Answer(platform::MessageResult::No);
    page.PasswordCheck()->click();
    EXPECT_FALSE(page.PasswordCheck()->isChecked());
    EXPECT_LT(Info().FindLevelEntry(0), 0);
    EXPECT_EQ(Info().m_passwordSettings.m_userLimit, 1);
}

TEST_F(PswPagesTest, TheUserPageListsUsersOnlyAndDeletingMovesToTheNextOrTheFirst)
{
    CPswUserPage empty(m_context);
    empty.OnSetActive();
    EXPECT_FALSE(empty.NewButton()->isEnabled());

    AddLevel("Operator");
    AddLevel("Service");
    // This entry lies in m_users with the others but is not listed: the combo shows 3 of 4
    // entries, and bert is row 1 there but m_users[2].
    AddUser("#LV00000", 0);
    AddUser("anna", 1);
    AddUser("bert", 5);
    AddUser("carl", 0);
    CPswUserPage page(m_context);
    page.OnSetActive();
    ASSERT_EQ(page.UserCombo()->count(), 3);
    EXPECT_EQ(page.UserCombo()->itemText(0), QStringLiteral("anna"));
    EXPECT_EQ(page.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page.LevelCombo()->currentIndex(), 1);
    EXPECT_EQ(page.LevelName()->text(), QStringLiteral("Service"));

    // A user whose level is gone shows level 0 and keeps its own.
    page.SelectUser("BERT");
    // The name was given in capitals, so SelectUser has to ignore case.
    EXPECT_EQ(page.UserCombo()->currentIndex(), 1);
    EXPECT_EQ(page.LevelCombo()->currentIndex(), 0);
    EXPECT_EQ(Info().m_users[2]->m_level, 5);

    // The last one: the first is selected next.
    page.SelectUser("carl");
    // The rows are anna, bert, carl. Deleting carl at the end goes back to anna, deleting anna
    // moves on to bert, and deleting bert empties the list.
    page.OnDeleteUser();
    EXPECT_EQ(page.UserCombo()->currentText(), QStringLiteral("anna"));
    page.OnDeleteUser();
    EXPECT_EQ(page.UserCombo()->currentText(), QStringLiteral("bert"));
    page.OnDeleteUser();
    EXPECT_EQ(page.UserCombo()->count(), 0);
    EXPECT_TRUE(page.PasswordEdit()->text().isEmpty());
    EXPECT_FALSE(page.PasswordEdit()->isEnabled());
    EXPECT_TRUE(page.NewButton()->isEnabled());
    ASSERT_EQ(Info().m_users.size(), 1u);
    EXPECT_EQ(Info().m_users[0]->m_name, "#LV00000");
}

TEST_F(PswPagesTest, ANewUserGetsTheHighestLevelAndMustTypeAPasswordThatFollowsTheRule)
{
    AddLevel("Operator");
    AddLevel("Service");
    Info().m_passwordSettings.m_userLimit = 5;
    Info().m_passwordSettings.m_flags = 0x1 | 0x2;  // digit passwords, free (12-character) names
    CPswUserPage page(m_context);
    int askedKind = -1;
    int askedLength = -1;
    // Takes the place of the page's name question and records what the page asked for.
    page.SetNameAsker([&](int kind, int maxLength) {
        askedKind = kind;
        askedLength = maxLength;
        return std::string("Bernhard");
    });
    page.OnSetActive();
    page.OnNewUser();
    EXPECT_EQ(askedLength, 12);
    EXPECT_EQ(askedKind, 1);
    ASSERT_EQ(Info().m_users.size(), 1u);
    // Levels 0 and 1 exist, so 1 is the highest.
    EXPECT_EQ(Info().m_users[0]->m_level, 1);
    EXPECT_EQ(Info().m_users[0]->m_password, "");
    EXPECT_FALSE(page.OnKillActive());
    page.PasswordEdit()->setFocus();
    // The keys arrive one by one: the leading 0 is dropped and 917 remains, which satisfies the
    // digit rule.
    QTest::keyClicks(page.PasswordEdit(), QStringLiteral("0917"));
    EXPECT_EQ(Info().m_users[0]->m_password, "917");
    EXPECT_TRUE(page.OnKillActive());
}

}  // namespace
