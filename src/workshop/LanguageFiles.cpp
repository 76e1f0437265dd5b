/*
 * Names, finds, copies and deletes the files that make up one language of a project. Kinds decides
 * from the mode how many files a language has, FileName builds each name and Path resolves it in
 * the project folder. Copy works in two passes, first staging the files beside their targets and
 * then renaming them, and takes back both passes on a failure. An object keeps just folder, title
 * and mode, so existence is looked up on disk at each call.
 */
#include "workshop/LanguageFiles.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "designer/model/ProjectUtilities.h"
#include "platform/Files.h"

namespace {

// A copy is made under this name beside its target and renamed when the set is complete.
constexpr char kStagedSuffix[] = ".krtnew";

void RemoveQuietly(const std::string& path)
{
    // The error is dropped on purpose: Copy also calls this for staged names that were never made
    // or have already been renamed away.
    std::error_code error;
    std::filesystem::remove(path, error);
}

}  // namespace

LanguageFiles::LanguageFiles(std::string projectDir, std::string title, bool compiled)
    : m_projectDir(platform::WithTrailingSlash(std::move(projectDir))), m_title(std::move(title)), m_compiled(compiled)
{
}

std::string LanguageFiles::FileName(int language, int kind) const
{
    const std::string letter = m_compiled ? "t" : "g";
    // In mode "g" -1 replaces the kind, so every kind gives the same name there.
    return m_title + MakeTextFileExtension(letter, static_cast<unsigned>(language), m_compiled ? kind : -1);
}

std::string LanguageFiles::Path(int language, int kind) const
{
    return platform::ResolvePathOrKeep(m_projectDir + FileName(language, kind));
}

bool LanguageFiles::Exists(int language, int kind) const
{
    return platform::IsRegularFileAt(Path(language, kind));
}

std::vector<int> LanguageFiles::Sources(int count, int kind) const
{
    std::vector<int> sources;
    for (int language = 0; language < count; ++language) {
        if (Exists(language, kind))
            sources.push_back(language);
    }
    return sources;
}

std::vector<int> LanguageFiles::Kinds() const
{
    return m_compiled ? std::vector<int>{0, 1, 2} : std::vector<int>{0};
}

std::string LanguageFiles::Copy(int source, int target) const
{
    std::vector<std::pair<std::string, std::string>> staged;
    std::string failed;
    // No target is touched in this pass. A copy that fails is not in staged yet, so its remains
    // are removed here and not by the cleanup below.
    for (int kind : Kinds()) {
        const std::string from = Path(source, kind);
        const std::string to = platform::ResolvePathForWriting(m_projectDir + FileName(target, kind));
        const std::string copy = to + kStagedSuffix;
        if (!platform::IsRegularFileAt(from) || !platform::CopyOneFile(from, copy, false)) {
            RemoveQuietly(copy);
            failed = to;
            break;
        }
        staged.emplace_back(copy, to);
    }
    std::vector<std::string> placed;
    // A failure while staging ends this pass before its first rename, and a failed rename ends it
    // at the next turn, so failed keeps naming the first file.
    for (const auto& [copy, to] : staged) {
        if (!failed.empty())
            break;
        std::error_code error;
        std::filesystem::rename(copy, to, error);
        if (error)
            failed = to;
        else
            placed.push_back(to);
    }
    if (!failed.empty()) {
        // The dialog comes for a missing language only, so a part of a failed set that
        // was already put in place is a new file and goes again.
        for (const auto& [copy, to] : staged)
            RemoveQuietly(copy);
        for (const std::string& to : placed)
            RemoveQuietly(to);
    }
    return failed;
}

LanguageFiles::DeleteResult LanguageFiles::Delete(int language, std::string* failed) const
{
    const std::vector<int> kinds = Kinds();
    // The whole set is looked at before the first removal, so an incomplete one is left untouched.
    for (int kind : kinds) {
        if (!Exists(language, kind))
            return DeleteResult::Skipped;
    }
    for (int kind : kinds) {
        const std::string path = Path(language, kind);
        if (!platform::RemoveFile(path)) {
            if (failed)
                *failed = path;
            return DeleteResult::Failed;
        }
    }
    return DeleteResult::Deleted;
}

std::vector<int> LanguageFiles::ChosenFromRows(const std::vector<int>& ascendingRows)
{
    // Rows 1, 4, 6 come back as 6, 4, 1.
    return {ascendingRows.rbegin(), ascendingRows.rend()};
}

int LanguageFiles::NumberOfEntry(const std::string& entry)
{
    int number = 0;
    size_t digits = 0;
    // Nine digits at most keep the number within an int. "07:" gives 7; "07" without the colon
    // gives 0, and so does a tenth digit standing where the colon must be.
    while (digits < entry.size() && std::isdigit(static_cast<unsigned char>(entry[digits])) && digits < 9) {
        number = number * 10 + (entry[digits] - '0');
        ++digits;
    }
    return digits > 0 && digits < entry.size() && entry[digits] == ':' ? number : 0;
}

std::string LanguageFiles::TablePath(const std::string& projectDir, const std::string& title, bool compiled)
{
    const std::string own = platform::WithTrailingSlash(projectDir) + title + ".lng";
    if (!compiled || !platform::ResolvePath(own).empty())
        return own;
    std::string folder = projectDir;
    // A path that ends in a separator has an empty filename(), which would spoil the folder
    // comparison below.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    const std::filesystem::path txt(folder);
    const std::filesystem::path appl = txt.parent_path();
    const std::filesystem::path tree = appl.parent_path();
    if (!platform::NamesEqualIgnoringCase(txt.filename().string(), "txt") ||
        !platform::NamesEqualIgnoringCase(appl.filename().string(), "appl") ||
        !platform::NamesEqualIgnoringCase(tree.filename().string(), title))
        return own;
    // With title Plant, /out/Plant/appl/txt/ leads to the tree /out/Plant and so to the table
    // /out/Plant.lng.
    const std::string project = platform::ResolvePath((tree.parent_path() / (tree.filename().string() + ".lng")).string());
    return !project.empty() && platform::IsRegularFileAt(project) ? project : own;
}
