/*
 * Builds the paths of the project tree on one shared base folder and picks the project the runtime
 * works with. SetBaseDirectory has to run first, because finding the project and creating its
 * folders both start from g_baseDirectory. The chosen name is left in g_projectName.
 */
#include "inspector/core/ProjectFolders.h"

#include <filesystem>
#include <system_error>

#include "inspector/core/FileFinder.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "platform/Files.h"

std::string RuntimePath(const std::string& relative)
{
    return g_baseDirectory + relative;
}

void SetBaseDirectory(const std::string& workingFolder)
{
    std::string folder = workingFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // Trailing slashes are gone by now, or the last one would be taken for the parent's:
    // "/plant/RUNTIME/" gives "/plant/".
    const size_t slash = folder.rfind('/');
    g_baseDirectory = slash == std::string::npos ? folder : folder.substr(0, slash + 1);
}

bool FindProjectFile()
{
    CFileFinder finder;
    bool more = finder.FindFile(RuntimePath(kApplFolder) + "*" + kProjectFileExtension);
    while (more) {
        // A false result ends the loop only after this entry has been examined.
        more = finder.FindNextFile();
        if (finder.IsDirectory())
            continue;
        // Only the last extension goes, so a project file "line.v2.vfx" keeps its name.
        g_projectName = finder.GetFileTitle();
        return true;
    }
    return ShowFatalError(ReportSystemMessage(sysmsg::NoProjectFile, kProjectFileExtension));
}

bool MakeDirectoryPath(const std::string& base, const std::string& relative)
{
    // Each slash closes one level: "APPL/BMP/" gives APPL, then APPL/BMP. A last part without a
    // slash is not created.
    for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1)) {
        const std::string folder = base + relative.substr(0, slash);
        if (platform::FolderExists(folder))
            continue;
        std::error_code error;
        if (!std::filesystem::create_directory(platform::ResolvePathForWriting(folder), error))
            return false;
    }
    return true;
}

bool CreateProjectFolders()
{
    for (const char* folder : {kDataFolder, kApplFolder, kBmpFolder, kTextFolder, kFontFolder, kMaskFolder})
        if (!MakeDirectoryPath(g_baseDirectory, folder))
            return false;
    return true;
}
