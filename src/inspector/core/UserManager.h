#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/PasswordScrambler.h"

class CProject;
class CTagImage;

// The user functions the operator starts from function keys, objects and the PLC.
namespace userfn {
inline constexpr uint16_t Login = 1280;
inline constexpr uint16_t Logout = 1281;
inline constexpr uint16_t ChangeOwnPassword = 1282;
inline constexpr uint16_t ChangeOtherPassword = 1283;
inline constexpr uint16_t ChangeLevel = 1284;
inline constexpr uint16_t NewUser = 1285;
inline constexpr uint16_t DeleteUser = 1286;
inline constexpr uint16_t LoginAtLevel = 1287;
inline constexpr uint16_t ResetUserBadLogins = 1288;
inline constexpr uint16_t ResetLevelBadLogins = 1289;
inline constexpr uint16_t ChangeLevelPassword = 1290;
inline constexpr uint16_t ShowUserList = 1291;
}  // namespace userfn

// The pending action of the login window, which is also its login mode.
namespace useraction {
inline constexpr int32_t None = 0;
inline constexpr int32_t Login = 1;
inline constexpr int32_t ChangeOwnPassword = 3;
inline constexpr int32_t ChangeOtherPassword = 4;
inline constexpr int32_t ChangeLevel = 5;
inline constexpr int32_t NewUser = 6;
inline constexpr int32_t DeleteUser = 7;
inline constexpr int32_t LoginAtLevel = 8;
inline constexpr int32_t ResetUserBadLogins = 9;
inline constexpr int32_t ResetLevelBadLogins = 10;
inline constexpr int32_t ChangeLevelPassword = 11;
}  // namespace useraction

// The key codes of the login window's fields.
namespace loginkey {
inline constexpr uint16_t UserName = 0xFF00;     // field A
inline constexpr uint16_t Level = 0xFF01;        // field B
inline constexpr uint16_t OldPassword = 0xFF02;  // field A, marked filled
inline constexpr uint16_t NewPassword = 0xFF03;  // field B, marked filled
inline constexpr uint16_t Password = 0xFF04;     // field C, marked filled
}  // namespace loginkey

// The 10-byte level record of the password file.
struct SUserLevelRecord {
    static constexpr size_t kSize = 10;
    static constexpr uint8_t kUnlimitedBadLogins = 255;
    static constexpr uint8_t kRightUserAdministration = 0x01;
    static constexpr uint8_t kRightResetBadLogins = 0x02;

    uint16_t level = 0;
    uint16_t logoutMinutes = 0;  // 0 never
    uint8_t allowedBadLogins = kUnlimitedBadLogins;
    uint8_t rights = 0;
    std::array<uint8_t, 4> spare{};

    static SUserLevelRecord Read(const uint8_t* bytes);
    void Write(uint8_t* bytes) const;
};

// The 26-byte user record, its password readable (it is scrambled only in the file).
struct SUserRecord {
    static constexpr size_t kSize = 26;

    std::array<uint8_t, platform::kPasswordNameField> name{};  // not terminated at 12 characters
    std::array<uint8_t, platform::kScrambledPasswordField> password{};
    uint8_t badLogins = 0;
    int16_t level = 0;
    uint8_t language = 0;
    std::array<uint8_t, 3> spare{};

    static SUserRecord Read(const uint8_t* bytes);
    void Write(uint8_t* bytes) const;
    std::string Name() const;
    std::string Password() const;
    bool IsFree() const { return name[0] == 0; }
};

// What the user manager asks of the windows and the rest of the runtime. The login
// window installs the popup hooks; the host installs the rest.
struct SUserManagerHooks {
    // Popup 104 with its page reset, for the pending action.
    std::function<void()> openLoginWindow;
    // After an accepted text: the keyboard closes and the login window shows again.
    std::function<void()> showLoginPage;
    // After a refused text: the next key replaces the text.
    std::function<void()> setFirstKeyFlag;
    std::function<void()> closePopupWindow;
    // The kind of the open popup, 0 none.
    std::function<int()> openPopupKind;
    // The user list in the list window (popup 102).
    std::function<void()> showUserList;
    // The mask shown after a logout.
    std::function<void(unsigned mask)> showMask;
    // The user's text into the PLC-TEXT message's text variable, queued for the PLC.
    std::function<void(uint16_t message, const std::string& text, bool lengthByte)> writeUserName;
    // The tag's PLC message is queued for writing.
    std::function<void(uint8_t type, uint16_t index)> queueTagWrite;
    std::function<void(int language)> changeLanguage;
    std::function<int()> projectLanguage;
    std::function<void(int hertz, int milliseconds)> beep;
    // The list object is filling or drawing and takes no new rows now.
    std::function<bool()> listBusy;
};

