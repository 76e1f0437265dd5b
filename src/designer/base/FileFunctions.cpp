/*
 * Splits path texts at "/" and ".", and finds, lists, measures, copies and deletes files by
 * pattern on top of the platform layer. A pattern is cut into folder part and name part; the
 * folder is resolved to its real spelling, the name is matched there, and recursion repeats this
 * with the same name part in each subfolder. Both folder copies share one walker and differ in the
 * visitor that handles a file: one asks and can be stopped, the other reports failures and carries
 * on. Links to folders are not descended into.
 */
#include "designer/base/FileFunctions.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "designer/base/TextResources.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"

namespace {

// For telling whether a found entry is a folder. The recursive walks test for Folder alone, so
// that a link cannot lead them out of the tree or round in a circle.
bool IsFolderKind(platform::EntryKind kind)
{
    return kind == platform::EntryKind::Folder || kind == platform::EntryKind::LinkToFolder;
}

// The real spelling of a pattern's folder part; empty stays empty (the current folder).
bool ResolveFolderPart(const std::string& folder, std::string& real)
{
    if (folder.empty()) {
        real.clear();
        return true;
    }
    real = platform::ResolvePath(folder);
    return !real.empty();
}

struct Match {
    std::string path;
    bool isFolder = false;
};

// A name without wildcards is resolved directly, with no listing. Otherwise the first entry in the
// order of the listing wins, be it a file or a folder.
bool FirstMatch(const std::string& folder, const std::string& name, Match& match)
{
    if (!platform::HasWildcards(name)) {
        match.path = platform::ResolvePath(folder + name);
        match.isFolder = platform::FolderExists(match.path);
        return !match.path.empty();
    }
    std::string real;
    if (!ResolveFolderPart(folder, real))
        return false;
    const auto entries = platform::ListMatching(real, name);
    if (entries.empty())
        return false;
    match.path = real + entries.front().name;
    match.isFolder = IsFolderKind(entries.front().kind);
    return true;
}

// Goes depth first: each subfolder is tried itself, then everything below it, before its next
// sibling. The first hit ends the whole search, and found may be null when only the answer
// matters.
bool SearchSubfolders(const std::string& folder, const std::string& name, std::string* found)
{
    std::string real;
    if (!ResolveFolderPart(folder, real))
        return false;
    for (const auto& entry : platform::ListFolder(real)) {
        if (entry.kind != platform::EntryKind::Folder)
            continue;
        // Names are appended directly to the folder text everywhere here, so a folder has to end
        // in its slash.
        const std::string subfolder = real + entry.name + "/";
        Match match;
        if (FirstMatch(subfolder, name, match)) {
            if (found)
                *found = match.path;
            return true;
        }
        if (SearchSubfolders(subfolder, name, found))
            return true;
    }
    return false;
}

struct ListOptions {
    bool keepExtension;
    bool noDuplicates;
    bool subfolders;
    bool fullPath;
};

// One target is handed through the whole recursion, so the duplicate check and the count cover all
// folders together. The names are the caller's own array.
struct ListTarget {
    std::vector<std::string>& names;
    std::set<std::u32string> keys;  // of every name in the array, with the no-duplicates flag
    int appended = 0;
};

// Subfolders come out of the same pattern listing as the files, so one whose own name does not
// match is not entered.
void ListFilesInto(ListTarget& target, const std::string& pattern, const ListOptions& options)
{
    std::string folder;
    if (!ResolveFolderPart(GetDirectoryPart(pattern), folder))
        return;
    const std::string namePattern = GetFileNamePart(pattern);
    for (const auto& entry : platform::ListMatching(folder, namePattern)) {
        if (entry.kind == platform::EntryKind::Folder) {
            if (options.subfolders)
                ListFilesInto(target, folder + entry.name + "/" + namePattern, options);
            continue;
        }
        if (entry.kind != platform::EntryKind::File)
            continue;
        std::string text = options.keepExtension ? entry.name : StripExtension(entry.name);
        if (options.fullPath)
            text = folder + text;
        // The text compared is the one that would be added. Without extensions "a.txt" and "a.doc"
        // both read "a", and the second is dropped; with full paths, equal names in different
        // folders both stay.
        if (options.noDuplicates && !target.keys.insert(platform::CaseKey(text)).second)
            continue;
        target.names.push_back(std::move(text));
        ++target.appended;
    }
}

// Clears the matching entries of one folder, whose text must end in a slash. Without the
// subfolders option, folders and links to folders stay as they are.
void DeleteMatching(const std::string& folder, bool subfolders, const std::string& pattern)
{
    for (const auto& entry : platform::ListMatching(folder, pattern)) {
        const std::string path = folder + entry.name;
        switch (entry.kind) {
        case platform::EntryKind::Folder:
            if (subfolders) {
                DeleteMatching(path + "/", subfolders, pattern);
                // Comes after the folder's contents have been deleted. Files the pattern did not
                // match may still be in it, so only an empty folder may go.
                platform::RemoveEmptyFolder(path);
            }
            break;
        case platform::EntryKind::LinkToFolder:
            // Only the link goes; what it points to is not ours to clear.
            if (subfolders)
                platform::RemoveFile(path);
            break;
        default:
            platform::RemoveFile(path);
            break;
        }
    }
}

// The options of one folder copy, and the top target folder: a source subfolder that is
// that folder (a copy into its own subfolder) is skipped, so the copy cannot feed itself.
struct TreeCopy {
    bool subfolders;
    bool compareFirst;
    std::string pattern;
    std::string topTarget;
};

bool IsTopTarget(const TreeCopy& copy, const std::string& folder)
{
    return platform::IsSameFile(folder, copy.topTarget);
}

bool AskOverwrite(const std::string& target)
{
    return platform::ShowMessage(FormatResString(112, {target}),
                                 platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion) ==
           platform::MessageResult::Yes;
}

enum class FileStep { Next, Abort };

// Handles one file until it is settled. Success, a refused overwrite and Ignore all go on to the
// next file, and only Abort ends the walk. Retry starts from the top, so the overwrite question
// can come again.
FileStep CopyTreeFile(const TreeCopy& copy, bool ask, const std::string& source, const std::string& target)
{
    while (true) {
        if (ask && !platform::ResolvePath(target).empty()) {
            // Equal files need no copy, so the user is not asked about them.
            if (FilesEqual(source, target) || !AskOverwrite(target))
                return FileStep::Next;
        }
        // Reporting is off here because the message below, with its choice of buttons, takes its
        // place.
        if (CopyFileChecked(source, target, false, false, nullptr, copy.compareFirst))
            return FileStep::Next;
        const int answer = platform::ShowMessage(
            FormatResString(1596, {source, target}),
            platform::MessageStyle::AbortRetryIgnore | platform::MessageStyle::IconError);
        if (answer == platform::MessageResult::Abort)
            return FileStep::Abort;
        if (answer != platform::MessageResult::Retry)
            return FileStep::Next;
    }
}

// Walks one level of a folder copy: every matching file goes to the visitor with its
// target path; every subfolder (but the top target) is created at the target and walked
// the same way when the copy takes subfolders. False as soon as the visitor stops the walk.
using CopyVisitor = std::function<bool(const std::string& source, const std::string& target)>;

bool WalkTreeLevel(const TreeCopy& copy, const std::string& source, const std::string& target,
                   const CopyVisitor& visitFile)
{
    const std::string from = platform::WithTrailingSlash(platform::ResolvePath(source));
    // A source that cannot be resolved counts as a finished walk, not as a stop, so the callers
    // still return their success value.
    if (from.empty())
        return true;
    const std::string to = platform::WithTrailingSlash(target);
    for (const auto& entry : platform::ListMatching(from, copy.pattern)) {
        const std::string sourcePath = from + entry.name;
        const std::string targetPath = to + entry.name;
        if (entry.kind == platform::EntryKind::Folder) {
            if (!copy.subfolders || IsTopTarget(copy, sourcePath))
                continue;
            // The folder is made before its contents are looked at, so it appears at the target
            // even when no file in it is copied.
            platform::EnsureFolder(targetPath);
            if (!WalkTreeLevel(copy, sourcePath, targetPath + "/", visitFile))
                return false;
            continue;
        }
        if (entry.kind != platform::EntryKind::File)
            continue;
        if (!visitFile(sourcePath, targetPath))
            return false;
    }
    return true;
}

// Gives 1 when the walk reached its end, even if some files were skipped or ignored, and 3 when
// the user cancelled or chose Abort.
int CopyTree(const TreeCopy& copy, bool ask, platform::Progress* progress, const std::string& source,
             const std::string& target)
{
    const bool finished = WalkTreeLevel(copy, source, target, [&](const std::string& from, const std::string& to) {
        if (progress)
            progress->SetStatusText(to, 2);
        // Cancelling is checked between naming the file and copying it, so the file last shown in
        // the status is not copied after a cancel.
        if (platform::CancelledAfterStep(progress))
            return false;
        return CopyTreeFile(copy, ask, from, to) != FileStep::Abort;
    });
    return finished ? 1 : 3;
}

// Whether this one file is to be overwritten; a "to all" answer is remembered.
bool ConfirmOverwrite(const std::string& target, int& answer)
{
    // A plain Yes or No is not stored, so the next file asks again. Only the two "to all" answers
    // settle the question for later files.
    if (answer == platform::QuestionAnswer::NoToAll)
        return false;
    if (answer == platform::QuestionAnswer::YesToAll)
        return true;
    platform::Question question;
    question.caption = LoadResString(661);
    question.text = FormatResString(112, {target});
    question.buttons = platform::QuestionButtons::All;
    const int reply = platform::AskQuestion(question);
    if (reply == platform::QuestionAnswer::NoToAll || reply == platform::QuestionAnswer::YesToAll)
        answer = reply;
    return reply == platform::QuestionAnswer::Yes || reply == platform::QuestionAnswer::YesToAll;
}

// The visitor returns true in every case, so neither a refusal nor a failed copy stops the walk.
// Failures go to the log through CopyFileChecked.
void CopyTreeChecked(const TreeCopy& copy, platform::CompileLog* log, bool ask, int& answer,
                     const std::string& source, const std::string& target)
{
    WalkTreeLevel(copy, source, target, [&](const std::string& from, const std::string& to) {
        if (ask && !platform::ResolvePath(to).empty() && !ConfirmOverwrite(to, answer))
            return true;
        CopyFileChecked(from, to, false, true, log, copy.compareFirst);
        return true;
    });
}

}  // namespace

