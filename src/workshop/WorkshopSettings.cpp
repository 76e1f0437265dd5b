/*
 * Keeps the last project, the language library, the port and the baud rate in the current user's
 * registry between sessions. Load fills the fields and creates values that are missing; Save
 * writes the fields back and reports each failure by name. Both open the key that SettingsKey
 * builds, so a change to that path moves reading and writing together.
 */
#include "workshop/WorkshopSettings.h"

#include "platform/MessageSink.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"
#include "workshop/KrtTexts.h"

namespace {

std::string SettingsKey()
{
    return std::string("Software\\") + WorkshopSettings::kCompany + "\\" + WorkshopSettings::kApplication +
           "\\Settings";
}

void ReadOrCreate(CRegistryKey& key, const char* name, std::string& value)
{
    if (key.ReadString(name, value, std::string()) == 0)
        key.WriteString(name, value);
}

void ReadOrCreate(CRegistryKey& key, const char* name, uint32_t& value, uint32_t defaultValue)
{
    if (key.ReadDword(name, value, defaultValue) == 0)
        key.WriteDword(name, value);
}

void ReportUnwritten(int written, const char* name)
{
    if (written == 0)
        KrtMessage(33091, {name}, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
}

}  // namespace

void WorkshopSettings::Load()
{
    CRegistryKey key(platform::RegistryRoot::CurrentUser());
    // Without the key the fields keep what they held, which in a fresh object are the defaults.
    if (!key.Open(SettingsKey()))
        return;
    ReadOrCreate(key, "Last_Project", lastProject);
    ReadOrCreate(key, "Language_DLL", languageDll);
    ReadOrCreate(key, "Destination_BaudRate", baudRate, kDefaultBaudRate);
    ReadOrCreate(key, "Destination_Com", port, 0);
    key.Close();
    // Only the field is reduced; the stored text stays as it is until the next Save. A stored
    // "..\de.dll" loads as an empty name.
    languageDll = BareLibraryName(languageDll);
}

void WorkshopSettings::Save() const
{
    CRegistryKey key(platform::RegistryRoot::CurrentUser());
    // A key that does not open counts as a failed write for each of the four values, so four
    // messages appear.
    const bool open = key.Open(SettingsKey()) != 0;
    ReportUnwritten(open ? key.WriteString("Last_Project", lastProject) : 0, "Last_Project");
    ReportUnwritten(open ? key.WriteString("Language_DLL", languageDll) : 0, "Language_DLL");
    ReportUnwritten(open ? key.WriteDword("Destination_Com", port) : 0, "Destination_Com");
    ReportUnwritten(open ? key.WriteDword("Destination_BaudRate", baudRate) : 0, "Destination_BaudRate");
    if (open)
        key.Close();
}

std::string WorkshopSettings::BareLibraryName(const std::string& name)
{
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return {};
    return name;
}
