#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CPalette;

// Palette files (extension "pvf"): a RIFF palette, little-endian: "RIFF", u32 16 + 4n,
// "PAL data", u32 4 + 4n, u16 version 0x0300, u16 n, then n entries of red, green, blue,
// flags. The reader checks the head against the file: every palette file is written with
// this head, and anything else named .pvf is not a palette.

inline constexpr const char* kDefaultPaletteFile = "STD1_256.PVF";
inline constexpr const char* kPaletteExtension = "pvf";

// The bytes of the palette as a palette file (flags written as 0).
std::vector<uint8_t> RiffPaletteBytes(const CPalette& palette);

// Replaces the palette with the 256-entry palette of the file: the file's n entries first,
// black with flags 0 after them. 1 when the file was read; 0, with message 205 and the
// path, when it cannot be read, is shorter than the 24-byte head, or its head is not a
// palette head of at most 256 entries that the file holds (signature, chunk sizes,
// version 0x0300); the palette then stays as it was.
int LoadPaletteFile(const std::string& path, CPalette& palette);

// Writes the palette in the file format, through a temporary file. 1 written; 0 when the
// palette was never created, or, with message 471 and the path, when the file cannot be
// written.
int WriteRiffPalette(const std::string& path, const CPalette& palette);

// Copies every entry of the source into the target. 0, with the target unchanged, when
// the entry counts differ; 1 otherwise.
int CopyPaletteEntries(const CPalette& source, CPalette& target);

// The palette file's name reduced to a bare file name ("" when nothing of it is left,
// e.g. ".."), so a name from a project file never reaches outside its folder. A name
// without extension gets ".pvf".
std::string BarePaletteFileName(const std::string& name);

// Where SelectPaletteFile looks and what it asks.
class PaletteFileChooser {
public:
    virtual ~PaletteFileChooser() = default;
    // An open dialog for an existing palette file with that title, filter (in the
    // "text|patterns||" form), initial name and start folder (empty: the dialog's own).
    // The chosen path, or "" for Cancel.
    virtual std::string ChoosePaletteFile(const std::string& title, const std::string& filter,
                                          const std::string& initialName, const std::string& startFolder) = 0;
};

struct PaletteFolders {
    std::string projectDir;  // ends with "/"
    std::string programDir;  // ends with "/"
};

// Finds or chooses the project's palette file and loads it. Without forceDialog a given
// name is looked for in the project folder, then in the program folder; otherwise, or
// when it is not found, the dialog asks (starting in the project folder unless forced).
// A file from outside the project folder that loaded is copied in and the project marked
// modified, or, with copyLater given, only its path is put there for the caller to copy
// when it applies the palette (a file that is no palette is never copied). With compare
// set, choosing the project's current palette file (projectPaletteName in the project
// folder) changes nothing and gives 0. When loading fails both names are cleared and
// message 33097 asks whether to choose again. 1 loaded, 0 cancelled.
int SelectPaletteFile(bool forceDialog, CPalette& palette, std::string& paletteName, bool compare,
                      std::string* projectPaletteName, const PaletteFolders& folders, PaletteFileChooser& chooser,
                      std::string* copyLater = nullptr);

// Copies the palette file that SelectPaletteFile left to copy to the target path in the
// project folder: 1 copied or nothing to copy; 0, with message 120 and the target, when
// it cannot be copied.
int CopyChosenPaletteFile(const std::string& source, const std::string& target);