// Everything up to and including the first slash: "/home/a" gives "/", "a/b/c" gives "a/", and a
// text without a slash gives an empty one.
std::string GetPathRoot(const std::string& path)
{
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Keeps the trailing slash, so this part and GetFileNamePart joined give the path again: "a/b.txt"
// splits into "a/" and "b.txt".
std::string GetDirectoryPart(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string GetFileNamePart(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the last dot counts: "a.tar.gz" becomes "a.tar", and GetExtension gives "gz" without the
// dot.
std::string StripExtension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string GetExtension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// Takes off a single forward slash, so "a//" keeps one and "/" becomes empty.
std::string StripTrailingBackslash(const std::string& path)
{
    if (!path.empty() && path.back() == '/')
        return path.substr(0, path.size() - 1);
    return path;
}

// Turns a name with a "~" alias into the long name listed in its folder. A hit returns the entry's
// bare name without the folder part; with no hit the name comes back as given.
std::string ResolveShortFileName(const std::string& name, const std::string& folder)
{
    if (name.find('~') == std::string::npos)
        return name;
    const std::string shortName = GetFileNamePart(name);
    std::string listed = GetDirectoryPart(name);
    // A relative folder part is taken below the given folder, while one that starts with a slash
    // stands by itself.
    if (!folder.empty() && (listed.empty() || listed.front() != '/'))
        listed = platform::WithTrailingSlash(folder) + listed;
    const auto entries = platform::ListFolder(listed);
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& entry : entries)
        names.push_back(entry.name);
    // The aliases are worked out from all names of the folder at once, since the number after "~"
    // depends on the others. Alias i belongs to entry i, so neither list may be sorted or filtered
    // in between.
    const std::vector<std::string> aliases = platform::ShortNames83(names);
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool matches = platform::NamesEqualIgnoringCase(aliases[i], shortName) ||
                             platform::NamesEqualIgnoringCase(entries[i].name, shortName);
        if (matches && !IsFolderKind(entries[i].kind))
            return entries[i].name;
    }
    return name;
}

bool FindFileByPattern(const std::string& pattern, std::string* found, bool searchSubfolders, bool filesOnly)
{
    // Without its trailing slash "dir/" is looked up as the entry "dir"; otherwise the name part
    // would be empty.
    const std::string trimmed = StripTrailingBackslash(pattern);
    if (trimmed.empty())
        return false;
    const std::string folder = GetDirectoryPart(trimmed);
    const std::string name = GetFileNamePart(trimmed);
    Match match;
    if (FirstMatch(folder, name, match)) {
        if (filesOnly && match.isFolder)
            return false;
        if (found)
            *found = match.path;
        return true;
    }
    // Subfolders are searched only after the pattern's own folder gave no match at all.
    return searchSubfolders && SearchSubfolders(folder, name, found);
}

bool FilesEqual(const std::string& first, const std::string& second)
{
    const std::string realSecond = platform::ResolvePath(second);
    const std::string realFirst = platform::ResolvePath(first);
    // A file that does not exist equals nothing, so a copy that compares first goes ahead when the
    // target is missing.
    if (realSecond.empty() || realFirst.empty())
        return false;
    return platform::FileContentsEqual(realFirst, realSecond);
}

bool CopyFileChecked(const std::string& source, const std::string& target, bool failIfExists, bool report,
                     platform::CompileLog* log, bool compareFirst)
{
    // Equal contents count as a successful copy and nothing is written, whatever failIfExists
    // says.
    if (compareFirst && FilesEqual(source, target))
        return true;
    const std::string realSource = platform::ResolvePath(source);
    // The target may not exist yet, so it is resolved by the call meant for writing, while a
    // source that does not resolve is already a failure.
    const bool copied = !realSource.empty() &&
                        platform::CopyOneFile(realSource, platform::ResolvePathForWriting(target), failIfExists);
    if (!copied && report)
        ReportMessage(log, FormatResString(33029, {source, target}),
                      platform::MessageStyle::Ok | platform::MessageStyle::IconError);
    return copied;
}

// Adds up the sizes of the matching files. fileCount may be null; otherwise it is added to and not
// reset, which lets the recursion share it, so the caller must set its starting value.
double GetFilesSize(const std::string& pattern, int* fileCount)
{
    std::string folder;
    if (!ResolveFolderPart(GetDirectoryPart(pattern), folder))
        return 0;
    const std::string namePattern = GetFileNamePart(pattern);
    // Only the every-file pattern carries on into subfolders, as its sub-pattern is the
    // only one that matches anything there.
    const bool wholeTree = namePattern == "*.*";
    double total = 0;
    for (const auto& entry : platform::ListMatching(folder, namePattern)) {
        if (entry.kind == platform::EntryKind::File) {
            total += static_cast<double>(entry.size);
            if (fileCount)
                ++*fileCount;
        } else if (entry.kind == platform::EntryKind::Folder && wholeTree) {
            total += GetFilesSize(folder + entry.name + "/*.*", fileCount);
        }
    }
    return total;
}

bool ListFiles(std::vector<std::string>* names, const std::string& pattern, int* count, bool keepExtension,
               bool clearFirst, bool noDuplicates, bool subfolders, bool fullPath)
{
    if (!names)
        return false;
    if (clearFirst)
        names->clear();
    // The duplicate check has to know the names already in the array, so their keys go in first.
    // count receives only what this call appended, not the size of the array.
    ListTarget target{*names, {}, 0};
    if (noDuplicates) {
        for (const auto& name : *names)
            target.keys.insert(platform::CaseKey(name));
    }
    ListFilesInto(target, pattern, {keepExtension, noDuplicates, subfolders, fullPath});
    if (count)
        *count = target.appended;
    return true;
}

bool DeleteFolderFiles(const std::string& folder, bool subfolders, const std::string& pattern)
{
    // An empty folder text would clear the current folder, and the root everything.
    if (folder.empty())
        return false;
    const std::string real = platform::ResolvePath(folder);
    // A folder that does not exist has nothing to delete, which counts as success.
    if (real.empty())
        return true;
    // Compared after resolving, so another spelling that leads to the root is refused too.
    if (platform::IsSameFile(real, "/"))
        return false;
    DeleteMatching(platform::WithTrailingSlash(real), subfolders, pattern);
    return true;
}

int CopyDirectoryTree(const std::string& source, const std::string& target, bool subfolders, bool compareFirst,
                      const std::string& pattern, bool askBeforeOverwriting, platform::Progress* progress)
{
    // The top target is resolved once here, because the target path changes at every level of the
    // walk while the skipped folder must stay the same.
    const TreeCopy copy{subfolders, compareFirst, pattern, platform::ResolvePath(target)};
    return CopyTree(copy, askBeforeOverwriting, progress, source, target);
}

int CopyFolderChecked(const std::string& source, const std::string& target, bool subfolders, bool compareFirst,
                      const std::string& pattern, platform::CompileLog* log, bool askBeforeOverwriting,
                      int* answer)
{
    int localAnswer = -1;
    // A caller that copies several folders can pass the same int each time, and a "to all" answer
    // then holds for all of them. With null it is forgotten when this call ends.
    int& shared = answer ? *answer : localAnswer;
    const TreeCopy copy{subfolders, compareFirst, pattern, platform::ResolvePath(target)};
    CopyTreeChecked(copy, log, askBeforeOverwriting, shared, source, target);
    // The result is 1 even when files failed; only the log tells of them.
    return 1;
}

int GetWin9xVersion()
{
    return 0;
}

