/*
 * Finds, lists and names the files of printer definitions in two folders, the user's taking
 * precedence over the installed one. Names from outside pass through PrinterDefinitionName before
 * a path is built from them, so a folder or extension in the name has no effect on where it is
 * looked for. Write paths lie in the user's folder alone.
 */
#include "designer/base/PrinterFolders.h"

#include <QStandardPaths>
#include <algorithm>
#include <utility>

#include "platform/Files.h"
#include "designer/base/VantrelSettings.h"

namespace platform {

namespace {

constexpr char kExtension[] = ".prv";

// Runs once per folder on the same list, so the comparison also covers the names of the folder
// read before: with "Laser" listed, an installed "laser" is left out.
void AddNames(std::vector<std::string>& names, const std::string& folder)
{
    for (const FolderEntry& entry : ListMatching(folder, "*.prv")) {
        if (entry.kind != EntryKind::File)
            continue;
        const std::string name = WithoutExtension(entry.name);
        bool listed = false;
        for (const std::string& known : names)
            listed = listed || NamesEqualIgnoringCase(known, name);
        if (!listed)
            names.push_back(name);
    }
}

}  // namespace

// The closing slash lets the other methods append a file name directly.
PrinterFolders::PrinterFolders(std::string userFolder, std::string installedFolder)
    : m_userFolder(WithTrailingSlash(std::move(userFolder))), m_installedFolder(WithTrailingSlash(std::move(installedFolder)))
{
}

PrinterFolders PrinterFolders::ForProgram(const std::string& programDir)
{
    // The generic data folder is shared by all programs of the user, hence the company folder
    // below it.
    const std::string data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    return PrinterFolders(WithTrailingSlash(data) + SettingNames::Company + "/printer/",
                          WithTrailingSlash(programDir) + "printer/");
}

std::string PrinterFolders::Find(const std::string& name) const
{
    const std::string bare = PrinterDefinitionName(name);
    // An empty name would otherwise look for a file called just ".prv".
    if (bare.empty())
        return {};
    for (const std::string* folder : {&m_userFolder, &m_installedFolder}) {
        const std::string found = ResolvePath(*folder + bare + kExtension);
        // Something other than a regular file under that name does not end the search; the next
        // folder is still tried.
        if (!found.empty() && IsRegularFileAt(found))
            return found;
    }
    return {};
}

std::string PrinterFolders::WritePath(const std::string& name) const
{
    return ResolvePathForWriting(m_userFolder + PrinterDefinitionName(name) + kExtension);
}

std::vector<std::string> PrinterFolders::List() const
{
    std::vector<std::string> names;
    // The user's folder goes first, so its spelling of a name stays when both folders hold it.
    AddNames(names, m_userFolder);
    AddNames(names, m_installedFolder);
    std::sort(names.begin(), names.end(), NameLessIgnoringCase);
    return names;
}

bool PrinterFolders::EnsureUserFolder() const
{
    return EnsureFolder(m_userFolder);
}

std::string PrinterDefinitionName(const std::string& name)
{
    const std::string bare = BareFileName(name);
    const std::string extension = ".prv";
    // "laser.PRV" gives "laser", while "laser.v2" stays whole. A name that is only ".prv" is not
    // longer than the extension and also stays, so it never becomes empty here.
    if (bare.size() > extension.size() &&
        NamesEqualIgnoringCase(bare.substr(bare.size() - extension.size()), extension))
        return bare.substr(0, bare.size() - extension.size());
    return bare;
}

}  // namespace platform
