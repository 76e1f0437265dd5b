/*
 * Applies edits of the password pages directly to the CProjInfo passed in and keeps no state of
 * its own. Users and level password entries share the one array m_users, so adding or removing
 * either kind changes both the entry count and the indices. The checks run before the change they
 * guard, and the results tell the page what to show afterwards. MakeRoomForEntry belongs before
 * AddUser or AddLevelEntry, as neither of these looks at the limit.
 */
#include "designer/settings/PasswordRules.h"

#include <algorithm>
#include <memory>

#include "designer/app/InputClasses.h"
#include "designer/base/TextResources.h"
#include "designer/model/ProjInfo.h"
#include "designer/model/ValueTexts.h"
#include "platform/MessageSink.h"

namespace PasswordRules {

namespace {

constexpr unsigned kErrorBox = platform::MessageStyle::Ok | platform::MessageStyle::IconError;

bool HasUsers(const CProjInfo& info, int level)
{
    return !info.UsersOfLevel(level).empty();
}

}  // namespace

int EntryCount(const CProjInfo& info)
{
    return static_cast<int>(info.m_users.size());
}

bool PasswordsAreDigits(const CProjInfo& info)
{
    return (info.m_passwordSettings.m_flags & kPasswordDigits) != 0;
}

// The flag bit means long names, so this test is reversed compared with PasswordsAreDigits: a
// clear bit means digits.
bool NamesAreDigits(const CProjInfo& info)
{
    return (info.m_passwordSettings.m_flags & kLongNames) == 0;
}

bool IsHiddenEntry(const std::string& name)
{
    // front() must not be called on an empty string, so emptiness is tested first; an unnamed user
    // counts as shown.
    return !name.empty() && name.front() == '#';
}

LevelCountResult ApplyLevelCount(CProjInfo& info, int count)
{
    // A count outside the range is pulled in rather than refused, and the page gets the corrected
    // number: 250 becomes 200, -1 becomes 0.
    count = std::clamp(count, 0, kMaxLevels);
    LevelCountResult result;
    int levels = static_cast<int>(info.m_levels.size());
    result.count = count;
    if (count == levels)
        return result;
    if (count > levels) {
        for (int index = levels; index < count; ++index) {
            auto level = std::make_unique<COneLevel>();
            // A level's number equals its position in m_levels; growing from 3 to 5 levels adds
            // numbers 3 and 4.
            level->m_level = index;
            info.m_levels.push_back(std::move(level));
        }
        if (info.m_passwordSettings.m_userLimit == 0) {
            info.m_passwordSettings.m_userLimit = kFirstUserLimit;
            result.limitRaised = true;
        }
        return result;
    }
    while (levels > count) {
        const int top = levels - 1;
        // Levels already removed in this call stay removed. Going from 5 levels to 2 with a user
        // on level 3 drops level 4, then stops: applied is false and count is 4.
        if (HasUsers(info, top)) {
            info.ListUsersOfLevel(top, 0);
            result.applied = false;
            result.count = top + 1;
            return result;
        }
        // The password entry has to go with its level. Left behind, it would still use up the user
        // limit, and AddLevelEntry would find it again, old password included, once a level with
        // that number returned.
        RemoveLevelEntry(info, top);
        info.m_levels.pop_back();
        --levels;
    }
    return result;
}

UserLimitResult ApplyUserLimit(CProjInfo& info, int limit)
{
    UserLimitResult result;
    // An unchanged limit is no edit: a project stored with more entries than its limit
    // can still be shown and left.
    if (limit == info.m_passwordSettings.m_userLimit) {
        result.limit = limit;
        return result;
    }
    // The stored limit does not change on refusal. With 8 entries, a stored limit of 5 and a
    // request for 6, the page gets 8 to show while 5 stays stored. With 20 entries, a request for
    // 700 passes this test and is then cut to 500.
    const int entries = EntryCount(info);
    if (entries > limit) {
        MessageBoxById(485, {entries}, kErrorBox);
        result.applied = false;
        result.limit = entries;
        return result;
    }
    result.limit = std::clamp(limit, 0, kMaxUserLimit);
    info.m_passwordSettings.m_userLimit = result.limit;
    return result;
}

bool SetPasswordDigits(CProjInfo& info, bool digits)
{
    // All passwords are checked before the flag is touched, so a refusal leaves the old rule in
    // force. Switching off needs no check.
    if (digits)
        for (const auto& user : info.m_users)
            if (!CheckNumberInput(user->m_password, kInputDecimalDigits, false))
                return false;
    if (digits)
        info.m_passwordSettings.m_flags |= kPasswordDigits;
    else
        info.m_passwordSettings.m_flags &= ~kPasswordDigits;
    return true;
}

bool SetNameDigits(CProjInfo& info, bool digits)
{
    // Entries beginning with "#" are skipped, because their names could not pass a digits check
    // and would block the rule for good.
    if (digits)
        for (const auto& user : info.m_users)
            if (!IsHiddenEntry(user->m_name) && !CheckNumberInput(user->m_name, kInputDecimalDigits, true))
                return false;
    if (digits)
        info.m_passwordSettings.m_flags &= ~kLongNames;
    else
        info.m_passwordSettings.m_flags |= kLongNames;
    return true;
}

bool MakeRoomForEntry(CProjInfo& info)
{
    // A reference into the project, so the assignment at the end stores the new limit. With 5
    // entries and a limit of 5, Yes makes it 6; with 12 entries and a limit of 5, it becomes 13.
    int& limit = info.m_passwordSettings.m_userLimit;
    const int needed = EntryCount(info) + 1;
    if (needed <= limit)
        return true;
    if (needed > kMaxUserLimit) {
        MessageBoxById(46500, {kMaxUserLimit}, kErrorBox);
        return false;
    }
    if (MessageBoxById(195, {limit}, platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion) !=
        platform::MessageResult::Yes)
        return false;
    // One more than the entries hold: the limit plus one where it was used up exactly, and
    // never a limit below the entries of a project stored so.
    limit = needed;
    return true;
}

bool PasswordPassesRule(const std::string& password, bool digits)
{
    if (password.empty() || password.size() > static_cast<size_t>(kPasswordLength))
        return false;
    const int inputClass = digits ? InputClass::Digits : InputClass::NameWithMinus;
    // The cast keeps bytes above 127 from reaching the class check as negative numbers on
    // platforms where char is signed.
    for (char c : password)
        if (!InputClassAccepts(inputClass, static_cast<unsigned char>(c)))
            return false;
    return !(digits && password.front() == '0');
}

std::string TypedPassword(const std::string& text, bool levelPassword, bool digits, bool* dropped)
{
    // Just one zero goes: "007" becomes "07", and a lone "0" becomes empty. PasswordPassesRule
    // still has to judge what is left.
    const bool drop = (levelPassword || digits) && !text.empty() && text.front() == '0';
    if (dropped)
        *dropped = drop;
    return drop ? text.substr(1) : text;
}

int AddLevelEntry(CProjInfo& info, int level)
{
    // Adding twice is harmless: an existing entry is returned with its password untouched.
    const int existing = info.FindLevelEntry(level);
    if (existing >= 0)
        return existing;
    info.m_users.push_back(std::make_unique<COneUser>(CProjInfo::LevelEntryName(level), std::string(), level));
    return EntryCount(info) - 1;
}

void RemoveLevelEntry(CProjInfo& info, int level)
{
    const int index = info.FindLevelEntry(level);
    // Erasing shifts the later entries down by one, so indices taken earlier from ShownUsers or
    // AddUser must be fetched again.
    if (index >= 0)
        info.m_users.erase(info.m_users.begin() + index);
}

std::vector<int> ShownUsers(const CProjInfo& info)
{
    std::vector<int> shown;
    for (size_t i = 0; i < info.m_users.size(); ++i)
        if (!IsHiddenEntry(info.m_users[i]->m_name))
            shown.push_back(static_cast<int>(i));
    return shown;
}

int AddUser(CProjInfo& info, const std::string& name)
{
    // With 3 levels the new user gets level 2; without levels the lower bound gives 0 instead of
    // -1.
    const int level = std::max(0, static_cast<int>(info.m_levels.size()) - 1);
    info.m_users.push_back(std::make_unique<COneUser>(name, std::string(), level));
    return EntryCount(info) - 1;
}

bool NamePassesRule(const CProjInfo& info, const std::string& name)
{
    return !NamesAreDigits(info) || CheckNumberInput(name, kInputDecimalDigits, true) != 0;
}

}  // namespace PasswordRules
