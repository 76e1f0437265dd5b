#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "GoldenBytes.h"
#include "inspector/core/UserManager.h"
#include "platform/PasswordScrambler.h"

namespace test::pwm {

// The password file of the tests, field by field as the panel reads it:
//   head (58 bytes): "USRREF", format 100 at 20, users in use at 32, six key bytes at
//   34, level count at 42, level table at 44 (offset 58), slots at 48, user table at 50;
//   levels: 0 rights 3 no logout unlimited, 1 no rights logout 5 min 3 bad logins,
//   2 no rights no logout unlimited;
//   slots: ADMIN (level 0, "1234"), OPER (1, "ab_1"), #LV00002 (2, "22"),
//   LONGNAME1234 (2, "x"), MATE (0, "m0"), SMALL (2, "s2"), two free slots.
struct UserSpec {
    std::string name;
    std::string password;
    int16_t level = -1;
    uint8_t badLogins = 0;
};

inline constexpr std::array<uint8_t, 6> kKey{17, 99, 3, 201, 45, 230};
inline constexpr size_t kLevelTable = 58;
inline constexpr size_t kUserTable = kLevelTable + 3 * 10;

inline std::vector<UserSpec> StandardUsers()
{
    return {{"ADMIN", "1234", 0},       {"OPER", "ab_1", 1}, {"#LV00002", "22", 2}, {"LONGNAME1234", "x", 2},
            {"MATE", "m0", 0},          {"SMALL", "s2", 2},  {"", "", -1},          {"", "", -1}};
}

inline test::GoldenBytes PasswordFile(const std::vector<UserSpec>& users)
{
    test::GoldenBytes file(kUserTable + users.size() * 26);
    file.U16(20, 100).U16(42, 3).U32(44, kLevelTable).U16(48, static_cast<uint32_t>(users.size())).U32(50, kUserTable);
    for (size_t i = 0; i < kKey.size(); ++i)
        file.U8(34 + i, kKey[i]);
    // level, logout minutes, allowed bad logins, rights
    file.U16(kLevelTable, 0).U16(kLevelTable + 2, 0).U8(kLevelTable + 4, 255).U8(kLevelTable + 5, 3);
    file.U16(kLevelTable + 10, 1).U16(kLevelTable + 12, 5).U8(kLevelTable + 14, 3).U8(kLevelTable + 15, 0);
    file.U16(kLevelTable + 20, 2).U16(kLevelTable + 22, 0).U8(kLevelTable + 24, 255).U8(kLevelTable + 25, 0);
    int inUse = 0;
    for (size_t slot = 0; slot < users.size(); ++slot) {
        const UserSpec& user = users[slot];
        const size_t at = kUserTable + slot * 26;
        std::array<uint8_t, 12> name{};
        std::copy(user.name.begin(), user.name.end(), name.begin());
        std::array<uint8_t, 7> password{};
        std::copy(user.password.begin(), user.password.end(), password.begin());
        if (!user.name.empty()) {
            ++inUse;
            platform::EncodeUserPassword(kKey, std::span(password).first(user.password.size()), name,
                                         static_cast<uint16_t>(user.level), static_cast<int>(slot));
        }
        for (size_t i = 0; i < 12; ++i)
            file.U8(at + i, name[i]);
        for (size_t i = 0; i < 7; ++i)
            file.U8(at + 12 + i, password[i]);
        file.U8(at + 19, user.badLogins).U16(at + 20, static_cast<uint16_t>(user.level));
    }
    file.U16(32, static_cast<uint32_t>(inUse));
    file.Head("USRREF", 100);
    return file;
}


inline SUserSettings ThreeLevels()
{
    SUserSettings settings;
    settings.userListWord = 5;
    settings.logoutMask = 65000;
    settings.levelCount = 3;
    return settings;
}

}  // namespace test::pwm
