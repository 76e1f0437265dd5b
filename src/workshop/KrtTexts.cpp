/*
 * Finds the workshop's texts by number, formats them and shows them as messages. A lookup tries
 * the library table first and then the English one, both set through SetWorkshopTables. The tables
 * are not owned here, so they must outlive every lookup made while they are set.
 */
#include "workshop/KrtTexts.h"

#include "platform/MessageSink.h"
#include "platform/QtTranslations.h"
#include "platform/StringTable.h"

namespace {

const platform::StringTable* g_english = nullptr;
const platform::StringTable* g_library = nullptr;

// Number 131 with the argument "a.lng" becomes "#131 a.lng", so a message without a text still
// tells what it was about.
std::string MissingText(unsigned id, const std::vector<platform::FormatArg>& args)
{
    std::string text = "#" + std::to_string(id);
    for (const platform::FormatArg& arg : args)
        text += " " + platform::FormatText("%s", {arg});
    return text;
}

}  // namespace

void SetWorkshopTables(const platform::StringTable* english, const platform::StringTable* library)
{
    g_english = english;
    g_library = library;
}

std::string KrtText(unsigned id)
{
    // text numbers: passed in
    if (g_library && g_library->Has(id))
        return g_library->Text(id);
    // Reached also when the library lacks this number, so a partly translated library falls back
    // to English text by text.
    if (g_english)
        return g_english->Text(id);
    return {};
}

std::string KrtFormat(unsigned id, std::initializer_list<platform::FormatArg> args)
{
    // text numbers: passed in
    return platform::FormatText(KrtText(id), args);
}

// The explicit vector selects the other overload; passing args on unchanged would call this one
// again without end.
int KrtMessage(unsigned id, std::initializer_list<platform::FormatArg> args, unsigned style)
{
    // text numbers: passed in
    return KrtMessage(id, std::vector<platform::FormatArg>(args), style);
}

int KrtMessage(unsigned id, const std::vector<platform::FormatArg>& args, unsigned style)
{
    // text numbers: passed in
    const std::string format = KrtText(id);
    const std::string text = format.empty() ? MissingText(id, args) : platform::FormatText(format, args);
    return platform::ShowMessage(text, style);
}

std::string DesignerLibraryFor(const std::string& workshopLibrary)
{
    const std::string language = platform::QtTranslations::LanguageOfLibrary(workshopLibrary);
    if (language == "de")
        return "VanGer.str";
    if (language == "fr")
        return "VanFra.str";
    if (language == "es")
        return "VanSpa.str";
    if (language == "it")
        return "VanIta.str";
    // Any language code not handled above gets the English library.
    return "VanEng.str";
}

std::vector<std::string> WorkshopLibraryNames()
{
    return {"", "KrtGer.str", "KrtFra.str", "KrtSpa.str", "KrtIta.str"};
}
