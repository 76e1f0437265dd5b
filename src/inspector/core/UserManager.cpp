#include "inspector/core/UserManager.h"

#include <cstring>

#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"

namespace {
uint16_t Word(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void PutWord(uint8_t* bytes, uint16_t value)
{
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

std::string BoundedText(const uint8_t* bytes, size_t size)
{
    size_t length = 0;
    while (length < size && bytes[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}
}  // namespace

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

SUserRecord SUserRecord::Read(const uint8_t* bytes)
{
    SUserRecord record;
    std::memcpy(record.name.data(), bytes, record.name.size());
    std::memcpy(record.password.data(), bytes + 12, record.password.size());
    record.badLogins = bytes[19];
    record.level = static_cast<int16_t>(Word(bytes + 20));
    record.language = bytes[22];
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

std::string SUserRecord::Password() const
{
    return BoundedText(password.data(), platform::kPasswordMaxLength);
}

struct CUserManager::SPasswordFile {
    std::vector<uint8_t> bytes;
};

CUserManager::CUserManager() = default;

void CUserManager::SetPasswordFile(const std::string& baseDirectory, const std::string& projectName)
{
    m_baseDirectory = baseDirectory;
    m_projectName = projectName;
    m_fileSet = true;
}

std::string CUserManager::PasswordFilePath() const
{
    const std::string& base = m_fileSet ? m_baseDirectory : g_baseDirectory;
    const std::string& name = m_fileSet ? m_projectName : g_projectName;
    return base + "DATA/" + name + ".PWM";
}

int CUserManager::ExecuteFunction(bool, uint16_t, const std::string&)
{
    return 0;
}

void CUserManager::StoreLoginField(const std::string&) {}

bool CUserManager::AcceptEnteredText(const std::string&)
{
    return false;
}

bool CUserManager::IsLoginFieldFilled(uint16_t) const
{
    return false;
}

void CUserManager::ClearLoginFields()
{
    m_fieldA.clear();
    m_fieldB.clear();
    m_fieldC.clear();
    m_filled = 0;
}

std::string CUserManager::GetAuditText() const
{
    return {};
}

bool CUserManager::ExecuteUserAction()
{
    return false;
}

void CUserManager::SetDefaultUser(int) {}

void CUserManager::Logout(int) {}

void CUserManager::CheckAutoLogout(uint32_t) {}

void CUserManager::SetUserLanguage(int) {}

bool CUserManager::FillUserList(std::vector<SUserListRow>&)
{
    return false;
}

bool CUserManager::IsLoggedIn() const
{
    return m_user.level < LevelCount();
}

std::string CUserManager::GetUserName() const
{
    return m_user.Name();
}

int CUserManager::LevelCount() const
{
    return 0;
}
