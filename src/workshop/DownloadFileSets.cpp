/*
 * Sorts the files below a compiled tree's folder into four download sets and decides which of them
 * can be sent. Prepare reads the directory file, lists the tree on disk, hands both to Classify
 * and then adds up the bytes of each usable set. Both sides of the comparison go through Key, so
 * case and kind of slash make no difference, while the sets keep the spelling found on disk.
 */
#include "workshop/DownloadFileSets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "designer/model/DirFile.h"
#include "platform/Files.h"

namespace {

// A path as the sorting compares it: lower case, "\" for every folder step.
std::string Key(const std::string& path)
{
    // "Appl/Txt/A.T00" becomes "appl\txt\a.t00". The key serves comparison alone; files are opened
    // by their own spelling.
    std::string key = path;
    std::replace(key.begin(), key.end(), '/', '\\');
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

bool Contains(const std::string& key, const char* part)
{
    return key.find(part) != std::string::npos;
}

// True for an empty list, so a tree without logs or archives is not held back by them. Callers
// that need files must test for emptiness themselves.
bool AllListed(const std::vector<std::string>& files, const std::set<std::string>& listed)
{
    return std::all_of(files.begin(), files.end(), [&listed](const std::string& file) { return listed.count(Key(file)) > 0; });
}

// Every regular file below the folder, by its relative path; links are not followed.
std::vector<std::string> ListTree(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // The error code variants report an unreadable folder without throwing. A failed step ends the
    // walk and keeps the files gathered so far.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_symlink(error) || !it->is_regular_file(error))
            continue;
        files.push_back(it->path().lexically_relative(folder).generic_string());
    }
    // Directory iteration has no defined order; sorting gives the same list on every run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void DownloadFileSets::Classify(const std::vector<std::string>& treeFiles, const std::vector<std::string>& entries)
{
    std::set<std::string> listed;
    for (const std::string& entry : entries)
        listed.insert(Key(entry));
    std::vector<std::string> logs;
    std::vector<std::string> binaries;
    std::vector<std::string> archives;
    for (auto& set : files)
        set.clear();
    // The first match wins and looks at the whole path, so the order of the tests matters:
    // "appl/mix.act" goes to the compiled project, "data/mix.act" to the recipes. A file that
    // matches nothing joins no set.
    for (const std::string& file : treeFiles) {
        const std::string key = Key(file);
        if (Contains(key, "appl\\"))
            files[Compiled].push_back(file);
        else if (Contains(key, ".pwm"))
            files[Passwords].push_back(file);
        else if (Contains(key, ".act") || Contains(key, ".tab"))
            files[Recipes].push_back(file);
        else if (Contains(key, ".exe"))
            files[Runtime].push_back(file);
        else if (Contains(key, "nvk_log"))
            logs.push_back(file);
        else if (Contains(key, ".bin"))
            binaries.push_back(file);
        else if (Contains(key, ".zip"))
            archives.push_back(file);
    }
    // A log or archive missing from the directory file makes the whole compiled set unusable,
    // although these files join the set only afterwards.
    usable[Compiled] = !files[Compiled].empty() && AllListed(files[Compiled], listed) && AllListed(logs, listed) &&
                       AllListed(archives, listed);
    if (usable[Compiled]) {
        for (const auto* extra : {&logs, &binaries, &archives})
            files[Compiled].insert(files[Compiled].end(), extra->begin(), extra->end());
    }
    for (Set set : {Passwords, Recipes, Runtime})
        usable[set] = !files[set].empty() && AllListed(files[set], listed);
    // Tells a tree without recipes from one whose recipe files are not listed; the whole project
    // can be chosen in the first case only.
    noRecipeFiles = files[Recipes].empty();
}

bool DownloadFileSets::Prepare(const std::string& applFolder, const std::string& title)
{
    std::string appl = applFolder;
    // The slashes must go first: the parent of "work/press/appl/" would be "work/press/appl", not
    // "work/press".
    while (!appl.empty() && (appl.back() == '/' || appl.back() == '\\'))
        appl.pop_back();
    const std::filesystem::path tree = std::filesystem::path(appl).parent_path();
    treeFolder = platform::WithTrailingSlash(tree.string());
    this->title = title;
    std::vector<std::string> entries;
    CDirFile dir;
    if (dir.ReadDirFile(platform::WithTrailingSlash(appl), title, entries, runtimeName, expectedPanelType,
                        expectedWidth, expectedHeight, true, CDirFile::kDataUpload, nullptr) != 1)
        return false;
    Classify(ListTree(tree), entries);
    for (int set = 0; set < SetCount; ++set) {
        bytes[set] = 0;
        if (!usable[set])
            continue;
        for (const std::string& file : files[set]) {
            // A file whose size cannot be read counts as 0 bytes and does not make Prepare fail.
            std::error_code error;
            const auto size = std::filesystem::file_size(tree / file, error);
            bytes[set] += error ? 0 : static_cast<std::int64_t>(size);
        }
    }
    return true;
}
