#pragma once

#include <string>
#include <vector>

// The user-interface language libraries the options sheet offers: each with its file
// name, as the setting stores it, and the text number of its language's name.
struct LanguageLibrary {
    const char* fileName;
    unsigned nameTextId;
};

namespace LanguageLibraries {

// English, German, French, Spanish, Italian: the order the list shows them in.
const std::vector<LanguageLibrary>& All();

// The libraries of All() that the program folder (ending with "/") holds, found whatever
// the case of their names, in the order of All().
std::vector<LanguageLibrary> Offered(const std::string& programDir);

// The list entry of the setting: English for an empty setting; -1 when the setting names
// a library the list does not hold. Compared exactly, as the start-up stores the names.
int EntryOfSetting(const std::vector<LanguageLibrary>& offered, const std::string& setting);

// The setting for a list entry; the setting as it was without a valid entry.
std::string SettingOfEntry(const std::vector<LanguageLibrary>& offered, int entry, const std::string& setting);

}  // namespace LanguageLibraries
