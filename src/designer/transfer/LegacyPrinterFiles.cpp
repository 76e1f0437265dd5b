#include "designer/transfer/LegacyPrinterFiles.h"

int ConvertLegacyPrinterFiles(const std::string& /*printerDir*/)
{
    // The readers of the older printer settings files come with the printer definitions;
    // until then there is nothing this release can convert.
    return 0;
}
