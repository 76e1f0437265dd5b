/*
 * Checks logins, user administration and the automatic logout against a real password file in the
 * fixture's folder. A test opens an action with ExecuteFunction, fills the fields through
 * SetLoginFieldKey and StoreLoginField and finishes with ExecuteUserAction; then it looks at the
 * messages, the hook calls kept in Recorder and the bytes on disk. The fields are emptied after an
 * action, so the next one has to fill them again. The manager reads the file when it acts, which
 * lets a test rewrite it after SetUp. UserCycle repeats the login on the runtime's own manager and
 * lets simulated time pass for the idle logout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "GoldenBytes.h"
#include "PasswordFileFixture.h"
#include "RecordingParts.h"
#include "RuntimeTestSupport.h"
#include "inspector/core/InputEventQueue.h"
#include "inspector/core/PanelBoard.h"
#include "inspector/core/RuntimeCycle.h"
#include "inspector/core/RuntimeObjectSet.h"
#include "inspector/core/RuntimeTicker.h"
#include "inspector/core/TimeBase.h"
#include "inspector/core/UserManager.h"
#include "platform/FileBytes.h"
#include "platform/PasswordScrambler.h"

namespace {

namespace fs = std::filesystem;
using namespace test::pwm;

// What the user manager's refusals and the login window's calls leave behind.
struct Recorder {
    // Counts the windows opened, so a test can tell an action that was let through from one
    // refused before its window.
    int loginWindows = 0;
    int closedPopups = 0;
    int shownLoginPages = 0;
    int firstKeyFlags = 0;
    // Pairs of hertz and milliseconds, in the order the beeps came.
    std::vector<std::pair<int, int>> beeps;
    std::vector<unsigned> masks;
};

class UserManagerTest : public test::RuntimeTest {
protected:
    void SetUp() override
    {
        test::RuntimeTest::SetUp();
        // FilePath() has the same name fixed in it as Press.PWM, so the two must change together.
        g_projectName = "Press";
        WriteFile(StandardUsers());
        Connect(users);
    }

    // Gives a manager the three-level settings and hooks that write into this fixture's recorder.
    // It also serves a second manager and the runtime's own, so their calls land in the same
    // counters. The hooks hold the fixture's address and must not be called after it is gone.
    void Connect(CUserManager& manager)
    {
        manager.SetSettings(ThreeLevels());
        SUserManagerHooks hooks;
        hooks.openLoginWindow = [this] { ++recorder.loginWindows; };
        hooks.closePopupWindow = [this] { ++recorder.closedPopups; };
        hooks.showLoginPage = [this] { ++recorder.shownLoginPages; };
        hooks.setFirstKeyFlag = [this] { ++recorder.firstKeyFlags; };
        hooks.beep = [this](int hertz, int ms) { recorder.beeps.push_back({hertz, ms}); };
        hooks.showMask = [this](unsigned mask) { recorder.masks.push_back(mask); };
        hooks.projectLanguage = [] { return 0; };
        hooks.changeLanguage = [](int) {};
        manager.SetHooks(std::move(hooks));
        manager.SetDefaultUser(0);
    }

    fs::path FilePath() const { return folder.Path() / "DATA" / "Press.PWM"; }
    void WriteFile(const std::vector<UserSpec>& list) const { PasswordFile(list).WriteTo(FilePath()); }
    std::vector<uint8_t> FileBytes() const { return platform::ReadFileBytes(FilePath()).bytes; }
    // A user record takes 26 bytes: the name in 0 to 11, the password in 12 to 18, the bad logins
    // in 19 and the level in 20 and 21. The counter of slot 1 is therefore at kUserTable + 45.
    uint8_t BadLogins(int slot) const { return FileBytes()[kUserTable + size_t(slot) * 26 + 19]; }
    // The level is stored low byte first and read as signed, so the 0xFFFF of a free slot comes
    // out as -1.
    int16_t StoredLevel(int slot) const
    {
        const std::vector<uint8_t> bytes = FileBytes();
        const size_t at = kUserTable + size_t(slot) * 26 + 20;
        return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
    // The slot's password made readable again with the file's key.
    std::string StoredPassword(int slot) const
    {
        std::vector<uint8_t> bytes = FileBytes();
        const size_t at = kUserTable + size_t(slot) * 26;
        std::array<uint8_t, 12> name{};
        std::copy_n(bytes.begin() + static_cast<long>(at), 12, name.begin());
        std::array<uint8_t, 7> password{};
        std::copy_n(bytes.begin() + static_cast<long>(at) + 12, 7, password.begin());
        // The password ends at its first zero byte, or takes all seven bytes when there is none.
        // Only this length is decoded.
        const size_t length = static_cast<size_t>(std::find(password.begin(), password.end(), 0) - password.begin());
        const auto level = static_cast<uint16_t>(bytes[at + 20] | (bytes[at + 21] << 8));
        // Name, level and slot number go into the decoding besides the key, so the password bytes
        // can only be read together with the rest of their record.
        platform::DecodeUserPassword(kKey, std::span(password).first(length), name, level, slot);
        const std::string text(password.begin(), password.begin() + static_cast<long>(length));
        return text == platform::EmptyPasswordMarker() ? std::string() : text;
    }

    // The key chooses the field that the text goes to, so it has to be set first.
    void Enter(uint16_t key, const std::string& text)
    {
        users.SetLoginFieldKey(key);
        users.StoreLoginField(text);
    }
    // Runs a whole login as an operator would: open the action, fill in name and password,
    // confirm. The result is that of the confirmation. The check inside is an EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value.
    bool Login(const std::string& name, const std::string& password)
    {
        EXPECT_EQ(users.ExecuteFunction(false, userfn::Login, {}), 1);
        Enter(loginkey::UserName, name);
        Enter(loginkey::Password, password);
        return users.ExecuteUserAction();
    }
    // The numbers of the system messages reported since the last call.
    std::vector<int> Reported()
    {
        // A system message begins with < and its number, and stoi stops at the first character
        // after the digits. Other lines give no number, but all lines move to seen, where
        // AnyLineContains still finds them.
        std::vector<int> numbers;
        for (const std::string& line : messages)
            if (line.starts_with("<"))
                numbers.push_back(std::stoi(line.substr(1)));
        seen.insert(seen.end(), messages.begin(), messages.end());
        messages.clear();
        return numbers;
    }
    // Searches the lines already taken by Reported() and those still waiting, so a text check does
    // not depend on which came first. A line from an earlier step of the same test matches too.
    bool AnyLineContains(const std::string& text) const
    {
        const auto has = [&text](const std::string& line) { return line.find(text) != std::string::npos; };
        return std::any_of(seen.begin(), seen.end(), has) || std::any_of(messages.begin(), messages.end(), has);
    }

    CUserManager users;
    Recorder recorder;
    std::vector<std::string> seen;
};

TEST_F(UserManagerTest, StartsWithNobodyLoggedInAtTheLevelCount)
{
    EXPECT_FALSE(users.IsLoggedIn());
    // The project has the levels 0 to 2, with 0 the highest, so 3 stands for nobody.
    EXPECT_EQ(users.GetCurrentLevel(), 3);
    EXPECT_EQ(users.GetLevelArgument(), -1);
}

TEST_F(UserManagerTest, TheRightPasswordLogsInAtTheUsersLevel)
{
    EXPECT_TRUE(Login("OPER", "ab_1"));
    EXPECT_TRUE(users.IsLoggedIn());
    EXPECT_EQ(users.GetCurrentLevel(), 1);
    EXPECT_EQ(users.GetUserName(), "OPER");
    EXPECT_EQ(users.CurrentLevelRecord().logoutMinutes, 5);
    EXPECT_EQ(recorder.loginWindows, 1);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(UserManagerTest, ThreeWrongPasswordsLeaveTwoOneAndNoAttemptsThenEvenTheRightOneIsRefused)
{
    // OPER's level allows three bad logins: 3 - attempt gives 2, 1 and 0 attempts left, while the
    // counter in the file goes from 1 to 3.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_FALSE(Login("OPER", "wrong"));
        EXPECT_EQ(Reported(), std::vector<int>{55});
        EXPECT_TRUE(AnyLineContains("(" + std::to_string(3 - attempt) + " attemps left)")) << attempt;
        // On disk before the operator is told, so a restart keeps the count.
        EXPECT_EQ(BadLogins(1), attempt);
    }
    // With the counter at 3 the correct password is turned down as well, with 58 instead of the 55
    // of a wrong one.
    EXPECT_FALSE(Login("OPER", "ab_1"));
    EXPECT_EQ(Reported(), std::vector<int>{58});
    EXPECT_TRUE(AnyLineContains("\"User Login\""));
    EXPECT_FALSE(users.IsLoggedIn());
    // Typed passwords, right or wrong, must not appear in the messages.
    EXPECT_FALSE(AnyLineContains("wrong"));
    EXPECT_FALSE(AnyLineContains("ab_1"));
}

TEST_F(UserManagerTest, TheLimitHoldsForANewManagerOnTheSameFile)
{
    EXPECT_FALSE(Login("OPER", "wrong"));
    EXPECT_FALSE(Login("OPER", "wrong"));
    EXPECT_FALSE(Login("OPER", "wrong"));
    // The new manager has seen none of the failures, so its refusal can only come from the counter
    // in the file.
    CUserManager restarted;
    Connect(restarted);
    restarted.ExecuteFunction(false, userfn::Login, {});
    restarted.SetLoginFieldKey(loginkey::UserName);
    restarted.StoreLoginField("OPER");
    restarted.SetLoginFieldKey(loginkey::Password);
    restarted.StoreLoginField("ab_1");
    // Takes away the three 55 messages of the failed logins, so that the next call returns only
    // what the second manager reports.
    Reported();
    EXPECT_FALSE(restarted.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{58});
}

TEST_F(UserManagerTest, ARightPasswordBeforeTheLimitResetsTheCounter)
{
    EXPECT_FALSE(Login("OPER", "wrong"));
    EXPECT_EQ(BadLogins(1), 1);
    EXPECT_TRUE(Login("OPER", "ab_1"));
    EXPECT_EQ(BadLogins(1), 0);
}

TEST_F(UserManagerTest, UnlimitedAttemptsReportAWrongPasswordAndNeverWriteTheFile)
{
    const std::vector<uint8_t> before = FileBytes();
    // ADMIN's level has no limit, and five failures go beyond OPER's three. The message is 56
    // instead of 55, and comparing the whole file shows that no counter was written.
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_FALSE(Login("ADMIN", "nope"));
        EXPECT_EQ(Reported(), std::vector<int>{56});
    }
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(Login("ADMIN", "1234"));
}

TEST_F(UserManagerTest, AnUnknownNameIsReportedWithTheName)
{
    EXPECT_FALSE(Login("NOBODY", "1234"));
    EXPECT_EQ(Reported(), std::vector<int>{53});
    EXPECT_TRUE(AnyLineContains("User name NOBODY does not exist !"));
}

TEST_F(UserManagerTest, ANameOfTwelveCharactersLogsIn)
{
    // Twelve characters fill the name field of the record and leave no room for a closing zero
    // byte, so the name has to be read by its length.
    EXPECT_TRUE(Login("LONGNAME1234", "x"));
    EXPECT_EQ(users.GetUserName(), "LONGNAME1234");
}

TEST_F(UserManagerTest, ALevelOutsideTheProjectCountsAsAnUnknownUser)
{
    std::vector<UserSpec> list = StandardUsers();
    // Slot 6 is the first free one. Level 7 lies outside 0 to 2, so the user is treated as missing
    // although name and password match.
    list[6] = {"GHOST", "g", 7};
    WriteFile(list);
    EXPECT_FALSE(Login("GHOST", "g"));
    EXPECT_EQ(Reported(), std::vector<int>{53});
}

// Passwords are compared as text and not as numbers, so 123 does not match 0123.
TEST_F(UserManagerTest, ANumericPasswordWithALeadingZeroCannotBeEnteredThroughTheNumericKeyboard)
{
    std::vector<UserSpec> list = StandardUsers();
    list[6] = {"ZERO", "0123", 2};
    WriteFile(list);
    // The numeric keyboard hands the value back as "%d".
    EXPECT_FALSE(Login("ZERO", "123"));
    EXPECT_EQ(Reported(), std::vector<int>{56});
    EXPECT_TRUE(Login("ZERO", "0123"));
}

// A level has a password of its own, so only the password field is filled and no user name is
// needed.
TEST_F(UserManagerTest, LoginAtALevelUsesThePasswordOfThatLevelAndPublishesNoName)
{
    EXPECT_EQ(users.ExecuteFunction(false, userfn::LoginAtLevel, "2"), 1);
    EXPECT_EQ(users.GetAuditText(), "\"Login At Level 2\"");
    Enter(loginkey::Password, "22");
    EXPECT_TRUE(users.ExecuteUserAction());
    EXPECT_EQ(users.GetCurrentLevel(), 2);
}

// The return value tells whether the call was taken, not whether it succeeded: level 3 is refused
// with 57 and opens no window, yet the result is 1.
TEST_F(UserManagerTest, LoginAtALevelTheProjectDoesNotHaveIsRefused)
{
    EXPECT_EQ(users.ExecuteFunction(false, userfn::LoginAtLevel, "3"), 1);
    EXPECT_EQ(Reported(), std::vector<int>{57});
    EXPECT_EQ(recorder.loginWindows, 0);
    EXPECT_EQ(users.ExecuteFunction(false, userfn::LoginAtLevel, "x"), 0) << "an unreadable level";
    EXPECT_EQ(users.ExecuteFunction(true, userfn::LoginAtLevel, "x"), 1) << "from the PLC: level 0";
    EXPECT_EQ(users.GetLevelArgument(), 0);
}

// The mask is shown once for the user who leaves. The second Logout finds nobody logged in, so the
// recorder still holds a single 4.
TEST_F(UserManagerTest, LogoutReturnsToNobodyAndShowsTheLogoutMask)
{
    SUserSettings settings = ThreeLevels();
    settings.logoutMask = 4;
    users.SetSettings(settings);
    ASSERT_TRUE(Login("OPER", "ab_1"));
    EXPECT_EQ(users.ExecuteFunction(false, userfn::Logout, {}), 1);
    EXPECT_FALSE(users.IsLoggedIn());
    EXPECT_EQ(users.GetCurrentLevel(), 3);
    EXPECT_EQ(recorder.masks, std::vector<unsigned>{4});
    users.ExecuteFunction(false, userfn::Logout, {});
    EXPECT_EQ(recorder.masks, std::vector<unsigned>{4}) << "nobody to log out";
}

// The right is checked when the function is called, before a login window opens. The window count
// shows it: 1 is OPER's own login, and 3 adds ADMIN's login and the DeleteUser that was let
// through.
TEST_F(UserManagerTest, UserAdministrationNeedsTheRightAndALevelAboveTheLowest)
{
    EXPECT_EQ(users.ExecuteFunction(false, userfn::NewUser, {}), 1);
    EXPECT_EQ(Reported(), std::vector<int>{58});
    EXPECT_TRUE(AnyLineContains("No user authorization for \"New User\" !"));
    ASSERT_TRUE(Login("OPER", "ab_1"));
    users.ExecuteFunction(false, userfn::DeleteUser, {});
    EXPECT_EQ(Reported(), std::vector<int>{58});
    EXPECT_EQ(recorder.loginWindows, 1);
    ASSERT_TRUE(Login("ADMIN", "1234"));
    users.ExecuteFunction(false, userfn::DeleteUser, {});
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(recorder.loginWindows, 3);
}

TEST_F(UserManagerTest, ANewUserTakesTheFirstFreeSlotAndCountsAsInUse)
{
    ASSERT_TRUE(Login("ADMIN", "1234"));
    users.ExecuteFunction(false, userfn::NewUser, {});
    Enter(loginkey::UserName, "NEWBIE");
    Enter(loginkey::Level, "2");
    Enter(loginkey::Password, "n3w");
    EXPECT_TRUE(users.ExecuteUserAction());
    const std::vector<uint8_t> bytes = FileBytes();
    // Byte 32 counts the users in use: six in the standard file, seven now. The new one takes slot
    // 6, which is the seventh record.
    EXPECT_EQ(bytes[32], 7);
    // Reads up to the first zero byte, which works because NEWBIE is shorter than the twelve-byte
    // name field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[kUserTable + 6 * 26])), "NEWBIE");
    EXPECT_EQ(StoredLevel(6), 2);
    EXPECT_EQ(StoredPassword(6), "n3w");
    EXPECT_TRUE(Login("NEWBIE", "n3w"));
}

// Each refusal has its own message: 54 for a name already taken, 59 for a missing password, 57 for
// a level the project lacks. The second case also needs the n3w typed before it to have been
// cleared.
TEST_F(UserManagerTest, ANewUserOfAnExistingNameOrWithoutPasswordIsRefused)
{
    ASSERT_TRUE(Login("ADMIN", "1234"));
    users.ExecuteFunction(false, userfn::NewUser, {});
    Enter(loginkey::UserName, "OPER");
    Enter(loginkey::Level, "2");
    Enter(loginkey::Password, "n3w");
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{54});
    users.ExecuteFunction(false, userfn::NewUser, {});
    Enter(loginkey::UserName, "EMPTY");
    Enter(loginkey::Level, "2");
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{59});
    users.ExecuteFunction(false, userfn::NewUser, {});
    Enter(loginkey::UserName, "HIGH");
    Enter(loginkey::Level, "9");
    Enter(loginkey::Password, "p");
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{57});
    // Still six users in use, so none of the refused entries was added.
    EXPECT_EQ(FileBytes()[32], 6);
}

// ADMIN has the right to delete, so the action opens. The refusal comes from ExecuteUserAction,
// once the entered name turns out to be that of the logged-in user.
TEST_F(UserManagerTest, DeletingOneselfIsRefused)
{
    ASSERT_TRUE(Login("ADMIN", "1234"));
    users.ExecuteFunction(false, userfn::DeleteUser, {});
    Enter(loginkey::UserName, "ADMIN");
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{61});
    EXPECT_TRUE(AnyLineContains("Can't delete user ADMIN !"));
}

TEST_F(UserManagerTest, DeletingAUserClearsItsSlot)
{
    ASSERT_TRUE(Login("ADMIN", "1234"));
    users.ExecuteFunction(false, userfn::DeleteUser, {});
    Enter(loginkey::UserName, "OPER");
    EXPECT_TRUE(users.ExecuteUserAction());
    const std::vector<uint8_t> bytes = FileBytes();
    // The count drops from six to five, the name starts with a zero byte and the level becomes -1,
    // which marks the slot as free. The name is then unknown, so a login ends with 53.
    EXPECT_EQ(bytes[32], 5);
    EXPECT_EQ(bytes[kUserTable + 26], 0);
    EXPECT_EQ(StoredLevel(1), -1);
    EXPECT_FALSE(Login("OPER", "ab_1"));
    EXPECT_EQ(Reported(), std::vector<int>{53});
}

// MATE in slot 4 has level 0, the same as ADMIN. Level 0 may change a password within its own
// level, which level 1 may not, as AUserMayNotManageAUserOfItsOwnLevel shows.
TEST_F(UserManagerTest, ALevelZeroUserChangesOtherPasswordsEvenOfLevelZero)
{
    ASSERT_TRUE(Login("ADMIN", "1234"));
    users.ExecuteFunction(false, userfn::ChangeOtherPassword, {});
    Enter(loginkey::UserName, "MATE");
    Enter(loginkey::NewPassword, "mm");
    Enter(loginkey::Password, "mm");
    EXPECT_TRUE(users.ExecuteUserAction());
    EXPECT_EQ(StoredPassword(4), "mm");
}

// Changing a level is stricter than changing a password: between two users of level 0 it is
// refused with 58, and the stored level stays 0.
TEST_F(UserManagerTest, ALevelZeroUserLeavesTheLevelOfAnotherLevelZeroUserAlone)
{
    ASSERT_TRUE(Login("ADMIN", "1234"));
    users.ExecuteFunction(false, userfn::ChangeLevel, {});
    Enter(loginkey::UserName, "MATE");
    Enter(loginkey::Level, "2");
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{58});
    EXPECT_TRUE(AnyLineContains("\"Level 0\""));
    EXPECT_EQ(StoredLevel(4), 0);
    users.ExecuteFunction(false, userfn::ChangeLevel, {});
    Enter(loginkey::UserName, "OPER");
    Enter(loginkey::Level, "2");
    EXPECT_TRUE(users.ExecuteUserAction());
    EXPECT_EQ(StoredLevel(1), 2);
    // The level is part of the password's encoding, so moving OPER from 1 to 2 has to encode the
    // password again, or this login would fail.
    EXPECT_TRUE(Login("OPER", "ab_1")) << "the password follows the level";
    EXPECT_EQ(users.GetCurrentLevel(), 2);
}

TEST_F(UserManagerTest, AUserMayNotManageAUserOfItsOwnLevel)
{
    std::vector<UserSpec> list = StandardUsers();
    // Puts MATE at level 1, so that OPER meets an equal.
    list[4] = {"MATE", "m0", 1};
    test::GoldenBytes file = PasswordFile(list);
    // The level records are 10 bytes apart: + 15 is byte 5 of level 1, and the + 25 used for level
    // 2 is the same byte one record on.
    file.U8(kLevelTable + 15, 3);  // level 1 may administer
    file.WriteTo(FilePath());
    ASSERT_TRUE(Login("OPER", "ab_1"));
    users.ExecuteFunction(false, userfn::ChangeOtherPassword, {});
    Enter(loginkey::UserName, "MATE");
    Enter(loginkey::NewPassword, "zz");
    Enter(loginkey::Password, "zz");
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{58});
    EXPECT_TRUE(AnyLineContains("No user authorization for \"Level 1\" !"));
    EXPECT_EQ(StoredPassword(4), "m0");
    users.ExecuteFunction(false, userfn::ChangeOtherPassword, {});
    Enter(loginkey::UserName, "SMALL");
    Enter(loginkey::NewPassword, "zz");
    Enter(loginkey::Password, "zz");
    EXPECT_TRUE(users.ExecuteUserAction()) << "a lower level";
    EXPECT_EQ(StoredPassword(5), "zz");
}

// SMALL has level 2, the lowest, and is given the right here. It is still refused when it calls
// the function, so the one window counted is that of its own login.
TEST_F(UserManagerTest, TheLowestLevelMayNotAdministerEvenWithTheRight)
{
    test::GoldenBytes file = PasswordFile(StandardUsers());
    file.U8(kLevelTable + 25, 3);
    file.WriteTo(FilePath());
    ASSERT_TRUE(Login("SMALL", "s2"));
    users.ExecuteFunction(false, userfn::ChangeOtherPassword, {});
    EXPECT_EQ(Reported(), std::vector<int>{58});
    EXPECT_EQ(recorder.loginWindows, 1);
}

// A wrong old password gives 56, not the 55 of a failed login, and a verification that differs
// from the new password gives 59. Only the third try, with both in order, changes the file.
TEST_F(UserManagerTest, ChangingTheOwnPasswordNeedsTheOldOneAndAVerification)
{
    ASSERT_TRUE(Login("OPER", "ab_1"));
    users.ExecuteFunction(false, userfn::ChangeOwnPassword, {});
    Enter(loginkey::OldPassword, "bad");
    Enter(loginkey::NewPassword, "new1");
    Enter(loginkey::Password, "new1");
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{56});
    users.ExecuteFunction(false, userfn::ChangeOwnPassword, {});
    Enter(loginkey::OldPassword, "ab_1");
    Enter(loginkey::NewPassword, "new1");
    Enter(loginkey::Password, "new2");
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{59});
    users.ExecuteFunction(false, userfn::ChangeOwnPassword, {});
    Enter(loginkey::OldPassword, "ab_1");
    Enter(loginkey::NewPassword, "new1");
    Enter(loginkey::Password, "new1");
    EXPECT_TRUE(users.ExecuteUserAction());
    EXPECT_EQ(StoredPassword(1), "new1");
    EXPECT_FALSE(AnyLineContains("new1"));
}

// Neither the new password nor its verification is filled in, so the two are equal. Being equal is
// not enough: an empty password is refused with 59.
TEST_F(UserManagerTest, AnEmptyNewPasswordIsRefused)
{
    ASSERT_TRUE(Login("OPER", "ab_1"));
    users.ExecuteFunction(false, userfn::ChangeOwnPassword, {});
    Enter(loginkey::OldPassword, "ab_1");
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{59});
    EXPECT_EQ(StoredPassword(1), "ab_1");
}

TEST_F(UserManagerTest, ResettingBadLoginsIsRefusedForALevelAtOrAboveTheOwn)
{
    std::vector<UserSpec> list = StandardUsers();
    // The fourth value is the number of bad logins the user starts with.
    list[4] = {"MATE", "m0", 1, 3};
    test::GoldenBytes file = PasswordFile(list);
    file.U8(kLevelTable + 15, 3);  // level 1 may administer
    file.WriteTo(FilePath());
    ASSERT_TRUE(Login("OPER", "ab_1"));
    users.ExecuteFunction(false, userfn::ResetUserBadLogins, {});
    Enter(loginkey::UserName, "MATE");
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_EQ(Reported(), std::vector<int>{58});
    EXPECT_EQ(BadLogins(4), 3);
    // A login while OPER is still logged in replaces the user, with no Logout in between.
    ASSERT_TRUE(Login("ADMIN", "1234"));
    users.ExecuteFunction(false, userfn::ResetUserBadLogins, {});
    Enter(loginkey::UserName, "MATE");
    EXPECT_TRUE(users.ExecuteUserAction());
    EXPECT_EQ(BadLogins(4), 0);
}

// User and Password are the texts that the getters return while a field is empty. They give way to
// what is typed and come back after the action, even though it failed.
TEST_F(UserManagerTest, TheFieldsAreEmptyAfterEveryAction)
{
    users.SetLoginNameText("User");
    users.SetNewPasswordText("Password");
    users.SetUserFieldMode(4);
    users.SetPasswordFieldMode(5);
    users.SetNewPasswordFieldMode(6);
    users.ExecuteFunction(false, userfn::Login, {});
    Enter(loginkey::UserName, "OPER");
    Enter(loginkey::Password, "wrong");
    EXPECT_EQ(users.GetLoginNameText(), "OPER");
    EXPECT_EQ(users.GetNewPasswordText(), "wrong");
    EXPECT_TRUE(users.IsLoginFieldFilled(loginkey::Password));
    EXPECT_FALSE(users.IsLoginFieldFilled(loginkey::UserName)) << "only the password fields mark";
    EXPECT_FALSE(users.ExecuteUserAction());
    EXPECT_FALSE(users.IsLoginFieldFilled(loginkey::Password));
    EXPECT_EQ(users.GetLoginNameText(), "User");
    EXPECT_EQ(users.GetNewPasswordText(), "Password");
}

// A text needs something besides spaces. The refusal beeps at 300 Hz for 300 ms, sets the
// first-key flag and does not show the login page; an accepted text does.
TEST_F(UserManagerTest, ATextOfOnlySpacesIsRefusedWithTheLowBeep)
{
    users.SetLoginFieldKey(loginkey::UserName);
    EXPECT_FALSE(users.AcceptEnteredText("   "));
    EXPECT_EQ(recorder.beeps, (std::vector<std::pair<int, int>>{{300, 300}}));
    EXPECT_EQ(recorder.firstKeyFlags, 1);
    EXPECT_EQ(recorder.shownLoginPages, 0);
    EXPECT_TRUE(users.AcceptEnteredText(" a "));
    EXPECT_EQ(recorder.shownLoginPages, 1);
}

// Nobody is logged in here, and the audit text still names the latest function together with its
// level. The last call passes a number the manager does not take, so the result is 0 instead of 1.
TEST_F(UserManagerTest, TheAuditTextsNameTheActionInQuotes)
{
    users.ExecuteFunction(false, userfn::Login, {});
    EXPECT_EQ(users.GetAuditText(), "\"User Login\"");
    users.ExecuteFunction(false, userfn::ResetLevelBadLogins, "1");
    EXPECT_EQ(users.GetAuditText(), "\"Reset Bad Login (Level 1)\"");
    users.ExecuteFunction(false, userfn::ChangeLevelPassword, "2");
    EXPECT_EQ(users.GetAuditText(), "\"Change PW (Level 2)\"");
    EXPECT_EQ(users.ExecuteFunction(false, 1292, {}), 0);
}

TEST_F(UserManagerTest, AFileOfAnotherFormatIsReportedAndLeftAlone)
{
    test::GoldenBytes file = PasswordFile(StandardUsers());
    // With another value at byte 20 the login ends with 41. The wrong password is not counted
    // either, so no byte of the file changes.
    file.U16(20, 99);
    file.WriteTo(FilePath());
    const std::vector<uint8_t> before = FileBytes();
    EXPECT_FALSE(Login("OPER", "wrong"));
    EXPECT_EQ(Reported(), std::vector<int>{41});
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(UserManagerTest, SlotsBeyondTheFileAreAReadFailureNotACrash)
{
    test::GoldenBytes file = PasswordFile(StandardUsers());
    // 60000 slots of 26 bytes would take 1,560,000 bytes, far beyond the end of this file. The
    // manager has to notice this and report 17.
    file.U16(48, 60000);
    file.WriteTo(FilePath());
    EXPECT_FALSE(Login("OPER", "ab_1"));
    EXPECT_EQ(Reported(), std::vector<int>{17});
}

TEST_F(UserManagerTest, AFileOfUserLimitZeroStillHoldsItsUsersInUse)
{
    // The designer writes no empty slots and a slot count of 0 when the user limit is 0.
    std::vector<UserSpec> list = StandardUsers();
    // Cuts off the two free slots, so the file ends after the six users in use.
    list.resize(6);
    test::GoldenBytes file = PasswordFile(list);
    file.U16(48, 0);
    file.WriteTo(FilePath());
    EXPECT_TRUE(Login("SMALL", "s2")) << (seen.empty() ? "" : seen.front());
    std::vector<SUserListRow> rows;
    ASSERT_TRUE(users.FillUserList(rows));
    // The slot count in the file is 0, so the six rows have to come from the number of users in
    // use.
    EXPECT_EQ(rows.size(), 6u);
}

// The file goes away after the manager was connected, so it must be opened at the login itself.
// The message is the same 17 as for slots beyond the end.
TEST_F(UserManagerTest, AMissingFileIsReportedWithItsPath)
{
    fs::remove(FilePath());
    EXPECT_FALSE(Login("OPER", "ab_1"));
    EXPECT_EQ(Reported(), std::vector<int>{17});
    EXPECT_TRUE(AnyLineContains("Press.PWM"));
}

// The bad login makes the manager write the file again. The new content must not bring wider
// permissions with it, because the file holds the passwords.
TEST_F(UserManagerTest, ARewrittenFileKeepsItsOwnerOnlyPermissions)
{
    fs::permissions(FilePath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(Login("OPER", "wrong"));
    EXPECT_EQ(BadLogins(1), 1);
    EXPECT_EQ(fs::status(FilePath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(UserManagerTest, TheUserListHasOneRowPerSlotWithItsLevel)
{
    std::vector<SUserListRow> rows;
    ASSERT_TRUE(users.FillUserList(rows));
    // Free slots are listed as well: six users and two free slots give eight rows. A free slot has
    // no name and the level 0xFFFF, which is the file's -1 read without a sign.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].name, "ADMIN");
    EXPECT_EQ(rows[0].level, 0u);
    EXPECT_EQ(rows[2].name, "#02");
    EXPECT_EQ(rows[2].level, 2u);
    EXPECT_EQ(rows[6].name, "");
    EXPECT_EQ(rows[6].level, 0xFFFFu);
    SUserSettings settings = ThreeLevels();
    settings.userListWord = 0;
    users.SetSettings(settings);
    EXPECT_FALSE(users.FillUserList(rows)) << "the project has no user list";
}

// The runtime started through Tick() on a clock that moves 50 ms per tick, with the user
// manager that the core makes.
class UserCycle : public UserManagerTest {
protected:
    // The base sets the project name and writes the password file, and the project file has to be
    // in place before RuntimePreInit. After that call g_userManager exists, and it gets its
    // settings and hooks before the first tick. The users member of the base takes no part in
    // these tests.
    void SetUp() override
    {
        UserManagerTest::SetUp();
        InstallRuntimeParts(&parts);
        InstallCoreObjectMakers();
        InstallRuntimeObjectMaker(RuntimeObject::Project, {});
        InstallRuntimeObjectMaker(RuntimeObject::TagImage, {});
        g_inputQueue.Clear();
        std::string project(32, '\0');
        project[16] = 7;
        Write("appl/Press.vfx", project);
        fs::create_directories(folder.Path() / "runtime");
        ASSERT_TRUE(RuntimePreInit((folder.Path() / "runtime").string()));
        ASSERT_NE(g_userManager, nullptr);
        Connect(*g_userManager);
        ASSERT_TRUE(Tick());
    }
    // The objects are destroyed while their makers and parts are still installed. The parts belong
    // to this fixture, so their pointer is withdrawn before the fixture ends, and the global input
    // queue is emptied for the next test.
    void TearDown() override
    {
        DestroyRuntimeObjects();
        RemoveRuntimeObjectMakers();
        InstallRuntimeParts(nullptr);
        g_inputQueue.Clear();
        UserManagerTest::TearDown();
    }
    // The clock moves first, so each tick sees a time 50 ms later than the one before.
    bool Tick()
    {
        clock.Advance(50);
        return ticker.Tick();
    }
    // Twenty ticks of 50 ms make one second. A failed ASSERT leaves only this function, and the
    // calling test goes on.
    void RunSeconds(int seconds)
    {
        for (int i = 0; i < seconds * 20; ++i)
            ASSERT_TRUE(Tick());
    }
    // Does the same as Login(), but on the manager that the ticks drive; Login() works on the
    // users member.
    bool CycleLogin(const std::string& name, const std::string& password)
    {
        g_userManager->ExecuteFunction(false, userfn::Login, {});
        g_userManager->SetLoginFieldKey(loginkey::UserName);
        g_userManager->StoreLoginField(name);
        g_userManager->SetLoginFieldKey(loginkey::Password);
        g_userManager->StoreLoginField(password);
        return g_userManager->ExecuteUserAction();
    }

    ScopedTestClock clock{1000};
    test::RecordingParts parts;
    CRuntimeTicker ticker;
};

TEST_F(UserCycle, TheFirstTickStartsWithNobodyLoggedIn)
{
    EXPECT_FALSE(g_userManager->IsLoggedIn());
    EXPECT_EQ(g_userManager->GetCurrentLevel(), 3);
}

TEST_F(UserCycle, FiveMinutesWithoutInputLogOutAUserOfAFiveMinuteLevel)
{
    ASSERT_TRUE(CycleLogin("OPER", "ab_1"));
    // Five minutes are 300 seconds. Starting the idle count at 0 keeps earlier time out of it, so
    // the user is still there at 299 seconds and gone one second later.
    g_inactivitySeconds = 0;
    RunSeconds(299);
    EXPECT_TRUE(g_userManager->IsLoggedIn());
    RunSeconds(1);
    EXPECT_FALSE(g_userManager->IsLoggedIn());
}

TEST_F(UserCycle, ATouchStartsTheIdleTimeAgain)
{
    ASSERT_TRUE(CycleLogin("OPER", "ab_1"));
    g_inactivitySeconds = 0;
    RunSeconds(200);
    g_inputQueue.PushPress(5, 5);
    // 400 seconds have now passed since the login but only 200 since the touch. The 101 seconds
    // that follow bring the idle time to 301, past the limit of 300.
    RunSeconds(200);
    EXPECT_TRUE(g_userManager->IsLoggedIn());
    RunSeconds(101);
    EXPECT_FALSE(g_userManager->IsLoggedIn());
}

TEST_F(UserCycle, ALevelWithoutLogoutTimeStaysLoggedIn)
{
    ASSERT_TRUE(CycleLogin("ADMIN", "1234"));
    g_inactivitySeconds = 0;
    // 700 seconds are more than twice the time after which OPER would be logged out.
    RunSeconds(700);
    EXPECT_TRUE(g_userManager->IsLoggedIn());
}

// A second of ticks runs after each bad login and must not reset the counter. It still reads 3
// after the fourth try, so a login refused at the limit is not counted.
TEST_F(UserCycle, TheBadLoginLimitHoldsInTheRunningCycle)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(CycleLogin("OPER", "bad"));
        RunSeconds(1);
    }
    EXPECT_FALSE(CycleLogin("OPER", "ab_1"));
    EXPECT_EQ(BadLogins(1), 3);
    EXPECT_FALSE(g_userManager->IsLoggedIn());
}

}  // namespace
