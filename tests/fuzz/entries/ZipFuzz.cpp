#include "FuzzEntries.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzFolder.h"
#include "platform/ZipArchive.h"

// A zip file as it comes, listed and then extracted whole into a folder where
// links to a folder beside it are planted: nothing may land outside the target
// folder, and an archive whose listing is refused for an unsafe entry writes
// nothing.

namespace fs = std::filesystem;

namespace {

// The planted links: a folder and a file name of the target that lead outside
// it.
const char* const kFolderLink = "a";
const char* const kFileLink = "b.txt";

bool IsEmptyFolder(const fs::path& folder)
{
    std::error_code error;
    return fs::is_empty(folder, error) && !error;
}

// What the extraction made in the target that is not a regular file or a
// folder, the planted links aside: the first such path, or empty.
std::string StrayEntry(const fs::path& target)
{
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(target, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::file_status status = it->symlink_status();
        if (fs::is_regular_file(status) || fs::is_directory(status))
            continue;
        if (fs::is_symlink(status) && (it->path() == target / kFolderLink || it->path() == target / kFileLink))
            continue;
        return it->path().string();
    }
    return {};
}

} // namespace

std::string fuzz::FuzzZipArchive(std::span<const uint8_t> bytes)
{
    FuzzFolder& folder = FuzzFolder::Instance();
    folder.Clear();
    const fs::path root(folder.Path());
    const std::string archive = folder.Put("in.zip", bytes);
    const fs::path target = root / "out";
    const fs::path outside = root / "outside";
    // A machine that cannot even lay out the folders says nothing about the extractor.
    std::error_code error;
    fs::create_directories(target, error);
    if (!error)
        fs::create_directories(outside, error);
    if (!error)
        fs::create_directory_symlink("../outside", target / kFolderLink, error);
    if (!error)
        fs::create_symlink("../outside/b.txt", target / kFileLink, error);
    if (error)
        return {};

    std::vector<platform::ZipEntryInfo> entries;
    const platform::ZipRun listed = platform::ZipListEntries(archive, &entries);
    if (listed.result == platform::ZipResult::Ok) {
        for (const platform::ZipEntryInfo& entry : entries)
            if (platform::SafeZipEntryName(entry.name).empty())
                return "the listing passed the unsafe entry " + entry.name;
    }
    std::vector<std::string> names;
    for (const platform::ZipEntryInfo& entry : entries)
        names.push_back(entry.name);
    platform::ZipExtractEntries(archive, target.string(), names, nullptr);
    if (!IsEmptyFolder(outside))
        return "the extraction wrote through a planted link";
    const std::string stray = StrayEntry(target);
    if (!stray.empty())
        return "the extraction made " + stray;
    // An unsafe name in the archive itself refuses the archive before anything is
    // written.
    if (listed.result == platform::ZipResult::UnsafeEntry) {
        for (const auto& entry : fs::directory_iterator(target, error))
            if (entry.path() != target / kFolderLink && entry.path() != target / kFileLink)
                return "a refused archive wrote " + entry.path().string();
    }
    return {};
}
