#pragma once

#include <string>

// Converts every set of printer settings of older releases in the folder (N.ini with its
// control texts N.pre and N.pst) into the printer definition N.prv of the same folder; a
// missing N.prv starts as a copy of the default definition. The old files are deleted
// only once N.prv has been written; without a default definition (message 107) they are
// kept. Always 0.
int ConvertLegacyPrinterFiles(const std::string& folder, const std::string& defaultFile);
// As above with the default definition of the program's printer folders.
int ConvertLegacyPrinterFiles(const std::string& folder);
