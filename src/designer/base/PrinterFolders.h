#pragma once

#include <string>
#include <vector>

namespace platform {

// Where printer definitions ("<name>.prv") live: a folder of the user's, which every
// write goes to, over the installed folder of the program, which is only read. A name
// is looked for in the user's folder first; names are bare file names, found whatever
// their case.
class PrinterFolders {
public:
    PrinterFolders(std::string userFolder, std::string installedFolder);
    // The user's folder below the user's data folder, over the program's "printer/".
    static PrinterFolders ForProgram(const std::string& programDir);

    const std::string& UserFolder() const { return m_userFolder; }
    const std::string& InstalledFolder() const { return m_installedFolder; }

    // The file of the definition (the name without folder and extension), user's folder
    // first; empty when neither folder holds it.
    std::string Find(const std::string& name) const;
    // Where the definition is written: the user's folder.
    std::string WritePath(const std::string& name) const;
    // The names (without extension) of the definitions of both folders, each once, in
    // case-insensitive order.
    std::vector<std::string> List() const;
    // False when the user's folder is missing and cannot be made.
    bool EnsureUserFolder() const;

private:
    std::string m_userFolder;
    std::string m_installedFolder;
};

// The bare definition name of a name from a project or a dialog: folder and extension
// dropped.
std::string PrinterDefinitionName(const std::string& name);

}  // namespace platform
