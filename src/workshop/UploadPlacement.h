#pragma once

#include <string>

#include "designer/transfer/PanelUploads.h"

// Result codes of placing an upload's files.
namespace UploadPlacement {
inline constexpr int FileNotFound = 1;
inline constexpr int DirectoryFile = 50;
}  // namespace UploadPlacement

// Puts the files an upload received in the temporary folder into their folders below the
// target root, by the directory file that came with them (the first "*.dir" there), read
// in the upload's mode (0 passwords, 1 recipes, 2 everything, 3 the compiled project).
// A received file that the directory file does not list exactly once ends the placing
// with 1 and its name; a missing or unreadable directory file gives 50. Each file is
// moved by MoveUploadedFiles, which asks before overwriting; only a ".pwm" file is
// stored as the password file. 0 when every file is placed.
int PlaceUploadedFiles(const UploadScope& scope, CPanelConnection& conn, const std::string& tempFolder,
                       const std::string& targetRoot, std::string& failedName, int mode, int* overwriteAnswer,
                       int progressBase);
