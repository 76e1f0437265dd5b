#pragma once

#include <functional>
#include <string>

// The inspector's own visible texts by number, from the language library of the system
// language (VanEng.str for 0, VanGer.str for 1 ...), which lies in the program folder's
// parent beside the designer; a number the library lacks gives the built-in English.
namespace rtext {
inline constexpr unsigned VersionMismatch = 32780;
inline constexpr unsigned NoSerialPorts = 32777;
inline constexpr unsigned CommunicationMenu = 1;
inline constexpr unsigned HelpTopics = 2;
inline constexpr unsigned PortNotAvailable = 32773;
inline constexpr unsigned RestartNotice = 32775;
inline constexpr unsigned CommunicationCaption = 45292;
inline constexpr unsigned ProtocolLabel = 45293;
inline constexpr unsigned PortLabel = 45294;
inline constexpr unsigned NoPortButton = 45295;
inline constexpr unsigned PortButton = 45296;
inline constexpr unsigned AboutMenu = 32772;
inline constexpr unsigned AboutVersion = 45291;
inline constexpr unsigned Online = 45200;
inline constexpr unsigned Offline = 45201;
inline constexpr unsigned LegalWarning = 32781;
inline constexpr unsigned OkButton = 419;
inline constexpr unsigned CancelButton = 774;
inline constexpr unsigned PortWithDevice = 47160;
inline constexpr unsigned ConnectionNotStored = 47161;
inline constexpr unsigned AboutCaption = 47162;
inline constexpr unsigned AboutProgram = 47163;
inline constexpr unsigned FirmZembrix = 47165;
inline constexpr unsigned FirmHalvorn = 47166;
inline constexpr unsigned DateTimeLength = 46301;
inline constexpr unsigned DateTimeNotANumber = 46302;
inline constexpr unsigned DateTimeOutOfRange = 46303;
inline constexpr unsigned Usage = 47610;
}  // namespace rtext

// Loads the library of the language from the folder; false leaves the built-in texts.
bool LoadRuntimeTexts(const std::string& folder, int systemLanguage);
// The texts follow the system language the runtime restores and the operator selects:
// the library of that language from the folder of the last load, when it is another
// language than the loaded one; the listener is then told, so that the window's texts
// follow too. Before any load it changes nothing.
void UseSystemLanguageTexts(int systemLanguage);
void SetRuntimeTextsListener(std::function<void()> listener);
std::string RuntimeText(unsigned number);
// The window title: "TKV (online) - TITLE".
std::string RuntimeWindowTitle(bool online, const std::string& projectTitle);
