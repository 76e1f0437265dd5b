#pragma once

#include <string>

// Converts the printer definition files of older releases found in the program's
// printer folder; called once at the end of the start-up.
int ConvertLegacyPrinterFiles(const std::string& printerDir);
