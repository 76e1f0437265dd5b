/*
 * Resolves a text number in three steps: the installed source, the English library, then the
 * number itself in digits, so a caller never gets an empty text.
 */
#include "inspector/screen/ScreenTexts.h"

#include <filesystem>

#include "platform/Files.h"
#include "platform/StringTable.h"

namespace {

// The inspector runs from the runtime folder below the program folder of the libraries.
const platform::StringTable& EnglishLibrary()
{
    // Loaded once, at first use; the first candidate that loads wins, and a failure of both is not
    // tried again.
    static const platform::StringTable table = [] {
        platform::StringTable loaded;
        const std::filesystem::path folder = platform::ProgramFolder();
        for (const auto& candidate : {folder / "VanEng.str", folder.parent_path() / "VanEng.str"})
            if (loaded.Load(candidate) == platform::StringTable::LoadResult::Ok)
                break;
        return loaded;
    }();
    return table;
}

ScreenTextSource& InstalledSource()
{
    static ScreenTextSource source;
    return source;
}

}  // namespace

void InstallScreenTextSource(ScreenTextSource source)
{
    InstalledSource() = std::move(source);
}

std::string ScreenText(unsigned number)
{
    std::string text = InstalledSource() ? InstalledSource()(number) : EnglishLibrary().Text(number);
    // Without a source the first lookup has already asked the English library.
    if (text.empty() && InstalledSource())
        text = EnglishLibrary().Text(number);
    return text.empty() ? std::to_string(number) : text;
}
