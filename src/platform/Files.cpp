/*
 * Finds, lists, compares, copies and names files on a file system that tells case apart, for
 * callers whose paths may be spelled in another case. FoldedName gives the form on which name
 * comparison, pattern matching and ResolvePath rest; existence tests, listing and removal resolve
 * their path first, while copying, comparing contents and opening take it exactly as spelled.
 * Stored names with backslashes are turned into local paths and checked, links included, to stay
 * below their folder. No state is kept between calls, and failures come back as false, -1 or an
 * empty result.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <QUtf8StringView>

#include "platform/DiskSpace.h"
#include "platform/QtPath.h"

namespace platform {

namespace {

// Changes A to Z only, whatever the locale, and leaves the bytes of multi-byte characters alone.
char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name as case-folded code points. Bytes that are not valid UTF-8 map into the
// surrogate range, so they never equal a real character.
std::u32string FoldedName(const std::string& name)
{
    std::u32string folded;
    folded.reserve(name.size());
    // Plain ASCII skips the conversion through QString and gives the same code points.
    if (IsAscii(name)) {
        for (char c : name)
            folded.push_back(static_cast<char32_t>(AsciiLower(c)));
        return folded;
    }
    if (QUtf8StringView(name.data(), static_cast<qsizetype>(name.size())).isValidUtf8()) {
        const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded();
        for (char32_t c : text.toUcs4())
            folded.push_back(c);
        return folded;
    }
    // One invalid byte sends the whole name this way, so its valid non-ASCII characters are taken
    // byte by byte too and keep their case. Byte 0xE4 becomes 0xDCE4, a value that decoding valid
    // UTF-8 cannot yield.
    for (char c : name) {
        unsigned char byte = static_cast<unsigned char>(c);
        folded.push_back(byte < 0x80 ? static_cast<char32_t>(AsciiLower(c)) : static_cast<char32_t>(0xDC00 + byte));
    }
    return folded;
}

// With the pattern "*b" and the name "abcb", the star first takes "a" and "b" matches, but "cb" is
// left over. The walk returns to the star, lets it take "ab", then "abc", and the last "b" ends
// name and pattern together.
bool MatchFolded(const std::u32string& name, size_t n, const std::u32string& pattern, size_t p)
{
    // Greedy matching with one backtrack point per star is enough for "*" and "?".
    size_t starPattern = std::u32string::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::u32string::npos) {
            p = starPattern + 1;
            // The star takes one more character, and matching resumes right after it.
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, so the rest of the pattern may consist only of stars, which match
    // nothing here.
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

// lstat does not follow a link, so a dangling link counts as existing.
bool EntryExists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return WithTrailingSlash(folder) + name;
}

// An empty folder stands for the current one, but opendir would refuse an empty path.
std::string FolderForListing(const std::string& folder)
{
    return folder.empty() ? std::string(".") : folder;
}

// The entry of the folder equal to the name ignoring case, first in listing order.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(FolderForListing(folder).c_str());
    if (!dir)
        return {};
    const std::u32string wanted = FoldedName(name);
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..")
            continue;
        if (FoldedName(candidate) != wanted)
            continue;
        // readdir promises no order, so the least name is kept. With "ReadMe" and "README" both
        // present, "README" is the answer whichever comes first.
        if (best.empty() || NameLessIgnoringCase(candidate, best))
            best = candidate;
    }
    ::closedir(dir);
    return best;
}

// Walks the path component by component. A component missing in its exact spelling is
// looked up ignoring case; when it is missing altogether, the walk either fails or,
// for a path to be written, keeps the rest as given.
bool ResolveComponents(const std::string& path, bool keepMissingRest, std::string& resolved)
{
    // With "data" on disk, "Data/Sub/new.txt" first gives "data/". If no entry matches "Sub", a
    // path for writing becomes "data/Sub/new.txt", and otherwise the walk fails, leaving the part
    // found so far in resolved.
    resolved.clear();
    size_t position = 0;
    while (true) {
        const size_t slash = path.find('/', position);
        std::string component = path.substr(position, slash == std::string::npos ? std::string::npos : slash - position);
        // Empty components come from a leading or doubled slash. They and the dot components are
        // copied without a lookup, so "/x" starts with resolved as "/".
        if (!component.empty() && component != "." && component != "..") {
            if (!EntryExists(resolved + component)) {
                std::string real = FindEntryIgnoringCase(resolved, component);
                if (real.empty()) {
                    if (!keepMissingRest)
                        return false;
                    // position still marks the start of the missing component, so the rest
                    // includes it.
                    resolved += path.substr(position);
                    return true;
                }
                component = real;
            }
        }
        resolved += component;
        if (slash == std::string::npos)
            return true;
        resolved += '/';
        position = slash + 1;
    }
}

// An entry that vanished since it was listed keeps its name and the default values of the other
// fields. A dangling link does too, apart from isLink.
FolderEntry DescribeEntry(const std::string& folder, const std::string& name)
{
    FolderEntry entry;
    entry.name = name;
    const std::string path = JoinPath(folder, name);
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return entry;
    if (S_ISLNK(info.st_mode)) {
        entry.isLink = true;
        // From here info describes the link's target, so the test for a regular file below also
        // gives a link to a file its kind and the target's size.
        if (::stat(path.c_str(), &info) != 0)
            return entry;
        if (S_ISDIR(info.st_mode))
            entry.kind = EntryKind::LinkToFolder;
    } else if (S_ISDIR(info.st_mode)) {
        entry.kind = EntryKind::Folder;
    }
    if (S_ISREG(info.st_mode)) {
        entry.kind = EntryKind::File;
        entry.size = static_cast<std::uint64_t>(info.st_size);
    }
    return entry;
}

// Starts a read again when a signal interrupted it before any byte arrived. The result may still
// be shorter than asked for.
ssize_t ReadSome(int fd, char* buffer, size_t size)
{
    while (true) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// Fills the buffer unless the file ends first; the count read, -1 on an error.
ssize_t ReadFull(int fd, char* buffer, size_t size)
{
    size_t total = 0;
    while (total < size) {
        const ssize_t got = ReadSome(fd, buffer + total, size - total);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(total);
}

bool CopyBytes(int in, int out)
{
    std::vector<char> buffer(1 << 16);
    while (true) {
        const ssize_t got = ReadSome(in, buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAll(out, buffer.data(), static_cast<size_t>(got)))
            return false;
    }
}

// Owns a descriptor and closes it on each way out of a function. A negative one, from a failed
// open, may be passed in and is left alone by the destructor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // Passes the descriptor on to the caller, who must close it; the destructor then finds -1.
    int Release() { return std::exchange(m_fd, -1); }
    bool Close()
    {
        // The member is cleared before the close, whatever its outcome, so the destructor cannot
        // close a number that has meanwhile been given to another file.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// "a/b" gives "a", "/x" gives "/" and "x" gives ".", so the result can be joined with a name in
// each case.
std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool IsValid83Character(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    // Shuts out the zero byte as well, which strchr would otherwise find as the end of its string.
    if (byte <= 0x20 || byte >= 0x80)
        return false;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

bool IsValid83Part(const std::string& part, size_t maxLength)
{
    return !part.empty() && part.size() <= maxLength && std::all_of(part.begin(), part.end(), IsValid83Character);
}

// Characters not allowed are dropped, not replaced: "my file" gives "MYFILE".
std::string Valid83Upper(const std::string& text)
{
    std::string result;
    for (char c : text) {
        if (IsValid83Character(c))
            result.push_back(AsciiUpper(c));
    }
    return result;
}

// Both parts are upper case and hold only allowed characters. The base may still be too long and
// is cut when the number is added; the extension has no point and at most three characters.
struct ShortNameParts {
    std::string base;
    std::string extension;
};

ShortNameParts SplitForShortName(const std::string& name)
{
    // Leading points do not start an extension (".profile" gives PROFIL~1).
    const size_t start = name.find_first_not_of('.');
    const std::string stripped = start == std::string::npos ? std::string() : name.substr(start);
    // Only the last point divides: "archive.tar.gz" gives the base "ARCHIVETAR" and the extension
    // "GZ".
    const size_t dot = stripped.find_last_of('.');
    ShortNameParts parts;
    parts.base = Valid83Upper(dot == std::string::npos ? stripped : stripped.substr(0, dot));
    // Filtering comes before cutting, so a dropped character uses up none of the three places.
    if (dot != std::string::npos)
        parts.extension = Valid83Upper(stripped.substr(dot + 1)).substr(0, 3);
    // A name without a single usable character in its base still needs something before the
    // number.
    if (parts.base.empty())
        parts.base = "_";
    return parts;
}

// Number and base share eight places: 1 leaves six characters of the base, 10 leaves five, and
// 9999999 leaves none. "ARCHIVETAR" with "GZ" and 1 becomes "ARCHIV~1.GZ".
std::string ComposeShortName(const ShortNameParts& parts, unsigned number)
{
    const std::string suffix = "~" + std::to_string(number);
    const size_t stemLength = suffix.size() < 8 ? 8 - suffix.size() : 0;
    std::string result = parts.base.substr(0, stemLength) + suffix;
    if (!parts.extension.empty())
        result += "." + parts.extension;
    return result;
}

bool HasDriveLetter(const std::string& name)
{
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// Only a whole component counts: "a/../b" has one, "a..b" does not. Backslashes do not divide
// here, so a stored name must go through FromStoredName first.
bool HasParentComponent(const std::string& name)
{
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const size_t length = (slash == std::string::npos ? name.size() : slash) - start;
        if (length == 2 && name.compare(start, 2, "..") == 0)
            return true;
        if (slash == std::string::npos)
            return false;
        start = slash + 1;
    }
}

// The target of a link, "" when it cannot be read.
std::string LinkTarget(const std::string& link)
{
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    // readlink cuts a long target without saying so. A completely filled buffer may therefore hold
    // only part of it and counts as unreadable.
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return {};
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// The components of the path as the kernel walks it for a writer: every link followed,
// a dangling one too, since creating the file creates the link's target; "." and ".."
// taken where the walk has got to. Empty when the links loop or one cannot be read.
std::vector<std::string> ComponentsAsWritten(const std::string& path, bool* ok)
{
    constexpr int kMaxLinks = 40;  // the kernel's own limit
    std::vector<std::string> pending;  // the next component last
    // Puts the components on in reverse, so the first is taken next, ahead of what was already
    // waiting. The root and the empty part after a trailing slash are left out.
    const auto schedule = [&pending](const std::filesystem::path& part) {
        std::vector<std::string> parts;
        for (const auto& component : part.relative_path())
            if (!component.empty())
                parts.push_back(component.string());
        pending.insert(pending.end(), parts.rbegin(), parts.rend());
    };
    std::error_code error;
    schedule(std::filesystem::absolute(path.empty() ? std::string(".") : path, error));
    *ok = !error;
    std::vector<std::string> real;
    int links = 0;
    while (*ok && !pending.empty()) {
        // pending works as a stack, while real holds the components settled so far, none of them a
        // link when it was looked at.
        const std::string component = pending.back();
        pending.pop_back();
        if (component == ".")
            continue;
        if (component == "..") {
            // Above the root is the root again, so ".." with nothing left is dropped.
            if (!real.empty())
                real.pop_back();
            continue;
        }
        std::string candidate;
        for (const std::string& part : real)
            candidate += "/" + part;
        candidate += "/" + component;
        struct stat info;
        // An entry that does not exist has no link to follow and is kept as named, which lets the
        // path of a new file pass.
        if (::lstat(candidate.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            real.push_back(component);
            continue;
        }
        // The link's own name is not added to real, so a relative target continues from the folder
        // holding the link. For "/srv/data/cur" pointing to "../x", ".." removes "data" and the
        // result is "/srv/x". A link to itself is given up at the 41st step.
        const std::string target = LinkTarget(candidate);
        *ok = ++links <= kMaxLinks && !target.empty();
        // An absolute target starts again from the root.
        if (!target.empty() && target.front() == '/')
            real.clear();
        schedule(target);
    }
    return *ok ? real : std::vector<std::string>();
}

// True when the path, with its links followed (a dangling one too), lies strictly below the
// folder. Both are taken in their real spelling, as a reader finds them whatever their case.
bool LiesInside(const std::string& path, const std::string& folder)
{
    bool folderOk = false;
    bool pathOk = false;
    const std::vector<std::string> base = ComponentsAsWritten(ResolvePathForWriting(folder), &folderOk);
    const std::vector<std::string> target = ComponentsAsWritten(ResolvePathForWriting(path), &pathOk);
    // Comparing components and not characters keeps "/a/bc" out of "/a/b". The size test excludes
    // the folder itself, and a path that cannot be followed counts as outside.
    return folderOk && pathOk && target.size() > base.size() &&
           std::equal(base.begin(), base.end(), target.begin());
}

}  // namespace

// write may take fewer bytes than offered, so the loop goes on until all are taken. On false,
// errno holds the reason for the caller, and part of the data may already be written.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing would never end the loop; it counts as a full disk.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        // If 60 of 100 bytes were taken, the next round offers the 40 from offset 60.
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Two names have the same key exactly when NamesEqualIgnoringCase holds, so the key can serve in
// sets and maps.
std::u32string CaseKey(const std::string& name)
{
    return FoldedName(name);
}

bool NamesEqualIgnoringCase(const std::string& first, const std::string& second)
{
    if (first == second)
        return true;
    // Two ASCII names fold letter by letter: compared without building their folded forms.
    // A name with other characters may fold onto an ASCII one (the Kelvin sign onto "k").
    if (IsAscii(first) && IsAscii(second))
        return first.size() == second.size() &&
               std::equal(first.begin(), first.end(), second.begin(),
                          [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    return FoldedName(first) == FoldedName(second);
}

// Orders by folded form first and by bytes second, so only identical names tie: "README" comes
// before "readme", and both before "readme2". Sorting needs the same order on both branches below,
// so a change to one must be made to the other.
bool NameLessIgnoringCase(const std::string& first, const std::string& second)
{
    if (IsAscii(first) && IsAscii(second)) {
        // Two ASCII names are compared in place, once in each direction. Only when neither is less
        // do the plain bytes decide.
        const auto lowered = [](char a, char b) { return AsciiLower(a) < AsciiLower(b); };
        if (std::lexicographical_compare(first.begin(), first.end(), second.begin(), second.end(), lowered))
            return true;
        if (std::lexicographical_compare(second.begin(), second.end(), first.begin(), first.end(), lowered))
            return false;
        return first < second;
    }
    const std::u32string a = FoldedName(first);
    const std::u32string b = FoldedName(second);
    if (a != b)
        return a < b;
    return first < second;
}

bool HasWildcards(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}

bool MatchesPattern(const std::string& name, const std::string& pattern)
{
    const std::u32string foldedName = FoldedName(name);
    const std::u32string foldedPattern = FoldedName(pattern);
    if (MatchFolded(foldedName, 0, foldedPattern, 0))
        return true;
    // A closing ".*" also matches a name without an extension: "*.*" is tried again as "*" and
    // accepts "Makefile", and "readme.*" accepts "readme".
    const size_t size = foldedPattern.size();
    if (size >= 2 && foldedPattern[size - 2] == U'.' && foldedPattern[size - 1] == U'*')
        return MatchFolded(foldedName, 0, foldedPattern.substr(0, size - 2), 0);
    return false;
}

std::string ResolvePath(const std::string& path)
{
    if (path.empty())
        return {};
    // The exact spelling wins, even when the folder holds another entry that differs only in case.
    if (EntryExists(path))
        return path;
    std::string resolved;
    // The walk looks up names but not what a trailing slash demands: "File.txt/" may resolve to
    // "file.txt/", which lstat refuses because the entry is no folder.
    if (!ResolveComponents(path, false, resolved) || !EntryExists(resolved))
        return {};
    return resolved;
}

std::string ResolvePathOrKeep(const std::string& path)
{
    std::string found = ResolvePath(path);
    return found.empty() ? path : found;
}

std::string ResolvePathForWriting(const std::string& path)
{
    if (path.empty() || EntryExists(path))
        return path;
    std::string resolved;
    // The result can be ignored: when the missing rest is kept, the walk has no way to fail.
    ResolveComponents(path, true, resolved);
    return resolved;
}

std::string WithTrailingSlash(std::string folder)
{
    // An empty folder stays empty; a slash added to it would turn the current folder into the
    // root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Works on the text alone: "a/../b" loses "a/.." even if "a" is a link leading elsewhere. If the
// current folder cannot be determined, the path comes back as given.
std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, error);
    if (error)
        return path;
    return absolute.lexically_normal().string();
}

// A folder that is missing or cannot be opened gives the same empty list as one without entries.
std::vector<FolderEntry> ListFolder(const std::string& folder)
{
    std::vector<FolderEntry> entries;
    const std::string real = ResolvePath(FolderForListing(folder));
    if (real.empty())
        return entries;
    DIR* dir = ::opendir(real.c_str());
    if (!dir)
        return entries;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(std::move(name));
    }
    ::closedir(dir);
    std::vector<std::pair<std::u32string, std::string>> keyed;
    keyed.reserve(names.size());
    // Each name is folded once here and not again in each comparison. std::move alone moves
    // nothing; the name is taken over inside emplace_back, after its key has been built.
    for (auto& name : names)
        keyed.emplace_back(FoldedName(name), std::move(name));
    // Pairs compare by key and then by name, the same order as NameLessIgnoringCase.
    std::sort(keyed.begin(), keyed.end());
    for (const auto& item : keyed)
        entries.push_back(DescribeEntry(real, item.second));
    return entries;
}

std::vector<FolderEntry> ListMatching(const std::string& folder, const std::string& pattern)
{
    std::vector<FolderEntry> entries = ListFolder(folder);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const FolderEntry& entry) { return !MatchesPattern(entry.name, pattern); }),
                  entries.end());
    return entries;
}

// Takes the path exactly as spelled, unlike FileExists. Both follow links.
bool IsRegularFileAt(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool FileExists(const std::string& path)
{
    const std::string real = ResolvePath(path);
    struct stat info;
    // stat follows links, so a dangling link that ResolvePath finds still answers false.
    return !real.empty() && ::stat(real.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const std::string& path)
{
    const std::string real = ResolvePath(path);
    struct stat info;
    return !real.empty() && ::stat(real.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool EnsureFolder(const std::string& path)
{
    if (path.empty())
        return false;
    if (FolderExists(path))
        return true;
    // Parents that exist in another case are used as they are: with "data" on disk, "Data/new"
    // creates "data/new" and no second folder beside it.
    const std::string target = ResolvePathForWriting(path);
    std::error_code error;
    std::filesystem::create_directories(target, error);
    // The state on disk decides, since create_directories also returns false when the folder was
    // already there, for example made by another process just before.
    return std::filesystem::is_directory(target, error);
}

bool RemoveFile(const std::string& path)
{
    const std::string real = ResolvePath(path);
    struct stat info;
    // lstat looks at the entry itself, so a link is removed and its target stays, even when that
    // is a folder. Real folders are refused.
    if (real.empty() || ::lstat(real.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return ::unlink(real.c_str()) == 0;
}

bool RemoveEmptyFolder(const std::string& path)
{
    const std::string real = ResolvePath(path);
    // rmdir itself refuses a folder that still has entries.
    return !real.empty() && ::rmdir(real.c_str()) == 0;
}

bool IsSameFile(const std::string& first, const std::string& second)
{
    struct stat a;
    struct stat b;
    if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0)
        return false;
    // Device and inode together identify a file, so hard links and links to the same target count
    // as the same.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies into a temporary file beside the target and renames it into place, so a copy that fails
// on the way leaves an existing target as it was.
bool CopyOneFile(const std::string& source, const std::string& target, bool failIfExists)
{
    struct stat sourceInfo;
    if (source.empty() || target.empty() || ::stat(source.c_str(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return false;
    struct stat targetInfo;
    // lstat makes a dangling link count as an existing target too, so failIfExists refuses it.
    const bool targetExists = ::lstat(target.c_str(), &targetInfo) == 0;
    if (targetExists && failIfExists)
        return false;
    // Source and target are already one file, so nothing needs copying. Going on would replace a
    // link to the source by a copy of it.
    if (targetExists && IsSameFile(source, target))
        return true;
    // Follows a link this time: a link to a folder is refused like the folder itself.
    if (targetExists && ::stat(target.c_str(), &targetInfo) == 0 && S_ISDIR(targetInfo.st_mode))
        return false;
    if (!target.empty() && target.back() == '/')
        return false;

    FileDescriptor in(OpenRegularFileForReading(source));
    if (in.Get() < 0)
        return false;
    // The same folder as the target, because rename cannot move a file to another file system.
    std::string temporary = JoinPath(ParentFolder(target), ".copy-XXXXXX");
    FileDescriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (out.Get() < 0)
        return false;
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    // mkostemp creates the file for its owner alone, so the source's permission bits are set here,
    // without set-user-ID and the like. The times come last, as writing would change them again.
    const bool written = CopyBytes(in.Get(), out.Get()) && ::fchmod(out.Get(), sourceInfo.st_mode & 0777) == 0 &&
                         ::futimens(out.Get(), times) == 0;
    // Close runs first in any case, so a write error reported only there stops the rename.
    // Renaming over a link replaces the link and leaves its target untouched.
    if (!out.Close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// False also covers a file that cannot be opened or read, so it does not prove that the contents
// differ.
bool FileContentsEqual(const std::string& first, const std::string& second)
{
    FileDescriptor a(OpenRegularFileForReading(first));
    FileDescriptor b(OpenRegularFileForReading(second));
    struct stat infoA;
    struct stat infoB;
    if (a.Get() < 0 || b.Get() < 0 || ::fstat(a.Get(), &infoA) != 0 || ::fstat(b.Get(), &infoB) != 0)
        return false;
    if (!S_ISREG(infoA.st_mode) || !S_ISREG(infoB.st_mode) || infoA.st_size != infoB.st_size)
        return false;
    std::vector<char> bufferA(1 << 16);
    std::vector<char> bufferB(1 << 16);
    while (true) {
        // ReadFull returns less than the buffer only at the end of a file. Plain reads could stop
        // at different places and make equal files look different.
        const ssize_t gotA = ReadFull(a.Get(), bufferA.data(), bufferA.size());
        const ssize_t gotB = ReadFull(b.Get(), bufferB.data(), bufferB.size());
        if (gotA < 0 || gotB < 0 || gotA != gotB)
            return false;
        // Both files ended together with no difference found; two empty files get here in the
        // first round.
        if (gotA == 0)
            return true;
        if (std::memcmp(bufferA.data(), bufferB.data(), static_cast<size_t>(gotA)) != 0)
            return false;
    }
}

std::uint64_t FreeBytes(const std::string& path)
{
    return ::GetDiskFreeBytes(path);
}

std::string ProgramFile()
{
    std::string buffer(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // A filled buffer may hold a cut path, so it is not used. Qt is asked next, which needs an
    // application object.
    if (length > 0 && static_cast<size_t>(length) < buffer.size()) {
        buffer.resize(static_cast<size_t>(length));
        return buffer;
    }
    if (QCoreApplication::instance())
        return FromQtPath(QCoreApplication::applicationFilePath()).native();
    return {};
}

std::string ProgramFolder()
{
    const std::string file = ProgramFile();
    const size_t slash = file.find_last_of('/');
    // Keeps the closing slash, so a name can be appended directly: "/opt/x/prog" gives "/opt/x/".
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

std::string SystemTempFolder()
{
    const char* variable = std::getenv("TMPDIR");
    std::string folder = (variable && *variable) ? variable : "/tmp";
    // Trailing slashes go, but a lone "/" stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    struct stat info;
    // A TMPDIR that names no folder gives an empty result; "/tmp" is not tried in its place.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    return folder;
}

bool IsShortNameCharacter(char c)
{
    return IsValid83Character(c);
}

// Accepts lower case as well. "name." and ".abc" fail because a part on one side of the point
// would be empty.
bool IsShortName83(const std::string& name)
{
    const size_t dot = name.find('.');
    if (dot == std::string::npos)
        return IsValid83Part(name, 8);
    if (name.find('.', dot + 1) != std::string::npos)
        return false;
    return IsValid83Part(name.substr(0, dot), 8) && IsValid83Part(name.substr(dot + 1), 3);
}

std::string ShortName83(const std::string& name)
{
    if (name.empty() || IsShortName83(name))
        return name;
    // Knows nothing of neighbouring names, so the number is 1: "long file name.text" gives
    // "LONGFI~1.TEX". For names that share a folder, ShortNames83 keeps the results apart.
    return ComposeShortName(SplitForShortName(name), 1);
}

// Gives out names in two passes, so a made-up name cannot take one that a file already bears. With
// "longna~1.txt", "Longname1.txt" and "Longname2.txt", the first keeps its name and the others
// become "LONGNA~2.TXT" and "LONGNA~3.TXT". Each result stands at the index of its name.
std::vector<std::string> ShortNames83(const std::vector<std::string>& names)
{
    std::vector<size_t> order(names.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Numbers are handed out in sorted order, so they do not depend on the order in which the
    // names came.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return NameLessIgnoringCase(names[a], names[b]); });

    std::vector<std::string> result(names.size());
    std::set<std::u32string> taken;
    std::vector<size_t> numbered;
    for (size_t index : order) {
        const std::string& name = names[index];
        // The insert must come last, so that only valid short names are claimed. It fails for a
        // second name that differs only in case, which is then numbered like a long one.
        if (!name.empty() && IsShortName83(name) && taken.insert(FoldedName(name)).second)
            result[index] = name;
        else
            numbered.push_back(index);
    }
    for (size_t index : numbered) {
        const ShortNameParts parts = SplitForShortName(names[index]);
        // 9999999 is the last number that fits eight places with its "~". If all were taken, the
        // result would stay empty.
        for (unsigned number = 1; number < 10000000; ++number) {
            std::string candidate = ComposeShortName(parts, number);
            if (taken.insert(FoldedName(candidate)).second) {
                result[index] = std::move(candidate);
                break;
            }
        }
    }
    return result;
}

std::string FromStoredName(const std::string& stored)
{
    std::string name = stored;
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

std::string ToStoredName(const std::string& name)
{
    std::string stored = name;
    std::replace(stored.begin(), stored.end(), '/', '\\');
    return stored;
}

std::string BareFileName(const std::string& name)
{
    // Takes both separators, so it works on stored and local names alike. Without one, "C:a.txt"
    // still loses its drive.
    const size_t separator = name.find_last_of("/\\");
    if (separator != std::string::npos)
        return name.substr(separator + 1);
    return HasDriveLetter(name) ? name.substr(2) : name;
}

std::string WithoutExtension(const std::string& name)
{
    const size_t point = name.rfind('.');
    const size_t separator = name.find_last_of("/\\");
    // A point before the last separator belongs to a folder: "v1.2/readme" stays whole, while
    // "v1.2/readme.txt" loses ".txt".
    if (point == std::string::npos || (separator != std::string::npos && point < separator))
        return name;
    return name.substr(0, point);
}

// "sub\\a.txt" gives "sub/a.txt" and keeps its folder, but an absolute name such as
// "C:\\data\\a.txt" keeps only "a.txt". A name with a ".." component left gives "", which callers
// must take as a refusal.
std::string LocalStoredName(const std::string& stored)
{
    std::string name = FromStoredName(stored);
    if (HasDriveLetter(name) || (!name.empty() && name.front() == '/'))
        name = BareFileName(name);
    return HasParentComponent(name) ? std::string() : name;
}

std::string StoredNamePath(const std::string& folder, const std::string& stored)
{
    const std::string name = LocalStoredName(stored);
    if (name.empty())
        return {};
    const std::string path = WithTrailingSlash(folder) + name;
    // A name without ".." can still lead out through a link inside the folder, so the path is
    // checked once more with its links followed.
    return LiesInside(path, folder) ? path : std::string();
}

bool WriteStaysInside(const std::string& folder, const std::string& path)
{
    // LiesInside takes the path first and the folder second, the reverse of this function.
    return LiesInside(path, folder);
}

// Returns a descriptor that the caller must close, or -1 with the reason in errno. The type is
// checked before the open, since opening a FIFO can wait for its other end, and again afterwards
// on the descriptor, which shows what was really opened.
int OpenRegularFileForReading(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // Without waiting, in case the entry was replaced by a FIFO since the check.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0)
        return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // The flag was wanted for the open alone; it is taken off again so that the caller gets a
    // descriptor with ordinary reads.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return -1;
    // Without the release, the destructor would close the descriptor being returned.
    return file.Release();
}

}  // namespace platform
