#pragma once

#include <string>

// The inspector's own visible texts by number, from the language library of the system
// language (VanEng.str for 0, VanGer.str for 1 ...), which lies in the program folder's
// parent beside the designer; a number the library lacks gives the built-in English.
namespace rtext {
inline constexpr unsigned VersionMismatch = 32780;
inline constexpr unsigned NoSerialPorts = 32777;
inline constexpr unsigned HelpTopics = 2;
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
