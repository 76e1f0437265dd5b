#pragma once

#include <cstdint>
#include <span>
#include <string>

class CProjectData;

// Loading and saving the project file at a path, found and written whatever the case of
// its existing components (its folder ending with "/" and its file
// name are the project folder and file of the side files). Results are those of
// platform::LoaderResult: 0 done, -1 the file cannot be read or written or is truncated
// or malformed, -2 the file is newer than this system (message 33002 was shown). The
// reason of a -1 goes to the error text, for logs.

// Reads the file into a project made for the load, which starts from the open project's
// text lists, their counts and synchronisation state and its project information
// without connections, users and levels and with default password settings (the fields
// an older file lacks keep their values). Only a file read without damage replaces
// the open project; after -1 or -2 the open project is as it was. The load state
// is that of CProjectData::Serialize: 0, 4, or 2 and 3 from the project information, and 1
// for a newer file; after -1 it is as it was before the call. A loaded project whose load
// state is 0, 3 or 4 gets the sorting check of its tag lists (message 979).
int LoadProjectFile(CProjectData& project, const std::string& path, std::string* error = nullptr);

// The same over the bytes of a project file, with the folder (ending with "/") and file
// name its side files are looked for by; an empty file name looks for none.
int LoadProjectBytes(CProjectData& project, std::span<const uint8_t> bytes, const std::string& projectDir,
                     const std::string& projectFile, std::string* error = nullptr);

// Stores the project (version 1.67) and writes the bytes through a temporary file and a
// rename, so a failed save leaves the old file whole.
int SaveProjectFile(CProjectData& project, const std::string& path, std::string* error = nullptr);
