/*
 * Supplies the inspector's own texts by number: first from the loaded language library, then from
 * the built-in English, and last the number itself as text. The table, the record of the last load
 * and the listener are function-local statics shared by the functions here. LoadRuntimeTexts
 * remembers its folder, which lets UseSystemLanguageTexts load another language later without
 * being given a path.
 */
#include "inspector/core/RuntimeTexts.h"

#include <map>
#include <utility>

#include "platform/Files.h"
#include "platform/StringTable.h"

namespace {

// Created at the first call, so it can be used even while other globals are still being
// initialised.
platform::StringTable& Library()
{
    static platform::StringTable table;
    return table;
}

// Where the texts were loaded from, and in which language.
struct LoadedLibrary {
    // Tells that a load was attempted, not that it succeeded.
    bool loaded = false;
    std::string folder;
    int index = 0;
};

LoadedLibrary& Loaded()
{
    static LoadedLibrary loaded;
    return loaded;
}

std::function<void()>& Listener()
{
    static std::function<void()> listener;
    return listener;
}

constexpr int kLibraryCount = 5;

// A number outside 0 to 4 gives library 0. Languages 0 and 5 therefore share one library, and
// changing between them reloads nothing.
int LibraryIndex(int systemLanguage)
{
    // The user's own language (5) has no library of its own.
    return systemLanguage >= 0 && systemLanguage < kLibraryCount ? systemLanguage : 0;
}

// The fallback for numbers the library lacks. Texts with %s or %d are templates, which RuntimeText
// returns unfilled, so their placeholders must keep their order and type.
const std::map<unsigned, std::string>& BuiltInTexts()
{
    static const std::map<unsigned, std::string> texts = {
        {rtext::VersionMismatch, "Current Version does not correspond with last software modification!"},
        {rtext::NoSerialPorts,
         "There are no serial ports available on this system!\nPlease check your current serial port configuration "
         "and reconfigure all involved serial ports.\n\nDo you want to exit TKV?"},
        {rtext::CommunicationMenu, "Communication..."},
        {rtext::HelpTopics, "Help Topics"},
        {rtext::PortNotAvailable,
         "The serial port %s is not available or currently in use. Please check your current serial port "
         "configuration and reconfigure all involved serial ports."},
        {rtext::RestartNotice, "Restart the program so that changes can take effect."},
        {rtext::CommunicationCaption, "Communication"},
        {rtext::ProtocolLabel, "Protocol:"},
        {rtext::PortLabel, "Port:"},
        {rtext::NoPortButton, "&None"},
        {rtext::PortButton, "COM &%d"},
        {rtext::AboutMenu, "About TKV..."},
        {rtext::AboutVersion, "Vantrel Project Inspector Version %s\n%s"},
        {rtext::Online, "online"},
        {rtext::Offline, "offline"},
        {rtext::LegalWarning,
         "Warning: this program is protected by copyright law and international treaties. Unauthorised copying or "
         "distribution of this program, or of any part of it, may be prosecuted under civil and criminal law."},
        {rtext::OkButton, "OK"},
        {rtext::CancelButton, "Cancel"},
        {rtext::PortWithDevice, "%s (%s)"},
        {rtext::ConnectionNotStored, "The port of %s could not be stored in the settings."},
        {rtext::AboutCaption, "About TKV"},
        {rtext::AboutProgram, "Vantrel Project Inspector Version"},
        {rtext::FirmZembrix, "Zembrix AG"},
        {rtext::FirmHalvorn, "Halvorn GmbH"},
        {rtext::DateTimeLength, "The date or time does not have the length of its format."},
        {rtext::DateTimeNotANumber, "A field of the date or time is not a number."},
        {rtext::DateTimeOutOfRange, "A field of the date or time is out of its range."},
        {rtext::Usage,
         "Usage: tkv [PROJECT-FILE]\n\nRuns the compiled project of the panel tree whose runtime folder is the "
         "current folder: the first .VFX file in APPL of that folder's parent. PROJECT-FILE is the designer's "
         "project file of that tree; the designer starts TKV with it and finds the running TKV by it.\n\n"
         "  --help, -h   show this text and end"},
    };
    return texts;
}

}  // namespace

bool LoadRuntimeTexts(const std::string& folder, int systemLanguage)
{
    // The order is that of the system language numbers: index 1 is VanGer.str.
    static const char* const kLibraries[kLibraryCount] = {"VanEng.str", "VanGer.str", "VanFra.str", "VanSpa.str",
                                                          "VanIta.str"};
    const int index = LibraryIndex(systemLanguage);
    // Recorded before the file is read, so after a failed load the same language is not tried
    // again by UseSystemLanguageTexts, while a change to another language still knows the folder.
    Loaded() = {true, folder, index};
    // Emptied first, so that no text of the former language stays where the new library has none.
    Library().Clear();
    const std::string path = platform::ResolvePathOrKeep(platform::WithTrailingSlash(folder) + kLibraries[index]);
    return Library().Load(path) == platform::StringTable::LoadResult::Ok;
}

void UseSystemLanguageTexts(int systemLanguage)
{
    // A copy, because LoadRuntimeTexts takes the folder by reference and overwrites the record
    // while it runs.
    const LoadedLibrary loaded = Loaded();
    if (!loaded.loaded || LibraryIndex(systemLanguage) == loaded.index)
        return;
    // The result is not needed: if the library cannot be loaded the texts still change, to the
    // built-in English, and the listener has to be told either way.
    LoadRuntimeTexts(loaded.folder, systemLanguage);
    if (Listener())
        Listener()();
}

// There is one listener; a new one replaces the last, and an empty function ends the notification.
// It runs after the reload, so RuntimeText already gives the new language.
void SetRuntimeTextsListener(std::function<void()> listener)
{
    Listener() = std::move(listener);
}

std::string RuntimeText(unsigned number)
{
    if (Library().Has(number))
        return Library().Text(number);
    const auto found = BuiltInTexts().find(number);
    // An unknown number shows as its digits, for example 5 as "5", so a caller gets a visible text
    // instead of an empty one.
    return found != BuiltInTexts().end() ? found->second : std::to_string(number);
}

std::string RuntimeWindowTitle(bool online, const std::string& projectTitle)
{
    const std::string state = RuntimeText(online ? rtext::Online : rtext::Offline);
    std::string title = projectTitle;
    // Only the letters a to z are raised, whatever the locale; digits and bytes of accented
    // letters stay. "Press 4b" becomes "PRESS 4B", while the online or offline word keeps its
    // case.
    for (char& c : title)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return "TKV (" + state + ") - " + title;
}
