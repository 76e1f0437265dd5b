#include "designer/transfer/LegacyPrinterFiles.h"

int ConvertLegacyPrinterFiles(const std::string& /*printerDir*/)
{
    // The settings are read by RenumberIniEntries and NormalizeIniFile, but they convert
    // into printer definition files, which come with the printer definition sheet; until
    // then the legacy files stay as they are, untouched.
    return 0;
}
