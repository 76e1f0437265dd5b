/*
 * Checks that a button guarded by a user level takes taps only while a user with enough rights is
 * logged in. The user manager writes the lock switches of levels 0 and 1 into the tag image and
 * the button reads the one of level 1, so logins and taps meet only in those shared bits. The
 * fixture sets up users and mask, then the tests log in or out, let a pending redraw run, tap and
 * read the bits back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "inspector/core/PasswordFileFixture.h"
#include "inspector/core/UserManager.h"

using namespace screentest;

namespace {

constexpr int kBit = 1;
// Bit tags of the fixture: 0 the button's own tag, 1 the switch of level 1, 2 that of
// level 0.
constexpr uint16_t kButtonTag = 0;
constexpr uint16_t kLevelOneTag = 1;
constexpr uint16_t kLevelZeroTag = 2;

// A toggle button on bit 0 at (10, 10) to (50, 40), disabled while the switch of level 1
// is 1 (its disable condition inverted), as the designer protects an object by a level.
RecordBytes ProtectedButton()
{
    RecordBytes r = ObjectHead(ObjectType::Button, 10, 10, 50, 40, 2, 1, ContentKind::Color, 0);
    // Offsets 18 to 22 tie the disable condition to the level 1 switch, while 28 to 34 below
    // describe the bit the button itself toggles.
    r.U8(17, 0x41).U16(18, kLevelOneTag).U8(22, kBit);
    return r.U16(28, kButtonTag).U8(30, kBit).U8(31, 0).U8(32, 40).U8(34, 41);
}

// The mask manager, the tag image and the user manager publishing the level switches of
// a project with three levels into bit tags 2 (level 0) and 1 (level 1).
class ProtectedObjectTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        g_projectName = "Press";
        test::pwm::PasswordFile(test::pwm::StandardUsers()).WriteTo(folder.Path() / "DATA" / "Press.PWM");
        SUserSettings settings = test::pwm::ThreeLevels();
        // The position in the list is the level: entry 0 goes to tag 2, entry 1 to tag 1, and the
        // third level has no tag.
        settings.levelTags = {{kLevelZeroTag, kBit}, {kLevelOneTag, kBit}, {CTagImage::kNoTag, 0}};
        users.SetSettings(settings);
        users.SetTagImage(&tagImage);
        SUserManagerHooks hooks;
        hooks.projectLanguage = [] { return 0; };
        hooks.changeLanguage = [](int) {};
        users.SetHooks(std::move(hooks));
        users.SetDefaultUser(0);
        Show({}, {ProtectedButton()});
    }
    // Goes the operator's way: start the login, fill both fields, execute. The field key must be
    // set before each store, which passes only the text. A pending redraw is done before
    // returning, so a later tap meets the updated mask.
    bool Login(const std::string& name, const std::string& password)
    {
        users.ExecuteFunction(false, userfn::Login, {});
        users.SetLoginFieldKey(loginkey::UserName);
        users.StoreLoginField(name);
        users.SetLoginFieldKey(loginkey::Password);
        users.StoreLoginField(password);
        const bool done = users.ExecuteUserAction();
        if (manager.IsRedrawPending())
            manager.RedrawMask();
        return done;
    }

    CUserManager users;
};

TEST_F(ProtectedObjectTest, NobodyLoggedInLocksEveryLevel)
{
    EXPECT_EQ(tagImage.GetValue(kBit, kLevelZeroTag), 1u);
    EXPECT_EQ(tagImage.GetValue(kBit, kLevelOneTag), 1u);
}

// Both taps hit the same point, so the final 1 also shows that the refused tap left no toggle
// behind.
TEST_F(ProtectedObjectTest, AProtectedObjectIsRefusedThenAllowedAfterTheLogin)
{
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kBit, kButtonTag), 0u) << "refused while nobody is logged in";
    ASSERT_TRUE(Login("OPER", "ab_1"));
    EXPECT_EQ(tagImage.GetValue(kBit, kLevelOneTag), 0u);
    EXPECT_EQ(tagImage.GetValue(kBit, kLevelZeroTag), 1u) << "level 0 stays locked for a level 1 user";
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kBit, kButtonTag), 1u) << "allowed after the login";
}

TEST_F(ProtectedObjectTest, AWrongPasswordKeepsTheObjectLocked)
{
    EXPECT_FALSE(Login("OPER", "nope"));
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kBit, kButtonTag), 0u);
}

TEST_F(ProtectedObjectTest, AUserOfALowerLevelIsRefused)
{
    // The login itself succeeds, so the refusal below comes from the level and not from the
    // password.
    ASSERT_TRUE(Login("SMALL", "s2"));
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kBit, kButtonTag), 0u);
}

TEST_F(ProtectedObjectTest, TheLogoutLocksTheObjectAgain)
{
    ASSERT_TRUE(Login("ADMIN", "1234"));
    EXPECT_EQ(tagImage.GetValue(kBit, kLevelZeroTag), 0u);
    users.Logout(0);
    // Logout is called directly, without the redraw that Login includes, so it is done here.
    if (manager.IsRedrawPending())
        manager.RedrawMask();
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kBit, kButtonTag), 0u);
    EXPECT_EQ(tagImage.GetValue(kBit, kLevelOneTag), 1u);
}

// The flag swaps the meaning: for the same user OPER, level 1 now reads 1 and level 0 reads 0.
TEST_F(ProtectedObjectTest, InvertedLevelSwitchesAreOneForTheGrantedLevels)
{
    SUserSettings settings = test::pwm::ThreeLevels();
    settings.flags = CUserManager::kFlagInvertLevelTags;
    settings.levelTags = {{kLevelZeroTag, kBit}, {kLevelOneTag, kBit}};
    users.SetSettings(settings);
    ASSERT_TRUE(Login("OPER", "ab_1"));
    EXPECT_EQ(tagImage.GetValue(kBit, kLevelOneTag), 1u);
    EXPECT_EQ(tagImage.GetValue(kBit, kLevelZeroTag), 0u);
}

}  // namespace
