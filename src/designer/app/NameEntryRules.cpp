/*
 * Holds the naming rules of the entry dialog as functions without state. CheckEnteredName picks
 * the list to compare with by kind, and its comparisons fold both names to Windows-1252 lower case
 * byte by byte. The other functions give the title, the input class and the length cut.
 */
#include "designer/app/NameEntryRules.h"

#include <algorithm>

#include "designer/app/InputClasses.h"
#include "designer/base/TextResources.h"

unsigned NameEntryTitleId(int captionMode)
{
    switch (captionMode) {
    case 802: return TextId(32858);
    case 803: return TextId(196);
    case 804: return TextId(478);
    case 805: return TextId(700);
    case 806: return TextId(701);
    case 807: return TextId(956);
    default: return 0;
    }
}

int NameEntryInputClass(int kind)
{
    switch (kind) {
    case NameEntryKind::User: return InputClass::NameWithMinus;
    case NameEntryKind::NumericUser: return InputClass::Digits;
    default: return InputClass::AsciiName;
    }
}

std::string CutNameToMaximum(const std::string& name, int maximum)
{
    // A negative maximum means no limit; 0 gives an empty name.
    if (maximum < 0)
        return name;
    return name.substr(0, std::min(name.size(), static_cast<size_t>(maximum)));
}

std::string WithoutLeadingZero(const std::string& name)
{
    // Only one zero goes: "007" becomes "07".
    if (!name.empty() && name.front() == '0')
        return name.substr(1);
    return name;
}

namespace {

unsigned char LowerCase1252(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 0x20);
    // Capitals here lie 0x20 below their small letters, so 0xC4 becomes 0xE4. 0xD7 is the
    // multiplication sign and would turn into the division sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    // These capitals do not keep the 0x20 distance, so each needs its own pair.
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

// The first name of the list that equals the name without regard to case, or nullptr.
const std::string* FindSameName(const std::string& name, const std::vector<std::string>& names)
{
    // The result points into the caller's list and is valid only as long as that list is
    // unchanged.
    for (const std::string& other : names)
        if (SameNameIgnoringCase1252(name, other))
            return &other;
    return nullptr;
}

}  // namespace

std::string LowerCaseName1252(const std::string& name)
{
    std::string lower = name;
    // The bytes go through unsigned char because a signed char would make those from 0x80 up
    // negative and miss the ranges.
    for (char& c : lower)
        c = static_cast<char>(LowerCase1252(static_cast<unsigned char>(c)));
    return lower;
}

bool SameNameIgnoringCase1252(const std::string& a, const std::string& b)
{
    return LowerCaseName1252(a) == LowerCaseName1252(b);
}

NameEntryVerdict CheckEnteredName(int kind, const std::string& name, const std::vector<std::string>& blockNames,
                                  const std::vector<std::string>& userNames)
{
    NameEntryVerdict verdict;
    verdict.name = name;
    if (kind == NameEntryKind::DataBlock) {
        if (FindSameName(name, blockNames)) {
            verdict.accepted = false;
            verdict.messageId = TextId(33023);
        }
    } else if (kind == NameEntryKind::User || kind == NameEntryKind::NumericUser) {
        // The zero goes before the search, so "012" is refused when "12" exists. The names in the
        // list are compared as they stand.
        verdict.name = WithoutLeadingZero(name);
        if (const std::string* existing = FindSameName(verdict.name, userNames)) {
            verdict.accepted = false;
            verdict.messageId = TextId(1624);
            // The list's own spelling, which may differ in case from what was entered.
            verdict.existingName = *existing;
        }
    }
    return verdict;
}
