/*
 * Finds which user-interface language files are installed and converts between the stored setting,
 * which is a file name, and a position in the offered list. All() is the fixed table, and
 * Offered() filters it by what the program folder holds. Entry numbers count within that filtered
 * list, so EntryOfSetting() and SettingOfEntry() must be given the same list that was shown.
 */
#include "designer/settings/LanguageLibraries.h"

#include "designer/base/FileFunctions.h"

namespace LanguageLibraries {

const std::vector<LanguageLibrary>& All()
{
    // text numbers: 167, 383, 384, 385, 386
    static const std::vector<LanguageLibrary> kAll = {{"VanEng.str", 167},
                                                      {"VanGer.str", 383},
                                                      {"VanFra.str", 384},
                                                      {"VanSpa.str", 385},
                                                      {"VanIta.str", 386}};
    return kAll;
}

std::vector<LanguageLibrary> Offered(const std::string& programDir)
{
    std::vector<LanguageLibrary> offered;
    // The path is plain concatenation, so programDir has to end with a slash.
    for (const LanguageLibrary& library : All())
        if (FindFileByPattern(programDir + library.fileName, nullptr, false, true))
            offered.push_back(library);
    return offered;
}

int EntryOfSetting(const std::vector<LanguageLibrary>& offered, const std::string& setting)
{
    // An empty setting stands for the first library, VanEng.str; the result is still -1 when that
    // one is not offered.
    const std::string name = setting.empty() ? All().front().fileName : setting;
    for (size_t i = 0; i < offered.size(); ++i)
        if (name == offered[i].fileName)
            return static_cast<int>(i);
    return -1;
}

std::string SettingOfEntry(const std::vector<LanguageLibrary>& offered, int entry, const std::string& setting)
{
    // By the entry, not by its text: two languages whose names read alike stay apart.
    if (entry < 0 || entry >= static_cast<int>(offered.size()))
        return setting;
    return offered[static_cast<size_t>(entry)].fileName;
}

}  // namespace LanguageLibraries
