/*
 * Runs logins, logouts and account changes against a password file with encoded passwords.
 * ExecuteFunction turns a function code into m_action, then opens the login window, runs the
 * action at once or refuses it. The window's texts gather in three fields; ExecuteUserAction then
 * loads the file, dispatches on m_action, writes changed records back and empties the fields. A
 * smaller level number carries more authority, and a level equal to the level count means that
 * nobody is logged in. Login and logout both end in Publish, which passes the level, name and
 * language on to tags and hooks.
 */
#include "inspector/core/UserManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "inspector/core/Project.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "platform/FileBytes.h"

namespace {
// Words are stored low byte first, so the bytes 0x34 0x12 give 0x1234. Building them from single
// bytes works at odd addresses and on any host byte order.
uint16_t Word(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void PutWord(uint8_t* bytes, uint16_t value)
{
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

// The text ends at the first zero byte or at the field's size, so a field filled to its last byte
// needs no terminator.
std::string BoundedText(const uint8_t* bytes, size_t size)
{
    size_t length = 0;
    while (length < size && bytes[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}
}  // namespace

// Fixed layout: level at 0, logout minutes at 2, allowed bad logins at 4, rights at 5, spare bytes
// from 6. Nothing is checked here; the caller guarantees that a whole record lies behind the
// pointer.
SUserLevelRecord SUserLevelRecord::Read(const uint8_t* bytes)
{
    SUserLevelRecord record;
    record.level = Word(bytes);
    record.logoutMinutes = Word(bytes + 2);
    record.allowedBadLogins = bytes[4];
    record.rights = bytes[5];
    std::memcpy(record.spare.data(), bytes + 6, record.spare.size());
    return record;
}

void SUserLevelRecord::Write(uint8_t* bytes) const
{
    PutWord(bytes, level);
    PutWord(bytes + 2, logoutMinutes);
    bytes[4] = allowedBadLogins;
    bytes[5] = rights;
    std::memcpy(bytes + 6, spare.data(), spare.size());
}

// Fixed layout: name at 0, password at 12, bad login count at 19, level at 20, language at 22,
// spare bytes from 23. The password comes out as stored; ReadSlot is what decodes it.
SUserRecord SUserRecord::Read(const uint8_t* bytes)
{
    SUserRecord record;
    std::memcpy(record.name.data(), bytes, record.name.size());
    std::memcpy(record.password.data(), bytes + 12, record.password.size());
    record.badLogins = bytes[19];
    // The level is signed so that the 0xFFFF written for a deleted user reads back as -1, which
    // fails every range check on levels.
    record.level = static_cast<int16_t>(Word(bytes + 20));
    record.language = bytes[22];
    // The spare bytes are carried along so that rewriting a record does not wipe them in the file.
    std::memcpy(record.spare.data(), bytes + 23, record.spare.size());
    return record;
}

void SUserRecord::Write(uint8_t* bytes) const
{
    std::memcpy(bytes, name.data(), name.size());
    std::memcpy(bytes + 12, password.data(), password.size());
    bytes[19] = badLogins;
    PutWord(bytes + 20, static_cast<uint16_t>(level));
    bytes[22] = language;
    std::memcpy(bytes + 23, spare.data(), spare.size());
}

std::string SUserRecord::Name() const
{
    return BoundedText(name.data(), name.size());
}

// The bound is the longest allowed password rather than the size of the array, so bytes beyond
// that length never count as part of it.
std::string SUserRecord::Password() const
{
    return BoundedText(password.data(), platform::kPasswordMaxLength);
}

SUserSettings SUserSettings::FromProject(const CProject& project)
{
    SUserSettings settings;
    settings.userListWord = project.HeaderWord(CUserManager::kUserListWord);
    settings.logoutMask = project.HeaderWord(CUserManager::kLogoutMask);
    settings.nameMessage = project.HeaderWord(CUserManager::kUserNameText);
    settings.levelTagIndex = project.HeaderWord(CUserManager::kLevelTagIndex);
    settings.levelTagType = project.Header()[CUserManager::kLevelTagType];
    settings.flags = project.Header()[CUserManager::kPasswordFlags];
    settings.levelCount = project.HeaderWord(CUserManager::kLevelCount);
    const std::vector<uint8_t>& list = project.LevelTagList();
    // An entry takes four bytes: the tag index as a word, then the type; the fourth byte is not
    // read. A cut-off last entry is ignored: with 10 bytes the loop takes the entries at 0 and 4
    // and stops, since 8 + 4 exceeds 10. Entries beyond the level count are dropped too.
    for (size_t at = 0; at + 4 <= list.size() && settings.levelTags.size() < settings.levelCount; at += 4)
        settings.levelTags.push_back({Word(list.data() + at), list[at + 2]});
    return settings;
}

namespace {

constexpr char kSignature[] = "USRREF";
constexpr size_t kHeadSize = 58;
// The offsets from here to kUserTableOffset count from the start of the file and lie within the
// head, so OpenFile may read them once it knows the length is at least kHeadSize.
constexpr size_t kFormatOffset = 20;
constexpr uint16_t kUserFileFormat = 100;
constexpr size_t kUsersInUseOffset = 32;
constexpr size_t kKeyOffset = 34;
constexpr size_t kLevelCountOffset = 42;
constexpr size_t kLevelTableOffset = 44;
constexpr size_t kSlotCountOffset = 48;
constexpr size_t kUserTableOffset = 50;
// No password file of the designer comes near this: 65535 slots and levels and the head.
constexpr uint32_t kLargestFile = kHeadSize + 65535u * (SUserRecord::kSize + SUserLevelRecord::kSize);

constexpr int kMsgUserMissing = 53;
constexpr int kMsgUserExists = 54;
constexpr int kMsgWrongPasswordLeft = 55;
constexpr int kMsgWrongPassword = 56;
constexpr int kMsgWrongLevel = 57;
constexpr int kMsgNotAuthorised = 58;
constexpr int kMsgVerification = 59;
constexpr int kMsgCannotCreate = 60;
constexpr int kMsgCannotDelete = 61;

constexpr int kRefusedTextHertz = 300;
constexpr int kRefusedTextMs = 300;

// Each byte is widened to unsigned before the shift, because shifting a promoted int by 24 could
// run into its sign bit.
uint32_t Dword(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// A number at the start of the text, as the panel reads it ("%d"); false when none.
bool ReadNumber(const std::string& text, long long& value)
{
    // Leading blanks and one sign are skipped, then at least one digit must follow. Text after the
    // digits is ignored, so " -12ab" reads as -12, while "-" or "ab" fails and leaves the value
    // untouched.
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return false;
    long long number = 0;
    // The cap of 2 to the power of 40 is applied after each digit, so the next multiplication by
    // ten cannot overflow however many digits are typed. It is still far above any level, so range
    // checks reject it.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        number = std::min<long long>(number * 10 + (text[at] - '0'), 1LL << 40);
    value = negative ? -number : number;
    return true;
}

bool IsLoginCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

}  // namespace

// The password file as one buffer: every action reads it whole, changes records in the
// buffer and writes it whole through a temporary file, so a failed write leaves the old
// file and a crash never leaves half a record.
struct CUserManager::SPasswordFile {
    std::string path;
    std::string name;
    std::vector<uint8_t> bytes;
    std::array<uint8_t, platform::kPasswordKeyLength> key{};
    int usersInUse = 0;
    int levels = 0;  // the smaller of the project's and the file's count
    // The file's own count is kept beside the smaller one because ReadLevelField takes its default
    // level from it.
    int fileLevels = 0;
    // Both table positions are byte offsets from the start of the file, taken from the head
    // without a check. SlotInFile and ReadLevel compare them with the buffer size before records
    // are reached.
    uint32_t levelTable = 0;
    int slots = 0;
    uint32_t userTable = 0;
};

CUserManager::CUserManager()
{
    ClearLoginFields();
}

void CUserManager::SetPasswordFile(const std::string& baseDirectory, const std::string& projectName)
{
    m_baseDirectory = baseDirectory;
    m_projectName = projectName;
    m_fileSet = true;
}

// Until SetPasswordFile is called, the global folder and project name apply, read anew on each
// call. The folder must end with a separator, since "DATA/" is appended directly: "/panel/" and
// "demo" give "/panel/DATA/demo.PWM".
std::string CUserManager::PasswordFilePath() const
{
    const std::string& base = m_fileSet ? m_baseDirectory : g_baseDirectory;
    const std::string& name = m_fileSet ? m_projectName : g_projectName;
    return base + "DATA/" + name + ".PWM";
}

void CUserManager::SetSettings(const SUserSettings& settings)
{
    m_settings = settings;
    m_settingsSet = true;
}

// Explicit settings win for good once set. Otherwise they are read from the project header on each
// call, so a newly loaded project takes effect at once; with no project, the defaults apply.
SUserSettings CUserManager::Settings() const
{
    if (m_settingsSet)
        return m_settings;
    const CProject* project = Project();
    return project ? SUserSettings::FromProject(*project) : SUserSettings{};
}

CProject* CUserManager::Project() const
{
    return m_project ? m_project : g_project;
}

CTagImage* CUserManager::Tags() const
{
    return m_tags ? m_tags : g_tagImage;
}

int CUserManager::ProjectLanguage() const
{
    return m_hooks.projectLanguage ? m_hooks.projectLanguage() : g_projectLanguage;
}

int CUserManager::LevelCount() const
{
    return Settings().levelCount;
}

// With four levels, 0 to 3 count as logged in. SetDefaultUser stores level 4 for nobody, which
// falls just outside this range.
bool CUserManager::IsLoggedIn() const
{
    return m_user.level >= 0 && m_user.level < LevelCount();
}

std::string CUserManager::GetUserName() const
{
    return m_user.Name();
}

// The manager's own hook comes first, then the tag image's; with neither, the call stays silent.
void CUserManager::Beep(int hertz, int milliseconds) const
{
    if (m_hooks.beep)
        m_hooks.beep(hertz, milliseconds);
    else if (const CTagImage* tags = Tags(); tags && tags->Hooks().beep)
        tags->Hooks().beep(hertz, milliseconds);
}

// ---- user functions -------------------------------------------------------------------

void CUserManager::OpenLogin(int32_t action)
{
    // The action is stored before the window opens, because ExecuteUserAction later has nothing
    // else to tell it what the entered fields are for.
    m_action = action;
    if (m_hooks.openLoginWindow)
        m_hooks.openLoginWindow();
}

bool CUserManager::HasRight(uint8_t right) const
{
    return (m_levelRecord.rights & right) != 0;
}

// The rights of the current level, and a level below the lowest one.
bool CUserManager::MayAdminister(uint8_t right) const
{
    // The last comparison shuts out the lowest level whatever its rights say: with four levels, a
    // user of level 3 may administer nobody, since 3 is not below 3.
    return HasRight(right) && IsLoggedIn() && m_user.level < LevelCount() - 1;
}

// The message quotes the text of m_action, so callers must set the action before they report. That
// is why ExecuteFunction stores it even on paths that end in a refusal.
void CUserManager::ReportUnauthorised() const
{
    ReportSystemMessage(kMsgNotAuthorised, GetAuditText());
}

// Returns 1 when the code was handled, which includes a refusal reported to the operator. It
// returns 0 for an unknown code or for a level argument that does not start with a digit.
int CUserManager::ExecuteFunction(bool noText, uint16_t code, const std::string& argumentText)
{
    const int n = LevelCount();
    int level = 0;
    if (code == userfn::LoginAtLevel || code == userfn::ResetLevelBadLogins || code == userfn::ChangeLevelPassword) {
        // With noText set the argument is not looked at and the level stays 0.
        long long read = 0;
        if (!noText) {
            // "%u": digits only; a level too large for the record is simply not below n.
            if (argumentText.empty() || !std::isdigit(static_cast<unsigned char>(argumentText[0])) ||
                !ReadNumber(argumentText, read))
                return 0;
        }
        // The cap makes the level fit the 16-bit m_levelArgument: 99999 becomes 32767 instead of
        // wrapping to some other, existing level.
        level = static_cast<int>(std::min<long long>(read, 32767));
    }
    switch (code) {
    case userfn::Login:
        OpenLogin(useraction::Login);
        return 1;
    case userfn::Logout:
        Logout(ProjectLanguage());
        return 1;
    case userfn::ChangeOwnPassword:
        m_action = useraction::ChangeOwnPassword;
        if (IsLoggedIn())
            OpenLogin(m_action);
        else
            ReportUnauthorised();
        return 1;
    case userfn::ChangeOtherPassword:
    case userfn::ChangeLevel:
    case userfn::NewUser:
    case userfn::DeleteUser:
        // The action is found by its distance from the first code of the group, so these four
        // function codes and their actions must stay consecutive and in the same order.
        m_action = useraction::ChangeOtherPassword + (code - userfn::ChangeOtherPassword);
        if (MayAdminister(SUserLevelRecord::kRightUserAdministration))
            OpenLogin(m_action);
        else
            ReportUnauthorised();
        return 1;
    case userfn::LoginAtLevel:
        m_action = useraction::LoginAtLevel;
        // The level stands in for the user name: RunAction builds the name of the level's own
        // entry from it, and the window has to supply just the password.
        m_levelArgument = static_cast<int16_t>(level);
        if (level < n)
            OpenLogin(m_action);
        else
            ReportSystemMessage(kMsgWrongLevel, {}, level);
        return 1;
    case userfn::ResetUserBadLogins:
        m_action = useraction::ResetUserBadLogins;
        if (MayAdminister(SUserLevelRecord::kRightResetBadLogins))
            OpenLogin(m_action);
        else
            ReportUnauthorised();
        return 1;
    // This action needs no entered text, so it runs at once instead of opening the login window.
    case userfn::ResetLevelBadLogins:
        m_action = useraction::ResetLevelBadLogins;
        m_levelArgument = static_cast<int16_t>(level);
        if (level >= n)
            ReportSystemMessage(kMsgWrongLevel, {}, level);
        else if (MayAdminister(SUserLevelRecord::kRightResetBadLogins))
            ExecuteUserAction();
        else
            ReportUnauthorised();
        return 1;
    case userfn::ChangeLevelPassword:
        m_action = useraction::ChangeLevelPassword;
        m_levelArgument = static_cast<int16_t>(level);
        if (level >= n)
            ReportSystemMessage(kMsgWrongLevel, {}, level);
        else if (MayAdminister(SUserLevelRecord::kRightUserAdministration))
            OpenLogin(m_action);
        else
            ReportUnauthorised();
        return 1;
    case userfn::ShowUserList:
        if (m_hooks.showUserList)
            m_hooks.showUserList();
        return 1;
    default:
        return 0;
    }
}

// ---- the login window's fields --------------------------------------------------------

std::string* CUserManager::Field(uint16_t keyCode)
{
    // Three fields serve all actions, so two key codes can share one. Field A holds the user name
    // or the old password, B a level or the new password, and C the password or the repeated new
    // one. A new action must not need both meanings of a field.
    switch (keyCode) {
    case loginkey::UserName:
    case loginkey::OldPassword:
        return &m_fieldA;
    case loginkey::Level:
    case loginkey::NewPassword:
        return &m_fieldB;
    case loginkey::Password:
        return &m_fieldC;
    default:
        return nullptr;
    }
}

void CUserManager::StoreIntoSlot(uint8_t mode, const std::string& text)
{
    // The mode chosen for a field decides which displayed text it replaces; any mode other than 4,
    // 5 or 6 shows nothing.
    if (mode == 4)
        m_loginNameText = text;
    else if (mode == 5)
        m_passwordText = text;
    else if (mode == 6)
        m_newPasswordText = text;
}

void CUserManager::StoreLoginField(const std::string& enteredText)
{
    std::string* field = Field(m_fieldKey);
    if (field == nullptr)
        return;
    *field = enteredText;
    // The bit number is the key's distance from OldPassword. Keys below it are left out, because
    // shifting by a negative count is undefined.
    if (m_fieldKey >= loginkey::OldPassword)
        m_filled |= static_cast<uint8_t>(1u << (m_fieldKey - loginkey::OldPassword));
    if (field == &m_fieldA)
        StoreIntoSlot(m_userFieldMode, enteredText);
    else if (field == &m_fieldB)
        StoreIntoSlot(m_passwordFieldMode, enteredText);
    else
        StoreIntoSlot(m_newPasswordFieldMode, enteredText);
}

bool CUserManager::AcceptEnteredText(const std::string& enteredText)
{
    // One letter, digit, hyphen or underscore anywhere is enough: "a!" passes, while "!!" and an
    // empty text are refused. A refused text leaves the field and its filled bit as they were.
    if (std::none_of(enteredText.begin(), enteredText.end(), IsLoginCharacter)) {
        Beep(kRefusedTextHertz, kRefusedTextMs);
        if (m_hooks.setFirstKeyFlag)
            m_hooks.setFirstKeyFlag();
        return false;
    }
    StoreLoginField(enteredText);
    if (m_hooks.showLoginPage)
        m_hooks.showLoginPage();
    return true;
}

// Key codes that share a field in Field also share a bit here; the two switches must be changed
// together.
bool CUserManager::IsLoginFieldFilled(uint16_t keyCode) const
{
    switch (keyCode) {
    case loginkey::UserName:
    case loginkey::OldPassword:
        return (m_filled & 0x01) != 0;
    case loginkey::Level:
    case loginkey::NewPassword:
        return (m_filled & 0x02) != 0;
    case loginkey::Password:
        return (m_filled & 0x04) != 0;
    default:
        return false;
    }
}

// The entered texts do not outlive their action: the fields are emptied and the window's
// slots get their words back.
void CUserManager::ClearLoginFields()
{
    // The characters are overwritten first because clear resets the length and need not erase the
    // buffer, which may hold a password.
    std::fill(m_fieldA.begin(), m_fieldA.end(), '\0');
    std::fill(m_fieldB.begin(), m_fieldB.end(), '\0');
    std::fill(m_fieldC.begin(), m_fieldC.end(), '\0');
    m_fieldA.clear();
    m_fieldB.clear();
    m_fieldC.clear();
    m_filled = 0;
    m_loginNameText = m_slotLabels[0];
    m_passwordText = m_slotLabels[1];
    m_newPasswordText = m_slotLabels[2];
}

std::string CUserManager::GetAuditText() const
{
    // For the level actions the placeholder is replaced by m_levelArgument, so LoginAtLevel with
    // level 2 gives "Login At Level 2", quotes included. An unknown action gives an empty text
    // without quotes.
    const char* text = nullptr;
    switch (m_action) {
    case useraction::Login: text = "User Login"; break;
    case useraction::ChangeOwnPassword: text = "Change PW (Own)"; break;
    case useraction::ChangeOtherPassword: text = "Change PW (Other User)"; break;
    case useraction::ChangeLevel: text = "Change Level"; break;
    case useraction::NewUser: text = "New User"; break;
    case useraction::DeleteUser: text = "Delete User"; break;
    case useraction::LoginAtLevel: text = "Login At Level %d"; break;
    case useraction::ResetUserBadLogins: text = "Reset Bad Login (User)"; break;
    case useraction::ResetLevelBadLogins: text = "Reset Bad Login (Level %d)"; break;
    case useraction::ChangeLevelPassword: text = "Change PW (Level %d)"; break;
    default: return {};
    }
    std::string result = text;
    if (const size_t at = result.find("%d"); at != std::string::npos)
        result.replace(at, 2, std::to_string(m_levelArgument));
    return "\"" + result + "\"";
}

// Each level can have an account of its own in the user table, named after it: level 3 gives
// "#LV00003". The leading '#' is what PublishNameAndLevel and FillUserList recognise such entries
// by.
std::string CUserManager::LevelEntryName(int level)
{
    char name[16];
    std::snprintf(name, sizeof name, "#LV%05d", level);
    return name;
}

std::string CUserManager::LevelText(int level)
{
    return "\"Level " + std::to_string(level) + "\"";
}

// ---- the password file ----------------------------------------------------------------

bool CUserManager::OpenFile(SPasswordFile& file) const
{
    // The checks run from the outside in: signature, opening, length, then format number. Each
    // failure reports its own message, so a caller just returns on false.
    const std::string path = PasswordFilePath();
    int code = 0;
    if (!CProject::CheckFileHeader(path, kSignature, code, false)) {
        ReportSystemMessage(code, path);
        return false;
    }
    CRuntimeFile runtimeFile;
    if (!runtimeFile.Open(path, CRuntimeFile::Mode::Read)) {
        ReportSystemMessage(sysmsg::CannotRead, path);
        return false;
    }
    // Commit writes to the path that the opened file reports. When it holds no slash, find_last_of
    // gives npos, and adding 1 wraps to 0, so the whole path serves as the name.
    file.path = runtimeFile.FilePath();
    file.name = file.path.substr(file.path.find_last_of('/') + 1);
    const uint32_t length = runtimeFile.Length();
    // The length is checked before the buffer is allocated, which bounds the memory taken and
    // guarantees that the head reads below stay inside it.
    if (length < kHeadSize || length > kLargestFile || !runtimeFile.ReadAllocAt(file.bytes, length, 0) ||
        file.bytes.size() != length) {
        ReportSystemMessage(sysmsg::CannotRead, path);
        return false;
    }
    const uint8_t* head = file.bytes.data();
    if (Word(head + kFormatOffset) != kUserFileFormat) {
        ReportSystemMessage(sysmsg::WrongCompiler, file.name);
        return false;
    }
    std::memcpy(file.key.data(), head + kKeyOffset, file.key.size());
    file.usersInUse = Word(head + kUsersInUseOffset);
    file.fileLevels = Word(head + kLevelCountOffset);
    // A level must exist on both sides to be usable: a project with 4 levels and a file with 6
    // leave the levels 0 to 3.
    file.levels = std::min(file.fileLevels, LevelCount());
    file.levelTable = Dword(head + kLevelTableOffset);
    // A designer file of user limit 0 still holds every user in use in its table.
    file.slots = std::max<int>(Word(head + kSlotCountOffset), file.usersInUse);
    file.userTable = Dword(head + kUserTableOffset);
    return true;
}

bool CUserManager::SlotInFile(const SPasswordFile& file, int slot) const
{
    // The end of the record is computed in 64 bits, so a large table offset from the file cannot
    // wrap round and appear to fit.
    return slot >= 0 && slot < file.slots &&
           uint64_t{file.userTable} + (uint64_t(slot) + 1) * SUserRecord::kSize <= file.bytes.size();
}

// The slot must already have passed SlotInFile, which FindUser sees to. The returned record holds
// the plain password.
SUserRecord CUserManager::ReadSlot(const SPasswordFile& file, int slot) const
{
    SUserRecord user = SUserRecord::Read(file.bytes.data() + file.userTable + size_t(slot) * SUserRecord::kSize);
    size_t length = 0;
    while (length < user.password.size() && user.password[length] != 0)
        ++length;
    // The name, the level and the slot number all take part in the decoding. A record therefore
    // cannot be renamed, moved or given another level by patching its bytes; it has to be read
    // here and stored again through PutSlot.
    platform::DecodeUserPassword(file.key, std::span(user.password).first(length), user.name,
                                 static_cast<uint16_t>(user.level), slot);
    const std::string_view readable(reinterpret_cast<const char*>(user.password.data()), length);
    // An account without a password is stored with a marker text. Turning it back into zeros makes
    // Password() return an empty text, and PutSlot does the reverse.
    if (readable == platform::EmptyPasswordMarker())
        user.password.fill(0);
    return user;
}

void CUserManager::PutSlot(SPasswordFile& file, int slot, const SUserRecord& user) const
{
    // The encoding happens on a copy, so the caller's record keeps its plain password.
    SUserRecord stored = user;
    const std::string password = user.Password();
    const std::string_view plain = password.empty() ? platform::EmptyPasswordMarker() : std::string_view(password);
    stored.password.fill(0);
    const size_t length = std::min(plain.size(), platform::kPasswordMaxLength);
    std::memcpy(stored.password.data(), plain.data(), length);
    // A free record is written without encoding, as it has no name or password to protect.
    if (!stored.IsFree())
        platform::EncodeUserPassword(file.key, std::span(stored.password).first(length), stored.name,
                                     static_cast<uint16_t>(stored.level), slot);
    stored.Write(file.bytes.data() + file.userTable + size_t(slot) * SUserRecord::kSize);
}

// Returns the slot, -1 when there is no match, or -2 when the table does not fit the file. Since
// -2 has already been reported, callers must return without a second message.
int CUserManager::FindUser(const SPasswordFile& file, const std::string& name) const
{
    // All slots must be in the file, as the panel reads them in one block.
    if (!SlotInFile(file, file.slots - 1) && file.slots > 0) {
        ReportSystemMessage(sysmsg::CannotRead, file.name);
        return -2;
    }
    for (int slot = 0; slot < file.slots; ++slot) {
        const uint8_t* record = file.bytes.data() + file.userTable + size_t(slot) * SUserRecord::kSize;
        const bool free = record[0] == 0;
        // An empty name searches for the first free slot, which DoNewUser relies on. Any other
        // name must match an occupied slot exactly, upper and lower case included.
        if (name.empty() ? free : !free && SUserRecord::Read(record).Name() == name)
            return slot;
    }
    return -1;
}

// Both failures are reported here, and the record is then left as it was.
bool CUserManager::ReadLevel(const SPasswordFile& file, int level, SUserLevelRecord& record) const
{
    if (level < 0 || level >= file.levels) {
        ReportSystemMessage(kMsgWrongLevel, {}, level);
        return false;
    }
    const uint64_t at = uint64_t{file.levelTable} + uint64_t(level) * SUserLevelRecord::kSize;
    if (at + SUserLevelRecord::kSize > file.bytes.size()) {
        ReportSystemMessage(sysmsg::CannotRead, file.name);
        return false;
    }
    record = SUserLevelRecord::Read(file.bytes.data() + at);
    return true;
}

// The count is changed in the struct and in the buffer alike; without the second, Commit would
// write the old count back.
void CUserManager::SetUsersInUse(SPasswordFile& file, int count) const
{
    file.usersInUse = count;
    PutWord(file.bytes.data() + kUsersInUseOffset, static_cast<uint16_t>(count));
}

bool CUserManager::Commit(const SPasswordFile& file) const
{
    if (platform::WriteFileBytes(file.path, file.bytes).ok)
        return true;
    ReportSystemMessage(sysmsg::CannotWrite, file.name);
    return false;
}

// At most six characters, none that the scrambler could turn into a zero byte, and never
// empty: an empty password would let anybody in.
bool CUserManager::IsStorablePassword(const std::string& password) const
{
    return !password.empty() && password.size() <= platform::kPasswordMaxLength &&
           std::all_of(password.begin(), password.end(),
                       [](char c) { return platform::IsScrambleSafeByte(static_cast<uint8_t>(c)); });
}

// Field B as a level ("%d"), or the file's lowest level when it does not read.
int CUserManager::ReadLevelField(const SPasswordFile& file) const
{
    // The lowest level has the highest number, so a file with 5 levels gives 4. When the project
    // has fewer levels than the file, the callers' range check refuses that default.
    long long level = 0;
    if (!ReadNumber(m_fieldB, level))
        return file.fileLevels - 1;
    // Clamping keeps the number within the 16-bit level of a record: 70000 becomes 32767 and is
    // then refused as out of range, instead of wrapping to 4464.
    return static_cast<int>(std::clamp<long long>(level, -32768, 32767));
}

bool CUserManager::ExecuteUserAction()
{
    // Each action starts from a fresh read of the file. The fields and the buffer are wiped
    // whether it succeeded or not, so a failed attempt has to be entered again.
    SPasswordFile file;
    const bool done = OpenFile(file) && RunAction(file);
    ClearLoginFields();
    std::fill(file.bytes.begin(), file.bytes.end(), uint8_t{0});
    return done;
}

bool CUserManager::RunAction(SPasswordFile& file)
{
    // The level variants run the same handlers as the user variants and differ just in the name
    // they pass, which is the level's own entry instead of field A.
    switch (m_action) {
    case useraction::Login:
        return DoLogin(file, m_fieldA);
    case useraction::LoginAtLevel:
        return DoLogin(file, LevelEntryName(m_levelArgument));
    case useraction::ChangeOwnPassword:
        return DoChangeOwnPassword(file);
    case useraction::ChangeOtherPassword:
        return DoChangePassword(file, m_fieldA);
    case useraction::ChangeLevelPassword:
        return DoChangePassword(file, LevelEntryName(m_levelArgument));
    case useraction::ChangeLevel:
        return DoChangeLevel(file);
    case useraction::NewUser:
        return DoNewUser(file);
    case useraction::DeleteUser:
        return DoDeleteUser(file);
    case useraction::ResetUserBadLogins:
        return DoResetBadLogins(file, m_fieldA);
    case useraction::ResetLevelBadLogins:
        return DoResetBadLogins(file, LevelEntryName(m_levelArgument));
    default:
        return false;
    }
}

// ---- the actions ----------------------------------------------------------------------

bool CUserManager::DoLogin(SPasswordFile& file, const std::string& name)
{
    const int slot = FindUser(file, name);
    if (slot == -2)
        return false;
    SUserRecord user;
    if (slot >= 0)
        user = ReadSlot(file, slot);
    // A user whose level the project does not have cannot log in.
    if (slot < 0 || user.level < 0 || user.level >= file.levels) {
        ReportSystemMessage(kMsgUserMissing, name);
        return false;
    }
    SUserLevelRecord level;
    if (!ReadLevel(file, user.level, level))
        return false;
    const bool unlimited = level.allowedBadLogins == SUserLevelRecord::kUnlimitedBadLogins;
    // The limit is tested before the password, so a blocked account refuses even the right one.
    // With 3 allowed, a count of 3 blocks until another user resets it.
    if (!unlimited && user.badLogins >= level.allowedBadLogins) {
        ReportUnauthorised();
        return false;
    }
    if (m_fieldC == user.Password()) {
        // A successful login clears earlier failures. If that cannot be written, the login fails
        // and the current user stays as before.
        if (!unlimited && user.badLogins != 0) {
            user.badLogins = 0;
            PutSlot(file, slot, user);
            if (!Commit(file))
                return false;
        }
        // The level record and the user must change together, as HasRight reads the one and
        // IsLoggedIn the other. The password is wiped before the record is kept, and Publish comes
        // last because it reads the new state.
        m_levelRecord = level;
        m_user = user;
        m_user.password.fill(0);
        Publish();
        return true;
    }
    if (unlimited) {
        ReportSystemMessage(kMsgWrongPassword);
        return false;
    }
    // The count is on disk before the operator hears of it, so a restart does not reset it.
    ++user.badLogins;
    PutSlot(file, slot, user);
    if (!Commit(file))
        return false;
    // With 3 allowed and a first failure, the count goes from 0 to 1 and the message says 2
    // attempts are left.
    ReportSystemMessage(kMsgWrongPasswordLeft, {}, level.allowedBadLogins - user.badLogins);
    return false;
}

bool CUserManager::DoChangeOwnPassword(SPasswordFile& file)
{
    const std::string own = m_user.Name();
    // With nobody logged in the search is skipped, and the user is reported as missing.
    const int slot = IsLoggedIn() ? FindUser(file, own) : -1;
    if (slot == -2)
        return false;
    if (slot < 0) {
        ReportSystemMessage(kMsgUserMissing, own);
        return false;
    }
    SUserRecord user = ReadSlot(file, slot);
    // Here field A holds the old password, which must match before the new one in B and its
    // repetition in C are looked at.
    if (m_fieldA != user.Password()) {
        ReportSystemMessage(kMsgWrongPassword);
        return false;
    }
    if (m_fieldB != m_fieldC || !IsStorablePassword(m_fieldC)) {
        ReportSystemMessage(kMsgVerification);
        return false;
    }
    // An unchanged password counts as success without a write to the file.
    if (m_fieldA == m_fieldB)
        return true;
    // The array is zeroed first so that a shorter password leaves no tail of the old one.
    // IsStorablePassword has already limited the length of the copy.
    user.password.fill(0);
    std::memcpy(user.password.data(), m_fieldC.data(), m_fieldC.size());
    PutSlot(file, slot, user);
    return Commit(file);
}

// The user another user manages: found (or reported missing) and of a level below the
// logged-in user's, unless that one is of level 0.
bool CUserManager::FindManagedUser(SPasswordFile& file, const std::string& name, int& slot, SUserRecord& target)
{
    // The slot and target are meant for use just after a true result. A user of level 2 may manage
    // level 3 but not 2 or 1; a user of level 0 may manage everybody, other users of level 0
    // included.
    slot = FindUser(file, name);
    if (slot == -2)
        return false;
    if (slot < 0) {
        ReportSystemMessage(kMsgUserMissing, name);
        return false;
    }
    target = ReadSlot(file, slot);
    if (m_user.level >= target.level && m_user.level != 0) {
        ReportSystemMessage(kMsgNotAuthorised, LevelText(target.level));
        return false;
    }
    return true;
}

bool CUserManager::DoChangePassword(SPasswordFile& file, const std::string& name)
{
    int slot = 0;
    SUserRecord target;
    if (!FindManagedUser(file, name, slot, target))
        return false;
    if (m_fieldB != m_fieldC || !IsStorablePassword(m_fieldC)) {
        ReportSystemMessage(kMsgVerification);
        return false;
    }
    // This comparison comes after the checks on authority and repetition, so an unchanged password
    // still has to pass them.
    if (m_fieldB == target.Password())
        return true;
    target.password.fill(0);
    std::memcpy(target.password.data(), m_fieldC.data(), m_fieldC.size());
    PutSlot(file, slot, target);
    return Commit(file);
}

bool CUserManager::DoChangeLevel(SPasswordFile& file)
{
    const int slot = FindUser(file, m_fieldA);
    if (slot == -2)
        return false;
    if (slot < 0) {
        ReportSystemMessage(kMsgUserMissing, m_fieldA);
        return false;
    }
    SUserRecord target = ReadSlot(file, slot);
    // Only a higher level changes a user's level; two users of level 0 leave each other's alone.
    if (m_user.level >= target.level) {
        ReportSystemMessage(kMsgNotAuthorised, LevelText(target.level));
        return false;
    }
    const int level = ReadLevelField(file);
    if (level == target.level)
        return true;
    // The new level must exist in both the project and the file and lie below the user's own:
    // level 1 may hand out 2 but not 1. A user of level 0 may hand out 0 as well.
    if (level < 0 || level >= file.levels || (m_user.level >= level && m_user.level != 0)) {
        ReportSystemMessage(kMsgWrongLevel, {}, level);
        return false;
    }
    target.level = static_cast<int16_t>(level);
    // PutSlot encodes the password again under the new level; writing the level word alone would
    // make the password unreadable.
    PutSlot(file, slot, target);
    return Commit(file);
}

bool CUserManager::DoNewUser(SPasswordFile& file)
{
    // A full table skips the whole block and ends at the cannot-create message, as does a name
    // that is too long.
    if (file.usersInUse < file.slots) {
        const int existing = FindUser(file, m_fieldA);
        if (existing == -2)
            return false;
        if (existing >= 0) {
            ReportSystemMessage(kMsgUserExists, m_fieldA);
            return false;
        }
        const int slot = FindUser(file, {});
        // The length limit also keeps the copy of the name below inside its array.
        if (slot >= 0 && !m_fieldA.empty() && m_fieldA.size() <= platform::kPasswordNameField) {
            const int level = ReadLevelField(file);
            if (level < 0 || level >= file.levels || (m_user.level >= level && m_user.level != 0)) {
                ReportSystemMessage(kMsgWrongLevel, {}, level);
                return false;
            }
            // Field B holds the level here, so there is no repeated password to compare; field C
            // has to be storable on its own.
            if (!IsStorablePassword(m_fieldC)) {
                ReportSystemMessage(kMsgVerification);
                return false;
            }
            SUserRecord user;
            std::memcpy(user.name.data(), m_fieldA.data(), m_fieldA.size());
            std::memcpy(user.password.data(), m_fieldC.data(), m_fieldC.size());
            user.level = static_cast<int16_t>(level);
            PutSlot(file, slot, user);
            // The new record and the raised count sit in the same buffer, so one Commit puts both
            // in the file.
            SetUsersInUse(file, file.usersInUse + 1);
            return Commit(file);
        }
    }
    ReportSystemMessage(kMsgCannotCreate, m_fieldA);
    return false;
}

bool CUserManager::DoDeleteUser(SPasswordFile& file)
{
    // Users cannot delete themselves. That case and an empty table skip the search and end in the
    // cannot-delete message.
    const int slot = m_fieldA == m_user.Name() || file.usersInUse == 0 ? -1 : FindUser(file, m_fieldA);
    if (slot == -2)
        return false;
    // An empty name would have found a free slot, so it has to be refused here as well.
    if (slot < 0 || m_fieldA.empty()) {
        ReportSystemMessage(kMsgCannotDelete, m_fieldA);
        return false;
    }
    const SUserRecord target = ReadSlot(file, slot);
    if (m_user.level >= target.level && m_user.level != 0) {
        ReportSystemMessage(kMsgWrongLevel, {}, target.level);
        return false;
    }
    // The slot is emptied in place and later users do not move up, because their passwords are
    // encoded with their slot numbers.
    SUserRecord cleared;
    cleared.level = -1;
    PutSlot(file, slot, cleared);
    SetUsersInUse(file, file.usersInUse - 1);
    return Commit(file);
}

bool CUserManager::DoResetBadLogins(SPasswordFile& file, const std::string& name)
{
    int slot = 0;
    SUserRecord target;
    if (!FindManagedUser(file, name, slot, target))
        return false;
    SUserLevelRecord level;
    if (!ReadLevel(file, target.level, level))
        return false;
    // A level without a limit never blocks anybody, so a reset is refused for it.
    if (level.allowedBadLogins == SUserLevelRecord::kUnlimitedBadLogins) {
        ReportUnauthorised();
        return false;
    }
    if (target.badLogins == 0)
        return true;
    target.badLogins = 0;
    PutSlot(file, slot, target);
    return Commit(file);
}

// ---- publishing, logout and the user list ---------------------------------------------

void CUserManager::QueueTagWrite(uint8_t type, uint16_t index) const
{
    CTagImage* tags = Tags();
    // A hook takes over the write completely. Otherwise the tag is queued through the tag image,
    // and a definition whose second byte is zero is skipped.
    if (m_hooks.queueTagWrite) {
        m_hooks.queueTagWrite(type, index);
        return;
    }
    const uint8_t* definition = tags ? tags->GetTagDef(type, index) : nullptr;
    if (definition && definition[1] != 0 && tags->Hooks().queueWrite)
        tags->Hooks().queueWrite(definition[1], Word(definition + 2));
}

void CUserManager::PublishLevelSwitches(const SUserSettings& settings, int level)
{
    CTagImage* tags = Tags();
    const bool inverted = (settings.flags & kFlagInvertLevelTags) != 0;
    for (size_t i = 0; tags && i < settings.levelTags.size() && i < settings.levelCount; ++i) {
        const SUserSettings::SLevelTag tag = settings.levelTags[i];
        // Entries without a tag, of type 0 or with an index outside the project's tags are passed
        // over; the remaining ones keep their level numbers.
        if (tag.index == CTagImage::kNoTag || tag.type == 0 || tag.index >= tags->GetTagCount(tag.type))
            continue;
        // A switch is on for each level above the user's own. At level 2 of 4, the switches 0 and
        // 1 get 1 and the switches 2 and 3 get 0; the invert flag swaps the values. With nobody
        // logged in the level equals the count, so all are locked.
        const bool locked = static_cast<int>(i) < level;
        tags->SetValue(tag.type, tag.index, locked != inverted ? 1 : 0);
        QueueTagWrite(tag.type, tag.index);
    }
}

void CUserManager::PublishNameAndLevel(const SUserSettings& settings, int level)
{
    CTagImage* tags = Tags();
    if (!tags)
        return;
    // Type 0 means that the project has no level tag. After a logout the tag receives the level
    // count.
    if (settings.levelTagType != 0 && settings.levelTagIndex < tags->GetTagCount(settings.levelTagType)) {
        QueueTagWrite(settings.levelTagType, settings.levelTagIndex);
        tags->SetValue(settings.levelTagType, settings.levelTagIndex, static_cast<uint32_t>(level));
    }
    // A login through a level's own entry has no personal name, so the name is published as empty,
    // just as after a logout.
    const std::string name = IsLoggedIn() && m_user.name[0] != '#' ? m_user.Name() : std::string();
    if (m_hooks.writeUserName) {
        m_hooks.writeUserName(settings.nameMessage, name, (settings.flags & kFlagLengthByte) != 0);
        return;
    }
    uint8_t* text = tags->GetTagDef(CTagImage::kTextVariable, settings.nameMessage)
                        ? tags->CurrentText()
                        : nullptr;
    if (text == nullptr)
        return;
    // The whole variable is zeroed first so that a shorter name leaves nothing of the previous
    // one. With the length byte, "ANNA" is stored as 4 followed by the four letters; without it,
    // the letters start at 0.
    std::memset(text, 0, CTagImage::kTextVariableSize);
    if ((settings.flags & kFlagLengthByte) != 0) {
        text[0] = static_cast<uint8_t>(name.size());
        std::memcpy(text + 1, name.data(), name.size());
    } else {
        std::memcpy(text, name.data(), name.size());
    }
    // The text was written straight into the buffer and not through SetValue, so the change has to
    // be noted by hand.
    tags->NoteChange(CTagImage::kTextVariable, settings.nameMessage, false);
    constexpr uint8_t kPlcTextMessage = 14;
    if (tags->Hooks().queueWrite)
        tags->Hooks().queueWrite(kPlcTextMessage, settings.nameMessage);
}

void CUserManager::Publish()
{
    // The settings are fetched once, so the switches, the name and the level are published from
    // the same state.
    const SUserSettings settings = Settings();
    const int level = IsLoggedIn() ? m_user.level : settings.levelCount;
    PublishLevelSwitches(settings, level);
    if (m_hooks.closePopupWindow)
        m_hooks.closePopupWindow();
    // The hook is called on every publish, whereas the built-in path changes the language just
    // when it differs from the current one.
    if (m_hooks.changeLanguage)
        m_hooks.changeLanguage(m_user.language);
    else if (CProject* project = Project(); project && m_user.language != ProjectLanguage())
        project->ChangeLanguage(m_user.language, ProjectLanguage());
    PublishNameAndLevel(settings, level);
}

void CUserManager::SetDefaultUser(int language)
{
    // Level n lies one past the last valid level, which makes IsLoggedIn false. Zero logout
    // minutes keep CheckAutoLogout from acting on the default user.
    const int n = LevelCount();
    m_levelRecord = SUserLevelRecord{};
    m_levelRecord.level = static_cast<uint16_t>(n);
    m_levelRecord.logoutMinutes = 0;
    m_levelRecord.allowedBadLogins = SUserLevelRecord::kUnlimitedBadLogins;
    m_user = SUserRecord{};
    m_user.level = static_cast<int16_t>(n);
    m_user.language = static_cast<uint8_t>(language);
    Publish();
}

void CUserManager::Logout(int language)
{
    // Without a logged-in user nothing happens, so a repeated logout neither publishes again nor
    // brings up the logout mask.
    if (!IsLoggedIn())
        return;
    SetDefaultUser(language);
    const uint16_t mask = Settings().logoutMask;
    // The mask is read after the default user is in place; a number of kNoMask or above means that
    // the project names none.
    if (mask < kNoMask && m_hooks.showMask)
        m_hooks.showMask(mask);
}

void CUserManager::CheckAutoLogout(uint32_t inactivitySeconds)
{
    // The seconds are cut down to whole minutes: with a limit of 5, 299 seconds give 4 and 300
    // give 5, which logs out. A limit of 0 turns this off.
    if (m_levelRecord.logoutMinutes != 0 && inactivitySeconds / 60 >= m_levelRecord.logoutMinutes)
        Logout(ProjectLanguage());
}

void CUserManager::SetUserLanguage(int language)
{
    if (!IsLoggedIn() || language == m_user.language)
        return;
    // The session takes the language first, so it holds for this login even when the file cannot
    // be read or written.
    m_user.language = static_cast<uint8_t>(language);
    SPasswordFile file;
    if (!OpenFile(file))
        return;
    const int slot = FindUser(file, m_user.Name());
    if (slot < 0)
        return;
    // Only the language byte at offset 22 of the record is patched. It plays no part in the
    // password encoding, so the record need not be decoded and stored again.
    file.bytes[file.userTable + size_t(slot) * SUserRecord::kSize + 22] = static_cast<uint8_t>(language);
    Commit(file);
}

bool CUserManager::FillUserList(std::vector<SUserListRow>& rows)
{
    // The rows are emptied before the checks, so a false result leaves an empty list instead of an
    // old one.
    rows.clear();
    if (m_hooks.openPopupKind) {
        const int kind = m_hooks.openPopupKind();
        if (kind != 0 && kind != 102)
            return false;
    }
    // A user list word of 0 in the project header turns the list off.
    if ((m_hooks.listBusy && m_hooks.listBusy()) || Settings().userListWord == 0)
        return false;
    SPasswordFile file;
    if (!OpenFile(file))
        return false;
    // If the last slot lies inside the file, the earlier ones do too, so the loop needs no check
    // of its own.
    if (file.slots > 0 && !SlotInFile(file, file.slots - 1)) {
        ReportSystemMessage(sysmsg::BadSize, file.name);
        return false;
    }
    for (int slot = 0; slot < file.slots; ++slot) {
        // The record is read raw because the list needs the name and level, which are not encoded;
        // no plain password is produced. Free slots are listed as well, with an empty name, so the
        // row number equals the slot number.
        const SUserRecord user =
            SUserRecord::Read(file.bytes.data() + file.userTable + size_t(slot) * SUserRecord::kSize);
        std::string name = user.Name();
        // A level's own entry is shortened to '#' and its last two characters: "#LV00003" is
        // listed as "#03".
        if (!name.empty() && name[0] == '#')
            name = "#" + name.substr(name.size() >= 2 ? name.size() - 2 : 1);
        rows.push_back({name, static_cast<uint16_t>(user.level)});
    }
    return true;
}
