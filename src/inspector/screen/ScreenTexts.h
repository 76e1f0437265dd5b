#pragma once

#include <functional>
#include <string>

// The texts the presentation shows itself, by number of the language libraries.
namespace ScreenTextId {
inline constexpr unsigned GraphicReady = 45300;
inline constexpr unsigned SystemFontMissing = 45301;
inline constexpr unsigned PatternInit = 45302;
inline constexpr unsigned GraphInit = 45303;
inline constexpr unsigned NoMemory = 45304;
inline constexpr unsigned UnknownGraphicError = 45305;
inline constexpr unsigned FatalErrorCaption = 45306;
}  // namespace ScreenTextId

// Gives the UTF-8 text of a number of the language library in use, empty when it lacks it.
using ScreenTextSource = std::function<std::string(unsigned number)>;

// The host installs the library of the chosen language; an empty source restores the
// default, the English library beside the program or in the folder above it.
void InstallScreenTextSource(ScreenTextSource source);
// The text of the number; a number no library holds shows as the number.
std::string ScreenText(unsigned number);
