#include "designer/app/StaleSaveFiles.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/Files.h"

namespace {

constexpr size_t kRandomLength = 6;
constexpr std::string_view kCopyPrefix = ".copy-";
constexpr std::array<std::string_view, 7> kSavedExtensions = {"prj", "msk", "pwm", "lng", "prh", "pvf", "blt"};

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The language text files are "g" and two digits; the other saved files have fixed names.
bool IsSavedExtension(std::string_view extension)
{
    std::string lower(extension);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    if (lower.size() == 3 && lower[0] == 'g' && IsAsciiDigit(lower[1]) && IsAsciiDigit(lower[2]))
        return true;
    return std::find(kSavedExtensions.begin(), kSavedExtensions.end(), lower) != kSavedExtensions.end();
}

// The save helper's random letters mix both cases; a word such as "backup" or "OLD" that a
// user put after a name is never taken for them.
bool IsRandomLetters(std::string_view letters)
{
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    return std::all_of(letters.begin(), letters.end(), IsAsciiLetter) &&
           std::any_of(letters.begin(), letters.end(), isUpper) && std::any_of(letters.begin(), letters.end(), isLower);
}

bool IsCopyTemporary(std::string_view name)
{
    if (name.size() != kCopyPrefix.size() + kRandomLength || !name.starts_with(kCopyPrefix))
        return false;
    const std::string_view random = name.substr(kCopyPrefix.size());
    return std::all_of(random.begin(), random.end(), [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); });
}

}  // namespace

bool IsStaleSaveTemporary(const std::string& name)
{
    if (IsCopyTemporary(name))
        return true;
    // "<stem>.<extension>.<six letters of both cases>" with a stem of at least one character.
    if (name.size() < kRandomLength + 1 + 1 + 3 + 1)
        return false;
    const size_t randomStart = name.size() - kRandomLength;
    if (name[randomStart - 1] != '.' || !IsRandomLetters(std::string_view(name).substr(randomStart)))
        return false;
    const std::string_view target = std::string_view(name).substr(0, randomStart - 1);
    const size_t period = target.rfind('.');
    return period != std::string_view::npos && period > 0 && IsSavedExtension(target.substr(period + 1));
}

int RemoveStaleSaveTemporaries(const std::string& folder)
{
    int removed = 0;
    for (const platform::FolderEntry& entry : platform::ListFolder(folder)) {
        if (entry.kind != platform::EntryKind::File || entry.isLink || !IsStaleSaveTemporary(entry.name))
            continue;
        if (platform::RemoveFile(platform::WithTrailingSlash(folder) + entry.name))
            ++removed;
    }
    return removed;
}