// The password settings of the compiled project (header offsets 134 to 150, and the
// level tag list): what the user manager publishes and where.
struct SUserSettings {
    struct SLevelTag {
        uint16_t index = 0xFFFF;
        uint8_t type = 0;
    };
    uint16_t userListWord = 0;  // 0: no user list
    uint16_t logoutMask = 65000;
    uint16_t nameMessage = 0xFFFF;  // the PLC-TEXT message of the user name
    uint16_t levelTagIndex = 0xFFFF;
    uint8_t levelTagType = 0;  // 0 none
    uint8_t flags = 0;
    uint16_t levelCount = 0;
    std::vector<SLevelTag> levelTags;

    static SUserSettings FromProject(const CProject& project);
};

// One row of the user list.
struct SUserListRow {
    std::string name;
    uint32_t level = 0xFFFF;
};

// The logged-in user and its password level, the user functions and the actions of the
// login window on the project's password file. Level 0 is the highest; level n (the
// project's level count) means nobody is logged in. The entered passwords are compared
// and scrambled into the file, never reported, logged or shown.
class CUserManager {
public:
    static constexpr int32_t kNoLevelArgument = -1;
    static constexpr uint16_t kNoMask = 65000;
    // The password settings of the project header.
    static constexpr size_t kUserListWord = 134;
    static constexpr size_t kLogoutMask = 136;
    static constexpr size_t kUserNameText = 138;
    static constexpr size_t kLevelTagIndex = 140;
    static constexpr size_t kLevelTagType = 142;
    static constexpr size_t kPasswordFlags = 143;
    static constexpr size_t kLevelCount = 150;
    static constexpr uint8_t kFlagLengthByte = 0x01;
    static constexpr uint8_t kFlagInvertLevelTags = 0x02;
    static constexpr uint8_t kFlagNumericPasswords = 0x04;
    static constexpr uint8_t kFlagNumericNames = 0x08;

    CUserManager();
    CUserManager(const CUserManager&) = delete;
    CUserManager& operator=(const CUserManager&) = delete;

    // Where the project, its header and the tags come from (the runtime objects when
    // not set), and the folder of the password file.
    void SetProject(CProject* project) { m_project = project; }
    // Settings of their own instead of the project's (tests, and a project not loaded).
    void SetSettings(const SUserSettings& settings);
    SUserSettings Settings() const;
    void SetTagImage(CTagImage* tags) { m_tags = tags; }
    void SetHooks(SUserManagerHooks hooks) { m_hooks = std::move(hooks); }
    SUserManagerHooks& Hooks() { return m_hooks; }
    // The base folder with a trailing "/" and the project name without extension.
    void SetPasswordFile(const std::string& baseDirectory, const std::string& projectName);
    std::string PasswordFilePath() const;

    // 1 when the code was handled.
    int ExecuteFunction(bool noText, uint16_t code, const std::string& argumentText);

    // The login window's fields.
    void StoreLoginField(const std::string& enteredText);
    // False when the text was refused (no letter, digit, '-' or '_').
    bool AcceptEnteredText(const std::string& enteredText);
    bool IsLoginFieldFilled(uint16_t keyCode) const;
    void ClearLoginFields();
    std::string GetAuditText() const;
    int GetCurrentLevel() const { return static_cast<int16_t>(m_user.level); }
    int32_t GetLoginMode() const { return m_action; }
    int16_t GetLevelArgument() const { return m_levelArgument; }
    void SetLoginFieldKey(uint16_t keyCode) { m_fieldKey = keyCode; }
    uint16_t GetLoginFieldKey() const { return m_fieldKey; }

