#pragma once

#include <string>
#include <vector>

#include "designer/model/PwdDef.h"

class CProjInfo;

// The rules of the password system as its three pages apply them to the project's
// password settings, levels and users (CProjInfo). Entries are the users and the level
// password entries ("#LV%05d") together; both count against the user limit. Messages
// go through the model's message boxes; no message or result ever carries a password.
namespace PasswordRules {

inline constexpr int kMaxLevels = 200;
inline constexpr int kMaxUserLimit = 500;
// The limit a project gets when its first level appears while it has none.
inline constexpr int kFirstUserLimit = 5;
inline constexpr int kPasswordLength = 6;
// Rule flags as the password file and the compiled panel read them: bit 0 passwords of
// digits only, bit 1 user names of 12 characters. Names of digits only are at most 10
// long, so the page's "digits only" is bit 1 clear and free names are bit 1 set; reading
// it the other way round would let the designer take 12-character names that the panel,
// told "10", refuses at the login.
inline constexpr int kPasswordDigits = CPwdDef::kFlagDigitsOnly;
inline constexpr int kLongNames = CPwdDef::kFlagLongNames;
// The longest user names the name entry takes: digits, free names.
inline constexpr int kDigitNameLength = 10;
inline constexpr int kFreeNameLength = 12;

int EntryCount(const CProjInfo& info);
bool PasswordsAreDigits(const CProjInfo& info);
bool NamesAreDigits(const CProjInfo& info);
// Level password entries and other reserved entries begin with "#".
bool IsHiddenEntry(const std::string& name);

// The level count as the page applies it: appends default levels (and lifts a user limit
// of 0 to 5) or removes levels from the top down. A level that still has users stops
// the removal with message 481: it, its password entry and the levels below stay. count
// is what the page shows afterwards.
struct LevelCountResult {
    bool applied = true;
    int count = 0;
    bool limitRaised = false;
};
LevelCountResult ApplyLevelCount(CProjInfo& info, int count);

// The user limit as the page applies it: refused with message 485 (and the number of
// entries as the limit to show) while the project holds more entries than that. The
// stored limit itself is taken without a check.
struct UserLimitResult {
    bool applied = true;
    int limit = 0;
};
UserLimitResult ApplyUserLimit(CProjInfo& info, int limit);

// Switches a character rule on or off; switching on checks every password (level
// entries included), or every shown user name, in list order and stops at the first one
// that breaks it, with the number check's message: false, the flag unchanged.
bool SetPasswordDigits(CProjInfo& info, bool digits);
bool SetNameDigits(CProjInfo& info, bool digits);

// Before one more entry: free room, or question 195 with the limit; Yes raises the limit
// to one more than the entries, but never beyond 500 (then message 46500 and no room).
bool MakeRoomForEntry(CProjInfo& info);

// Whether a typed password can be stored: 1 to 6 characters; digits without a leading
// "0" under the digits rule, else letters, digits, "_" and "-".
bool PasswordPassesRule(const std::string& password, bool digits);
// A typed password without its leading "0" where the page drops it: level passwords
// always, user passwords under the digits rule; dropped tells whether one went.
std::string TypedPassword(const std::string& text, bool levelPassword, bool digits, bool* dropped);

// The level's password entry: added with an empty password (its index), or removed.
int AddLevelEntry(CProjInfo& info, int level);
void RemoveLevelEntry(CProjInfo& info, int level);

// The array indices of the users the user page lists, in array order.
std::vector<int> ShownUsers(const CProjInfo& info);
// A new user of the highest level, without a password until one is typed; its index.
int AddUser(CProjInfo& info, const std::string& name);
// A name the name entry gave that the digits rule refuses (shown by the number check).
bool NamePassesRule(const CProjInfo& info, const std::string& name);

}  // namespace PasswordRules
