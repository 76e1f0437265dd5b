#pragma once

#include <string>

// The folders of the compiled project tree, below the base folder. The runtime spells
// them in upper case; every file is found whatever the case of the tree on disk.
inline constexpr char kDataFolder[] = "DATA/";
inline constexpr char kApplFolder[] = "APPL/";
inline constexpr char kBmpFolder[] = "APPL/BMP/";
inline constexpr char kTextFolder[] = "APPL/TXT/";
inline constexpr char kFontFolder[] = "APPL/FONTS/";
inline constexpr char kMaskFolder[] = "APPL/MVF/";
inline constexpr char kRuntimeFolder[] = "RUNTIME/";
inline constexpr char kProjectFileExtension[] = ".VFX";

// The base folder joined with a relative path of the tree.
std::string RuntimePath(const std::string& relative);

// The base folder is the parent of the given working folder (the tree's runtime folder,
// where the designer starts the inspector), with a trailing "/".
void SetBaseDirectory(const std::string& workingFolder);
// The first project file of the APPL folder becomes the project; without one, system
// message 12 as a fatal error and false.
bool FindProjectFile();
// Creates every level of the relative path ("APPL/BMP/") below the base that is missing.
bool MakeDirectoryPath(const std::string& base, const std::string& relative);
// The runtime folders in their order; the first failure ends it with false.
bool CreateProjectFolders();
