#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Names are compared as the stored projects and the panel expect: ignoring case. Valid
// UTF-8 folds by Unicode case folding; other bytes compare as they are.
bool NamesEqualIgnoringCase(const std::string& first, const std::string& second);
// The key two names share exactly when they are equal ignoring case, for sets and maps.
std::u32string CaseKey(const std::string& name);
// The order of every folder listing: case-insensitive, exact bytes breaking ties, so
// "the first match" is the same on every file system.
bool NameLessIgnoringCase(const std::string& first, const std::string& second);

// Windows wildcards, case-insensitive: "*" any run of characters, "?" one character;
// a trailing ".*" also matches a name without that part, so "*.*" means "*".
bool HasWildcards(const std::string& text);
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The existing entry whatever the case of each component, in its real spelling; the text
// otherwise stays as given (relative stays relative, no folder is lower-cased). An entry
// spelt exactly as given wins over one differing in case. Empty when nothing exists.
std::string ResolvePath(const std::string& path);
// The same for a file about to be read: its real spelling, or the path as given when
// nothing exists, so the reader reports the name it was asked for.
std::string ResolvePathOrKeep(const std::string& path);
// For a file about to be written: the real spelling of the longest existing part, the
// rest as given, so an existing "IMAGE" folder or "Pic.BMP" file is reused.
std::string ResolvePathForWriting(const std::string& path);
// Made absolute against the current folder; "." and ".." components are folded.
std::string AbsolutePath(const std::string& path);
// The folder ending with "/", ready for a name to be appended; an empty folder (the
// current one) stays empty.
std::string WithTrailingSlash(std::string folder);

enum class EntryKind {
    File,          // a regular file, or a link to one
    Folder,        // a real folder, never a link
    LinkToFolder,  // listed, but never entered by a recursive walk
    Other          // dangling links, devices, sockets
};

struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::Other;
    bool isLink = false;
    std::uint64_t size = 0;  // of the file (through a link), 0 for everything else
};

// The entries of a folder (found case-insensitively) without "." and "..", sorted by
// NameLessIgnoringCase. Links are reported, not followed into folders. An unreadable or
// missing folder gives an empty list.
std::vector<FolderEntry> ListFolder(const std::string& folder);
// Those entries whose names match the pattern.
std::vector<FolderEntry> ListMatching(const std::string& folder, const std::string& pattern);

// A regular file (or a link to one) exactly as spelt, with no case-insensitive search,
// for files whose name this program chose itself.
bool IsRegularFileAt(const std::filesystem::path& path);

// Existence tests and small changes, each finding the entry case-insensitively.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// True when the folder exists afterwards; missing folders of the path are created.
bool EnsureFolder(const std::string& path);
// Removes a file or link (never a link's target).
bool RemoveFile(const std::string& path);
// Removes a folder only when it is empty.
bool RemoveEmptyFolder(const std::string& path);

// The same file by device and inode, so a name differing in case, a link or a short
// alias on a vfat carrier are all recognised. False when either does not exist.
bool IsSameFile(const std::string& first, const std::string& second);

// Copies one file (exact paths). Copying a file onto itself copies nothing and succeeds.
// The bytes go to a temporary file beside the target, renamed over it only when complete,
// so a failed copy leaves an existing target whole. The copy takes the source's
// permission bits and modification time, as the panel tools expect of a copied file.
// Writes all the bytes to the descriptor, again after an interruption; false with errno
// set when a write fails or takes nothing.
bool WriteAll(int fd, const char* data, size_t size);
bool CopyOneFile(const std::string& source, const std::string& target, bool failIfExists);
// Byte-wise comparison in blocks; false when either cannot be read or the sizes differ.
bool FileContentsEqual(const std::string& first, const std::string& second);

// Readers take regular files only (or links to them): a folder, FIFO, device or socket is
// refused before it is opened, since opening a FIFO waits for a writer and a device may act
// on being opened. The descriptor opened for reading (exact path), or -1 with errno set.
int OpenRegularFileForReading(const std::string& path);

// Bytes available to this user on the file system holding the path (or its nearest
// existing parent folder); 0 on every failure.
std::uint64_t FreeBytes(const std::string& path);

// The running executable and its folder (with a trailing "/"); empty when unknown.
std::string ProgramFile();
std::string ProgramFolder();
// The system's temporary folder without a trailing "/"; empty when it does not exist.
std::string SystemTempFolder();

// 8.3 names computed from the name alone: a name already in 8.3 form stays as it is;
// otherwise upper case, invalid characters dropped, six characters, "~1" and the first
// three characters of the extension.
bool IsShortName83(const std::string& name);
// A character that an 8.3 name may hold (letters, digits and !#$%&'()-@^_`{}~).
bool IsShortNameCharacter(char c);
std::string ShortName83(const std::string& name);
// The short names of names going into one folder together, in the order given: names are
// numbered in their case-insensitive sorted order and the number counts up past every
// name already taken (names in 8.3 form keep theirs unless two are equal ignoring case).
std::vector<std::string> ShortNames83(const std::vector<std::string>& names);

// Names from stored files use "\"; inside the program "/" is used.
std::string FromStoredName(const std::string& stored);
std::string ToStoredName(const std::string& name);
// The last component, whichever separator the name uses.
std::string BareFileName(const std::string& name);
// The name without its extension (from the last point on); a point before the last
// separator ("/" or "\") belongs to a folder and starts none.
std::string WithoutExtension(const std::string& name);
// A stored name made local: separators converted, and a name with a drive letter or an
// absolute path reduced to its file name, so it is looked for in the caller's folder. A
// name with ".." as a component would leave that folder: it has no local form and gives
// "", which callers treat like the name of a missing file.
std::string LocalStoredName(const std::string& stored);
// The path a name read from a stored file (mask, picture, text, help, recipe, tag file)
// has in the folder it is joined to: the folder and the local name. "" when the name is
// empty or leaves the folder, by a ".." component or by a link (dangling or not) leading out;
// callers report that like a missing file. Every path built from a stored name comes here.
std::string StoredNamePath(const std::string& folder, const std::string& stored);

// The same rule for a file about to be written under the folder (the project, a fetch
// target): true when the path, and every folder on its way, stays below the folder with
// its links followed, a dangling link too, as the writer would create its target. A save
// asks this first and, when it is false, is refused like a file that cannot be written.
bool WriteStaysInside(const std::string& folder, const std::string& path);

}  // namespace platform
