#include "designer/compiler/NewOutputTree.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/FileSync.h"
#include "platform/Files.h"
#include "platform/FolderExchange.h"

namespace fs = std::filesystem;

namespace {

std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

fs::file_status EntryStatus(const fs::path& path)
{
    std::error_code error;
    return fs::symlink_status(path, error);
}

bool IsInside(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// Removes a folder with everything below it, links as links; folders the run's user made
// read-only are opened first, so a discarded tree never stays behind half removed.
void RemoveTree(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status))
        return;
    if (fs::is_directory(status)) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            entries.push_back(it->path());
        for (const fs::path& entry : entries)
            RemoveTree(entry);
    }
    fs::remove(path, error);
}

// The folders of the old tree whose files the run removes first, in the spelling the
// run's removal finds them (exactly as named, else ignoring case), with whether what lies
// below them goes too.
struct EmptiedPlaces {
    std::vector<std::pair<fs::path, bool>> folders;

    EmptiedPlaces(const fs::path& place, const std::vector<CNewOutputTree::EmptiedFolder>& emptied)
    {
        for (const CNewOutputTree::EmptiedFolder& folder : emptied) {
            const std::string real = platform::ResolvePath((place / folder.relative).string());
            if (!real.empty())
                folders.emplace_back(WithoutTrailingSlash(real), folder.subfolders);
        }
    }
    // Null when the folder is not emptied; else whether its subfolders go too.
    const bool* Find(const fs::path& folder) const
    {
        for (const auto& [path, subfolders] : folders)
            if (path == folder)
                return &subfolders;
        return nullptr;
    }
};

// Copies the folders and regular files below `from` into the new folder `to`, each file
// with its permission bits and modification time, each folder with its permission bits
// once its files are in; false with the entry that could not be copied. What the run
// removes before it writes is not copied: the files of an emptied folder, and with its
// subfolders everything below it.
bool CopyTree(const fs::path& from, const fs::path& to, const EmptiedPlaces& emptied, std::string* failedPath)
{
    std::error_code error;
    if (!fs::create_directory(to, error) && !fs::is_directory(to)) {
        *failedPath = from.string();
        return false;
    }
    const bool* emptiedWithSubfolders = emptied.Find(from);
    std::vector<fs::path> entries;
    if (!emptiedWithSubfolders || !*emptiedWithSubfolders)
        for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error))
            entries.push_back(it->path());
    if (error) {
        *failedPath = from.string();
        return false;
    }
    for (const fs::path& entry : entries) {
        const fs::file_status status = EntryStatus(entry);
        const fs::path target = to / entry.filename();
        if (fs::is_directory(status)) {
            if (!CopyTree(entry, target, emptied, failedPath))
                return false;
        } else if (fs::is_regular_file(status) && !emptiedWithSubfolders) {
            if (!platform::CopyOneFile(entry.string(), target.string(), true)) {
                *failedPath = entry.string();
                return false;
            }
        }
    }
    fs::permissions(to, EntryStatus(from).permissions(), error);
    return true;
}

}  // namespace

CNewOutputTree::CNewOutputTree(std::string projectFolder, std::string outputFolder)
    : m_projectFolder(std::move(projectFolder)), m_outputFolder(std::move(outputFolder))
{
}

CNewOutputTree::~CNewOutputTree()
{
    Discard();
}

CNewOutputTree::Prepared CNewOutputTree::Prepare(std::string* failedPath, const std::vector<EmptiedFolder>& emptied)
{
    const fs::path output = WithoutTrailingSlash(m_outputFolder);
    fs::file_status status = EntryStatus(output);
    if (fs::is_symlink(status)) {
        // A link is followed only to a folder of the project: the tree is never written
        // elsewhere through it.
        std::error_code error;
        const fs::path target = fs::canonical(output, error);
        const fs::path project = fs::canonical(WithoutTrailingSlash(m_projectFolder), error);
        if (error || !fs::is_directory(target) || !IsInside(target, project)) {
            *failedPath = m_outputFolder;
            return Prepared::Refused;
        }
        m_outputFolder = platform::WithTrailingSlash(target.string());
        status = EntryStatus(target);
    }
    const fs::path place = WithoutTrailingSlash(m_outputFolder);
    const std::string name = place.filename().string();
    m_newFolder = (place.parent_path() / ("." + name + ".new")).string();
    m_oldFolder = (place.parent_path() / ("." + name + ".old")).string();
    RemoveLeftovers();
    status = EntryStatus(place);
    if (fs::exists(status) && !fs::is_directory(status)) {
        *failedPath = m_outputFolder;
        return Prepared::Refused;
    }
    m_begun = true;
    if (fs::is_directory(status)) {
        if (!CopyTree(place, m_newFolder, EmptiedPlaces(place, emptied), failedPath))
            return Prepared::NotCopied;
    } else {
        std::error_code error;
        if (!fs::create_directory(m_newFolder, error)) {
            *failedPath = m_outputFolder;
            return Prepared::Refused;
        }
    }
    m_newFolder = platform::WithTrailingSlash(m_newFolder);
    m_syncedWhole = std::make_unique<platform::SyncedAsWhole>(m_newFolder);
    return Prepared::Ready;
}

void CNewOutputTree::RemoveLeftovers()
{
    const fs::path place = WithoutTrailingSlash(m_outputFolder);
    // Stopped between the two renames: the old tree is only beside its place.
    if (!fs::exists(EntryStatus(place)) && fs::is_directory(EntryStatus(m_oldFolder))) {
        std::error_code error;
        fs::rename(m_oldFolder, place, error);
    }
    RemoveTree(WithoutTrailingSlash(m_newFolder));
    RemoveTree(m_oldFolder);
}

bool CNewOutputTree::PutInPlace()
{
    if (!m_begun)
        return false;
    const std::string fresh = WithoutTrailingSlash(m_newFolder);
    // The new files reach the medium before their tree takes the old one's place, so a
    // power cut after the exchange cannot leave a tree of empty files. Their writers did
    // not sync them one by one: a tree that cannot be synced is not put in place.
    m_syncedWhole.reset();
    if (!platform::SyncFileSystem(fresh))
        return false;
    if (!platform::ReplaceFolder(fresh, WithoutTrailingSlash(m_outputFolder), m_oldFolder))
        return false;
    m_begun = false;
    RemoveTree(m_oldFolder);
    RemoveTree(fresh);
    return true;
}

void CNewOutputTree::Discard()
{
    if (!m_begun)
        return;
    m_begun = false;
    m_syncedWhole.reset();
    RemoveTree(WithoutTrailingSlash(m_newFolder));
}
