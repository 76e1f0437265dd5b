#pragma once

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
}  // namespace rtext

// Loads the library of the language from the folder; false leaves the built-in texts.
bool LoadRuntimeTexts(const std::string& folder, int systemLanguage);
std::string RuntimeText(unsigned number);
// The window title: "TKV (online) - TITLE".
std::string RuntimeWindowTitle(bool online, const std::string& projectTitle);
