#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Format.h"

namespace platform {
class StringTable;
}

// Every visible text of the workshop is a numbered text of its own tables: the English
// one installed with the program (KrtEng.str) and the user-interface language library
// chosen in the options (KrtGer.str, KrtFra.str, KrtSpa.str, KrtIta.str). A number the
// library lacks is taken from the English table. A test reads src/workshop and fails when
// a number used with KrtText(, KrtFormat(, KrtMessage( or KrtId( is missing in one of the
// five tables; computed numbers are declared as in designer/base/TextResources.h
// ("// text numbers: 138-140").
//
// The designer's code that the workshop carries keeps its own numbers; they are looked
// up in the designer's library of the same language (VanEng.str for KrtEng.str ...).

// Marks a text number kept in a table or handed to a helper.
constexpr unsigned KrtId(unsigned id)
{
    return id;
}

// The tables in use; nullptr for none. Both must outlive their use.
void SetWorkshopTables(const platform::StringTable* english, const platform::StringTable* library);

// The text of that number; empty when no table holds it.
std::string KrtText(unsigned id);
std::string KrtFormat(unsigned id, std::initializer_list<platform::FormatArg> args);
// Shows the text in a message box of the style (platform::MessageStyle) and returns the
// button pressed; an unknown number shows the number and the arguments.
int KrtMessage(unsigned id, std::initializer_list<platform::FormatArg> args, unsigned style);
int KrtMessage(unsigned id, const std::vector<platform::FormatArg>& args, unsigned style);

// The English table's file name, and the designer's library that serves the shared code
// for the workshop's library of that name ("KrtGer.str" gives "VanGer.str"; empty or an
// unknown name gives "VanEng.str").
inline constexpr char kWorkshopEnglishTable[] = "KrtEng.str";
std::string DesignerLibraryFor(const std::string& workshopLibrary);
// The workshop's libraries the options offer, English first (empty name).
std::vector<std::string> WorkshopLibraryNames();
