/*
 * Turns old printer settings into printer definitions, one set at a time. The folder is searched
 * for .ini files; ConvertOne builds the definition from each, and RemoveLegacyFiles runs only
 * after it reports success. A set that fails keeps its files and does not stop the others.
 */
#include "designer/transfer/LegacyPrinterFiles.h"

#include "designer/app/LegacyPrinterSettings.h"
#include "designer/base/PrinterFolders.h"
#include "designer/model/ModelContext.h"
#include "designer/transfer/PrinterDefFile.h"
#include "designer/transfer/PrinterPageValues.h"
#include "platform/Files.h"

namespace {

bool ConvertOne(const std::string& folder, const std::string& name, const std::string& defaultFile)
{
    platform::PrinterPageValues values;
    if (RenumberIniEntries(values, folder + name + ".ini") != 1)
        return false;
    // The same resolved path serves for opening and for writing, so both work on one file.
    const std::string definition = platform::ResolvePathForWriting(folder + name + ".prv");
    CPrinterDefFile file(definition, defaultFile);
    std::string leading;
    std::string trailing;
    NormalizeIniFile(folder + name + ".pre", leading);
    NormalizeIniFile(folder + name + ".pst", trailing);
    // The values must be handed over before ProcessFile; only its result of 1 lets the caller
    // delete the old files.
    file.ExchangeValues(true, values, leading, trailing);
    return file.ProcessFile(definition, true) == 1;
}

void RemoveLegacyFiles(const std::string& folder, const std::string& name)
{
    for (const char* extension : {".ini", ".pre", ".pst"}) {
        // An empty path means the file was not found, so a set lacking .pre or .pst is no problem.
        const std::string found = platform::ResolvePath(folder + name + extension);
        if (!found.empty())
            platform::RemoveFile(found);
    }
}

}  // namespace

int ConvertLegacyPrinterFiles(const std::string& folder, const std::string& defaultFile)
{
    const std::string base = platform::WithTrailingSlash(folder);
    for (const platform::FolderEntry& entry : platform::ListMatching(base, "*.ini")) {
        // A folder whose name ends in .ini matches the pattern too and is passed over.
        if (entry.kind != platform::EntryKind::File)
            continue;
        const std::string name = platform::WithoutExtension(entry.name);
        if (ConvertOne(base, name, defaultFile))
            RemoveLegacyFiles(base, name);
    }
    return 0;
}

int ConvertLegacyPrinterFiles(const std::string& folder)
{
    const auto folders = platform::PrinterFolders::ForProgram(GetModelContext().GetProgramDir());
    std::string defaultFile = folders.Find("default");
    if (defaultFile.empty())
        defaultFile = folders.InstalledFolder() + "default.prv";
    return ConvertLegacyPrinterFiles(folder, defaultFile);
}
