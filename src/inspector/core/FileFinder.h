#pragma once

#include <string>
#include <vector>

#include "platform/Files.h"

// The file search of the inspector: every scan of a folder by a wildcard pattern uses a
// local instance. Names match case-insensitively and in the sorted order of the folder
// listing, so "the first match" is the same on every file system; "*.*" means "*".
//
// The loop takes entries until FindNextFile returns false and handles the entry it
// stands on after each call, the last one included:
//     bool more = finder.FindFile(pattern);
//     while (more) { more = finder.FindNextFile(); ... finder.GetFileName() ... }
class CFileFinder {
public:
    CFileFinder() = default;
    ~CFileFinder() { Close(); }
    CFileFinder(const CFileFinder&) = delete;
    CFileFinder& operator=(const CFileFinder&) = delete;

    // The pattern is a folder and a wildcard name ("/base/APPL/*.VFX"); true when
    // something matches.
    bool FindFile(const std::string& pattern);
    // Steps to the next entry; true while more entries follow it.
    bool FindNextFile();
    void Close();

    std::string GetFileName() const;
    std::string GetFilePath() const;
    // The file name without its extension.
    std::string GetFileTitle() const;
    // The folder searched, with a trailing "/".
    std::string GetRoot() const { return m_root; }
    bool IsDirectory() const;
    // Listings hold no "." and ".." entries.
    bool IsDots() const { return false; }
    // The current entry's name from its last "." on; the whole name without a ".".
    std::string GetExtension() const;

private:
    const platform::FolderEntry* Current() const;

    std::string m_root;
    std::vector<platform::FolderEntry> m_entries;
    size_t m_next = 0;  // the entry after the current one
};