    const std::string& GetLoginNameText() const { return m_loginNameText; }
    const std::string& GetPasswordText() const { return m_passwordText; }
    const std::string& GetNewPasswordText() const { return m_newPasswordText; }
    void SetLoginNameText(const std::string& text)
    {
        m_loginNameText = text;
        m_slotLabels[0] = text;
    }
    void SetPasswordText(const std::string& text)
    {
        m_passwordText = text;
        m_slotLabels[1] = text;
    }
    void SetNewPasswordText(const std::string& text)
    {
        m_newPasswordText = text;
        m_slotLabels[2] = text;
    }
    void SetUserFieldMode(uint8_t mode) { m_userFieldMode = mode; }
    void SetPasswordFieldMode(uint8_t mode) { m_passwordFieldMode = mode; }
    void SetNewPasswordFieldMode(uint8_t mode) { m_newPasswordFieldMode = mode; }
    uint8_t GetUserFieldMode() const { return m_userFieldMode; }
    uint8_t GetPasswordFieldMode() const { return m_passwordFieldMode; }
    uint8_t GetNewPasswordFieldMode() const { return m_newPasswordFieldMode; }

    // Runs the pending action on the password file; false when it was refused or failed
    // (its system message is shown). The fields are cleared either way.
    bool ExecuteUserAction();

    void SetDefaultUser(int language);
    void Logout(int language);
    void CheckAutoLogout(uint32_t inactivitySeconds);
    void SetUserLanguage(int language);
    // The user list of list kind 4; false when no list may be filled now.
    bool FillUserList(std::vector<SUserListRow>& rows);

    bool IsLoggedIn() const;
    std::string GetUserName() const;
    const SUserLevelRecord& CurrentLevelRecord() const { return m_levelRecord; }
    int LevelCount() const;

private:
    struct SPasswordFile;

    CProject* Project() const;
    CTagImage* Tags() const;
    int ProjectLanguage() const;
    void OpenLogin(int32_t action);
    bool HasRight(uint8_t right) const;
    bool MayAdminister(uint8_t right) const;
    void ReportUnauthorised() const;
    static std::string LevelEntryName(int level);
    static std::string LevelText(int level);
    std::string* Field(uint16_t keyCode);
    void StoreIntoSlot(uint8_t mode, const std::string& text);
    void Publish();
    void PublishLevelSwitches(const SUserSettings& settings, int level);
    void PublishNameAndLevel(const SUserSettings& settings, int level);
    void QueueTagWrite(uint8_t type, uint16_t index) const;
    void Beep(int hertz, int milliseconds) const;

    bool OpenFile(SPasswordFile& file) const;
    bool RunAction(SPasswordFile& file);
    bool SlotInFile(const SPasswordFile& file, int slot) const;
    SUserRecord ReadSlot(const SPasswordFile& file, int slot) const;
    void PutSlot(SPasswordFile& file, int slot, const SUserRecord& user) const;
    int FindUser(const SPasswordFile& file, const std::string& name) const;
    bool ReadLevel(const SPasswordFile& file, int level, SUserLevelRecord& record) const;
    void SetUsersInUse(SPasswordFile& file, int count) const;
    bool Commit(const SPasswordFile& file) const;
    bool IsStorablePassword(const std::string& password) const;
    int ReadLevelField(const SPasswordFile& file) const;

    bool DoLogin(SPasswordFile& file, const std::string& name);
    bool DoChangeOwnPassword(SPasswordFile& file);
    bool FindManagedUser(SPasswordFile& file, const std::string& name, int& slot, SUserRecord& target);
    bool DoChangePassword(SPasswordFile& file, const std::string& name);
    bool DoChangeLevel(SPasswordFile& file);
    bool DoNewUser(SPasswordFile& file);
    bool DoDeleteUser(SPasswordFile& file);
    bool DoResetBadLogins(SPasswordFile& file, const std::string& name);

    SUserLevelRecord m_levelRecord;
    SUserRecord m_user;
    std::string m_fieldA;
    std::string m_fieldB;
    std::string m_fieldC;
    uint8_t m_filled = 0;
    uint16_t m_fieldKey = 0;
    int16_t m_levelArgument = kNoLevelArgument;
    int32_t m_action = useraction::None;
    uint8_t m_userFieldMode = 0;
    uint8_t m_passwordFieldMode = 0;
    uint8_t m_newPasswordFieldMode = 0;
    std::string m_loginNameText;
    std::string m_passwordText;
    std::string m_newPasswordText;
    // The words the login window gave its three slots, shown again once the fields clear.
    std::array<std::string, 3> m_slotLabels;

    CProject* m_project = nullptr;
    SUserSettings m_settings;
    bool m_settingsSet = false;
    CTagImage* m_tags = nullptr;
    std::string m_baseDirectory;
    std::string m_projectName;
    bool m_fileSet = false;
    SUserManagerHooks m_hooks;
};
