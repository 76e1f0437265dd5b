#include "FuzzEntries.h"

#include "FuzzFolder.h"
#include "designer/app/LegacyPrinterSettings.h"

// The printer settings of older releases: the same bytes as a settings file and as a
// control-text file.

std::string fuzz::FuzzLegacyPrinter(std::span<const uint8_t> bytes)
{
    const std::string path = FuzzFolder::Instance().Put("fuzz.ini", bytes);
    platform::PrinterIniValues values;
    if (RenumberIniEntries(values, path) != 1)
        return "a readable settings file was refused";
    for (int entry : {0, 6, 7})
        if (values.values[entry] != 0 && values.values[entry] != 1)
            return "a switch of the settings file holds " + std::to_string(values.values[entry]);
    std::string controlText = "kept";
    if (NormalizeIniFile(path, controlText) != 1)
        return "a readable control-text file was refused";
    return {};
}
