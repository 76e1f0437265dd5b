/*
 * Logs in, changes a password and lists users through the inspector's user manager, working on the
 * password file that the designer's compiler wrote for the example. SetUp compiles and loads the
 * project and connects the manager; the tests then drive it as the panel's login dialog would, by
 * choosing a function, filling its fields and executing the action. One test goes the opposite way
 * and reads the rewritten file with the designer's own reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "inspector/CompiledRuntimeTree.h"
#include "designer/model/OneUser.h"
#include "designer/model/PasswordFile.h"
#include "designer/model/ProjInfo.h"
#include "inspector/core/UserManager.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

// The example compiled by the designer's compiler: its password file and password settings
// as the inspector's user manager reads and rewrites them.
class CompiledUsers : public test::CompiledRuntimeTree {
protected:
    void SetUp() override
    {
        test::CompiledRuntimeTree::SetUp();
        OpenExample();
        CompileAndLoadHeader();
        // A failed assertion in the calls above does not leave this method, so it stops here
        // before using a project that was not loaded.
        if (HasFatalFailure())
            return;
        tagImage.InitValues();
        g_projectName = name;
        SUserManagerHooks hooks;
        // The hooks stand in for the runtime's language handling: the language is fixed at 0 and a
        // change does nothing.
        hooks.projectLanguage = [] { return 0; };
        hooks.changeLanguage = [](int) {};
        users.SetHooks(std::move(hooks));
        users.SetDefaultUser(0);
        // Drops what loading reported, so that a test sees the messages of its own actions.
        messages.clear();
    }
    // The order matters: the function is chosen first, a field key decides where the next stored
    // text goes, and the action uses the fields last. The result tells whether the login
    // succeeded.
    bool Login(const std::string& user, const std::string& password)
    {
        users.ExecuteFunction(false, userfn::Login, {});
        users.SetLoginFieldKey(loginkey::UserName);
        users.StoreLoginField(user);
        users.SetLoginFieldKey(loginkey::Password);
        users.StoreLoginField(password);
        return users.ExecuteUserAction();
    }
    std::filesystem::path PasswordFilePath() const { return platform::ResolvePath(users.PasswordFilePath()); }

    CUserManager users;
};

TEST_F(CompiledUsers, TheProjectsLevelsAndUsersLogInWithTheDesignersPasswords)
{
    EXPECT_EQ(users.LevelCount(), 2);
    EXPECT_FALSE(users.IsLoggedIn());
    EXPECT_TRUE(Login("service", "4711")) << Joined();
    EXPECT_EQ(users.GetCurrentLevel(), 1);
    EXPECT_TRUE(Login("operator", "1234")) << Joined();
    EXPECT_EQ(users.GetCurrentLevel(), 0);
    // This is the password of the other user, so a password that exists in the file is not enough;
    // it has to belong to the name.
    EXPECT_FALSE(Login("operator", "4711"));
    EXPECT_NE(Joined().find("Wrong password entered"), std::string::npos) << Joined();
}

TEST_F(CompiledUsers, ThePasswordOfALevelLogsInAtThatLevel)
{
    // The level is passed as the function's argument, so no user name is stored and the password
    // alone decides.
    users.ExecuteFunction(false, userfn::LoginAtLevel, "1");
    users.SetLoginFieldKey(loginkey::Password);
    users.StoreLoginField("2222");
    EXPECT_TRUE(users.ExecuteUserAction()) << Joined();
    EXPECT_EQ(users.GetCurrentLevel(), 1);
}

TEST_F(CompiledUsers, APasswordChangedInThePanelIsReadBackByTheDesigner)
{
    ASSERT_TRUE(Login("operator", "1234"));
    users.ExecuteFunction(false, userfn::ChangeOtherPassword, {});
    users.SetLoginFieldKey(loginkey::UserName);
    users.StoreLoginField("service");
    // The new password is stored under both keys, NewPassword and Password, before the action
    // runs.
    users.SetLoginFieldKey(loginkey::NewPassword);
    users.StoreLoginField("9x_");
    users.SetLoginFieldKey(loginkey::Password);
    users.StoreLoginField("9x_");
    ASSERT_TRUE(users.ExecuteUserAction()) << Joined();
    // Read from disk rather than asked of the manager, which shows that the change reached the
    // file in the designer's format.
    const platform::FileReadResult file = platform::ReadFileBytes(PasswordFilePath());
    ASSERT_TRUE(file.ok);
    CProjInfo info;
    ASSERT_EQ(ReadPasswordFile(file.bytes, info), 0);
    const auto service = std::find_if(info.m_users.begin(), info.m_users.end(),
                                      [](const auto& user) { return user->m_name == "service"; });
    ASSERT_NE(service, info.m_users.end());
    EXPECT_EQ((*service)->m_password, "9x_");
    EXPECT_TRUE(Login("service", "9x_"));
}

TEST_F(CompiledUsers, TheUserListShowsTheUsersAndTheLevelEntries)
{
    std::vector<SUserListRow> rows;
    ASSERT_TRUE(users.FillUserList(rows)) << Joined();
    // Fatal, because row 3 is indexed below. The list mixes level entries such as #00 with the
    // users, so service is not directly behind operator.
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "#00");
    EXPECT_EQ(rows[1].name, "operator");
    EXPECT_EQ(rows[3].name, "service");
    EXPECT_EQ(rows[3].level, 1u);
}

}  // namespace
