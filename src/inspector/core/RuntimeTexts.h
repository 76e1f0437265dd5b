#pragma once

#include <functional>
#include <string>

// The inspector's own visible texts by number, from the language library of the system
// language (VanEng.str for 0, VanGer.str for 1 ...), which lies in the program folder's
// parent beside the designer; a number the library lacks gives the built-in English.
namespace rtext {
inline constexpr unsigned VersionMismatch = 32780;
inline constexpr unsigned Online = 45200;
inline constexpr unsigned Offline = 45201;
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
