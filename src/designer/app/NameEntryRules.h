#pragma once

#include <string>
#include <vector>

// The rules of the name entry dialog. Names are the model's 8-bit text (Windows-1252).

// What is named, and so which characters it takes and which names it must differ from.
namespace NameEntryKind {
inline constexpr int DataBlock = 0;
inline constexpr int User = 1;
inline constexpr int NumericUser = 2;
inline constexpr int CurveArchiveBlock = 3;
inline constexpr int PrinterDefinition = 4;
}  // namespace NameEntryKind

// The title text of a caption mode: 802 32858, 803 196, 804 478, 805 700, 806 701,
// 807 956; 0 (no title) for any other.
unsigned NameEntryTitleId(int captionMode);

// The input class of a kind: 1 130, 2 32, any other 128 (ASCII letters, digits, "&",
// "-", "_"; so a printer definition name is a portable file name).
int NameEntryInputClass(int kind);

// A name cut to at most that many characters (one byte each).
std::string CutNameToMaximum(const std::string& name, int maximum);

// Without one leading "0" (a lone "0" becomes empty).
std::string WithoutLeadingZero(const std::string& name);

// The Windows-1252 lower case of the name: A-Z, the accented capitals 0xC0-0xDE (but
// 0xD7) and the capitals 0x8A, 0x8C, 0x8E, 0x9F fold; every other byte stays.
std::string LowerCaseName1252(const std::string& name);
bool SameNameIgnoringCase1252(const std::string& a, const std::string& b);

// The verdict on an entered name at OK.
struct NameEntryVerdict {
    // The name as it is taken (for users without a leading "0").
    std::string name;
    bool accepted = true;
    // The warning to show when refused: 33023 (a data block has the name) or 1624 with
    // the existing user's name.
    unsigned messageId = 0;
    std::string existingName;
};

// Kind 0 must differ from every data-block name, kinds 1 and 2 lose one leading "0"
// and must differ from every user name; other kinds take any name. Comparisons ignore
// case by the Windows-1252 letters.
NameEntryVerdict CheckEnteredName(int kind, const std::string& name, const std::vector<std::string>& blockNames,
                                  const std::vector<std::string>& userNames);
