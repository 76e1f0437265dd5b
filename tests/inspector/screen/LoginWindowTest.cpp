/*
 * Plays whole logins by touch, from the login window through the keyboard of each field and back.
 * The fixture writes a password file, connects a user manager to the popup window and shows an
 * empty mask. TypeField opens a field's keyboard and types into it, FieldText reads what the login
 * window then shows, and RET on that window hands the fields to the user manager. The later tests
 * cover escape, level limits, an interrupted login and the list window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "inspector/core/PasswordFileFixture.h"
#include "inspector/core/UserManager.h"
#include "inspector/screen/ListObject.h"

using namespace screentest;
using namespace test::pwm;

namespace {

// The login window over the user manager of the test's password file (ADMIN "1234" at
// level 0, OPER "ab_1" at level 1, three levels).
class LoginWindowTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        g_projectName = "Press";
        // The file is found through the project name and must exist before a login reads the
        // users.
        PasswordFile(StandardUsers()).WriteTo(folder.Path() / "DATA" / "Press.PWM");
        users.SetSettings(ThreeLevels());
        g_userManager = &users;
        // Connects the two ways: the manager opens the login window and the window returns its
        // fields.
        Popup().ConnectUserManager(users);
        users.Hooks().projectLanguage = [] { return 0; };
        users.Hooks().changeLanguage = [](int) {};
        users.SetDefaultUser(0);
        Show({}, {});
    }
    void TearDown() override
    {
        g_userManager = nullptr;
        PopupTest::TearDown();
    }
    void Numeric(uint8_t options)
    {
        // Changes a copy of the settings, so the others keep their values. Option 0x04 gives the
        // password a numeric keyboard; the user name is still typed on the text keyboard. Three
        // levels match ThreeLevels().
        SPopupSettings settings = Popup().Settings();
        settings.entryOptions = options;
        settings.levelCount = 3;
        Popup().SetSettings(settings);
    }
    // The login window's field of the key code, typed through touches.
    void TypeField(uint16_t code, const std::vector<std::string>& keys)
    {
        ASSERT_EQ(Popup().Kind(), 104);
        int index = -1;
        // The login fields start at key 4; the keys before them are passed over.
        for (size_t i = 4; i < Popup().Keys().size(); ++i)
            if (Popup().Keys()[i].code == code)
                index = static_cast<int>(i);
        // Stops here for an unknown code, since KeyCentre would otherwise get the index -1.
        ASSERT_GE(index, 0) << "no field " << code;
        int x = 0;
        int y = 0;
        KeyCentre(index, x, y);
        Press(x, y);
        Release();
        TypeKeys(keys);
    }
    std::string FieldText(uint16_t code) const
    {
        for (const SPopupKey& key : manager.Popup().Keys())
            if (key.code == code)
                return manager.Popup().LoginFieldLabel(key);
        // Differs from the texts the tests expect, so a missing field shows up as a failed
        // comparison.
        return "?";
    }

    CUserManager users;
};

TEST_F(LoginWindowTest, AnOperatorLogsInThroughTheTextKeyboards)
{
    Numeric(0);
    ASSERT_EQ(users.ExecuteFunction(false, userfn::Login, {}), 1);
    ASSERT_EQ(Popup().Kind(), 104);
    EXPECT_EQ(Popup().EnteredText(), users.GetAuditText()) << "the window's title";
    // Cap switches the capitals on and is pressed again to switch them off. The keyboard's return
    // key has its label written downwards, unlike RET on the login window.
    TypeField(0xFF00, {"Cap", "O", "P", "E", "R", "Cap", "R\nE\nT"});
    ASSERT_EQ(Popup().Kind(), 104) << "back in the login window";
    EXPECT_EQ(FieldText(0xFF00), "OPER");
    // The underscore is reached with capitals on, hence the two Cap presses. The result is "ab_1",
    // four characters and so four stars.
    TypeField(0xFF04, {"a", "b", "Cap", "__", "Cap", "1", "R\nE\nT"});
    ASSERT_EQ(Popup().Kind(), 104);
    EXPECT_EQ(FieldText(0xFF04), "****") << "a password is shown as stars";
    // The fields are only checked now; leaving a keyboard just stores its text in the window.
    TypeKeys({"RET"});
    EXPECT_EQ(Popup().Kind(), 0);
    EXPECT_TRUE(users.IsLoggedIn());
    EXPECT_EQ(users.GetUserName(), "OPER");
    EXPECT_EQ(users.GetCurrentLevel(), 1);
}

TEST_F(LoginWindowTest, TheTextKeyboardTakesTwelveCharactersOfAUserName)
{
    Numeric(0);
    users.ExecuteFunction(false, userfn::Login, {});
    // Eight letters and five digits make thirteen characters, and the final 5 is dropped.
    TypeField(0xFF00, {"Cap", "L", "O", "N", "G", "N", "A", "M", "E", "Cap", "1", "2", "3", "4", "5", "R\nE\nT"});
    EXPECT_EQ(FieldText(0xFF00), "LONGNAME1234");
    TypeField(0xFF04, {"x", "R\nE\nT"});
    TypeKeys({"RET"});
    EXPECT_EQ(users.GetUserName(), "LONGNAME1234");
}

TEST_F(LoginWindowTest, AWrongPasswordKeepsTheLoginWindowOpen)
{
    Numeric(0);
    users.ExecuteFunction(false, userfn::Login, {});
    TypeField(0xFF00, {"Cap", "O", "P", "E", "R", "Cap", "R\nE\nT"});
    TypeField(0xFF04, {"z", "R\nE\nT"});
    TypeKeys({"RET"});
    EXPECT_EQ(Popup().Kind(), 104);
    EXPECT_FALSE(users.IsLoggedIn());
}

TEST_F(LoginWindowTest, EscapeFromTheStarredTextKeyboardClearsTheFields)
{
    Numeric(0);
    users.ExecuteFunction(false, userfn::Login, {});
    TypeField(0xFF00, {"Cap", "O", "P", "E", "R", "Cap", "R\nE\nT"});
    // Leaving this keyboard by escape empties the name as well, and the field shows its caption
    // again.
    TypeField(0xFF04, {"a", "ESC"});
    ASSERT_EQ(Popup().Kind(), 104);
    EXPECT_EQ(FieldText(0xFF00), "User");
}

TEST_F(LoginWindowTest, EscapeFromTheNumericPasswordKeyboardKeepsTheFields)
{
    Numeric(0x04);
    users.ExecuteFunction(false, userfn::Login, {});
    TypeField(0xFF00, {"Cap", "A", "D", "M", "I", "N", "Cap", "R\nE\nT"});
    // Unlike on the text keyboard, escape here leaves the name, so the password alone is typed
    // again afterwards.
    TypeField(0xFF04, {"1", "ESC"});
    ASSERT_EQ(Popup().Kind(), 104);
    EXPECT_EQ(FieldText(0xFF00), "ADMIN");
    TypeField(0xFF04, {"1", "2", "3", "4", "R\nE\nT"});
    EXPECT_EQ(FieldText(0xFF04), "****");
    TypeKeys({"RET"});
    EXPECT_EQ(users.GetUserName(), "ADMIN");
}

TEST_F(LoginWindowTest, ALevelIsEnteredWithinTheLevelsBelowTheCount)
{
    Numeric(0x04);
    users.ExecuteFunction(false, userfn::Login, {});
    TypeField(0xFF00, {"Cap", "A", "D", "M", "I", "N", "Cap", "R\nE\nT"});
    TypeField(0xFF04, {"1", "2", "3", "4", "R\nE\nT"});
    TypeKeys({"RET"});
    ASSERT_EQ(users.GetCurrentLevel(), 0);
    ASSERT_EQ(users.ExecuteFunction(false, userfn::ChangeLevel, {}), 1);
    ASSERT_EQ(Popup().Kind(), 104);
    // Three levels are numbered 0 to 2, so 5 is cut to 2 with one beep and the keyboard stays
    // open. The second return accepts the corrected value.
    TypeField(0xFF01, {"5", "R\nE\nT"});
    EXPECT_EQ(Popup().Kind(), 2) << "above the highest level the keyboard stays";
    EXPECT_EQ(manager.Entry().value, 2);
    EXPECT_EQ(ErrorBeeps(), 1);
    TypeKeys({"R\nE\nT"});
    EXPECT_EQ(Popup().Kind(), 104);
    EXPECT_EQ(FieldText(0xFF01), "2");
}

TEST_F(LoginWindowTest, AMaskChangeDuringTheLoginLeavesTheNextValueEntryItsOwn)
{
    Numeric(0x04);
    users.ExecuteFunction(false, userfn::Login, {});
    int x = 0;
    int y = 0;
    // Key 4 is the first login field, the user name.
    KeyCentre(4, x, y);
    Press(x, y);
    Release();
    // While a field's keyboard is open, the pending mode remembers that the text goes back to
    // window 104.
    ASSERT_EQ(Popup().PendingMode(), 104) << "the user name's keyboard";
    // Opening an ordinary entry must clear that mode; otherwise the 7 would end up in the login.
    OpenEntry(1);
    EXPECT_EQ(Popup().PendingMode(), 0);
    ASSERT_EQ(Popup().Kind(), 1);
    TypeKeys({"7", "R\nE\nT"});
    EXPECT_EQ(Word0(), 7u) << "stored into the entry's tag, not into a login field";
}

TEST_F(LoginWindowTest, EscapeOnTheLoginWindowEndsTheLogin)
{
    users.ExecuteFunction(false, userfn::Login, {});
    TypeKeys({"ESC"});
    EXPECT_EQ(Popup().Kind(), 0);
    EXPECT_EQ(Popup().PendingMode(), 0);
    EXPECT_FALSE(users.IsLoggedIn());
}

TEST_F(LoginWindowTest, TheUserListOpensInTheListWindowAndItsArrowsMoveTheSelection)
{
    CListObject list;
    // The list window works on this global. It is cleared at the end, because the list lives only
    // as long as the test.
    g_listObject = &list;
    Numeric(0x04);
    users.ExecuteFunction(false, userfn::Login, {});
    TypeField(0xFF00, {"Cap", "A", "D", "M", "I", "N", "Cap", "R\nE\nT"});
    TypeField(0xFF04, {"1", "2", "3", "4", "R\nE\nT"});
    TypeKeys({"RET"});
    ASSERT_EQ(users.ExecuteFunction(false, userfn::ShowUserList, {}), 1);
    ASSERT_EQ(Popup().Kind(), 102);
    EXPECT_EQ(list.GetListKind(), listkind::Users);
    // With a single row the arrow would be refused and the selection could not move.
    ASSERT_GT(list.GetRowCount(), 1);
    EXPECT_EQ(Popup().Keys()[6].label, "ESC") << "the user list's middle key";
    const int before = list.GetSelectedRow();
    TypeKeys({">"});
    EXPECT_EQ(list.GetSelectedRow(), before + 1);
    TypeKeys({"<"});
    EXPECT_EQ(list.GetSelectedRow(), before);
    TypeKeys({"ESC"});
    EXPECT_EQ(Popup().Kind(), 0);
    g_listObject = nullptr;
}

TEST_F(LoginWindowTest, AListThatDoesNotLoadOpensNoWindow)
{
    CListObject list;
    g_listObject = &list;
    // The list has a kind but no hooks and no rows, so the load fails and the window must not open
    // over it.
    list.SetListKind(listkind::RecipeRecords);
    EXPECT_EQ(Popup().OpenPopupWindow(102, 1, true), 0);
    EXPECT_EQ(Popup().Kind(), 0);
    g_listObject = nullptr;
}

}  // namespace
