#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DiskSpace.h"

namespace platform {
class CompileLog;
class Progress;
}  // namespace platform

// Path texts use "/" as the folder separator; none of these touch the disk.

// Up to and including the first "/"; empty when there is none ("/" for an absolute path).
std::string GetPathRoot(const std::string& path);
// Up to and including the last "/"; empty when there is none.
std::string GetDirectoryPart(const std::string& path);
// After the last "/"; the whole text without one; empty when the path ends with "/".
std::string GetFileNamePart(const std::string& path);
// Before the last point anywhere in the path (a point in a folder name counts too).
std::string StripExtension(const std::string& path);
// After the last point, without it; empty when there is none.
std::string GetExtension(const std::string& path);
// Removes one "/" at the end, if any.
std::string StripTrailingBackslash(const std::string& path);

// The long name (without its folder) of the file whose 8.3 alias the name is, when the
// name holds "~" and such a file exists; otherwise the name unchanged. A relative name
// is taken in the given folder (as it stands when the folder is empty).
std::string ResolveShortFileName(const std::string& name, const std::string& folder = std::string());

// Names are found whatever their case; "*.*" means every name; listings run in
// case-insensitive order; symbolic links are never followed into folders.

// True when something matches the pattern (a folder too, unless files only); the out
// path receives the match in its real spelling. The subfolder search goes depth first.
bool FindFileByPattern(const std::string& pattern, std::string* found = nullptr, bool searchSubfolders = false,
                       bool filesOnly = false);
// True when both files exist and hold the same bytes.
bool FilesEqual(const std::string& first, const std::string& second);
// Copies one file; with the compare-first flag equal files are left as they are. A copy
// onto itself succeeds without copying. A failure is reported with message 33029 into the
// log, or in a message box without one, when the report flag is set.
bool CopyFileChecked(const std::string& source, const std::string& target, bool failIfExists, bool report,
                     platform::CompileLog* log, bool compareFirst);
// The bytes of the matching files; a pattern ending in "*.*" adds whole subfolder trees.
double GetFilesSize(const std::string& pattern, int* fileCount = nullptr);
// Appends the names of the matching files; false when no array is given.
bool ListFiles(std::vector<std::string>* names, const std::string& pattern, int* count, bool keepExtension,
               bool clearFirst, bool noDuplicates, bool subfolders, bool fullPath);
// Deletes the matching entries of the folder (and with the subfolders flag the matching
// folders with their content); the folder itself stays. Refuses an empty folder text and
// the root folder, and then returns false; deletion failures are ignored.
bool DeleteFolderFiles(const std::string& folder, bool subfolders, const std::string& pattern);
// Copies the matching files of the source folder into the target folder, asking
// message 112 before an overwrite and message 1596 after a failed copy. 1 done, 3 aborted.
int CopyDirectoryTree(const std::string& source, const std::string& target, bool subfolders, bool compareFirst,
                      const std::string& pattern, bool askBeforeOverwriting, platform::Progress* progress);
// Copies the matching files, asking the four-button overwrite question; "yes to all" and
// "no to all" are kept in the shared answer (-1 ask). Failures are reported; always 1.
int CopyFolderChecked(const std::string& source, const std::string& target, bool subfolders, bool compareFirst,
                      const std::string& pattern, platform::CompileLog* log, bool askBeforeOverwriting,
                      int* answer);
// Always 0: no limits of the old 16-bit system family apply here.
int GetWin9xVersion();
