#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class COneBmp;
class CProjectData;

namespace platform {
class CompileLog;
}

// The image list file: the bitmap numbers of the project's bitmap list with the picture
// file names. It serves as the compiled image list in the output tree (names with the
// panel's picture extension) and as the project's bitmap list side file "<title>.blt"
// (names with "bmp", BitmapListFileName), which the compile run writes and the project
// load reads back.
//
// Head "ILTVF1" with content version 100, the entry count, 6-byte entries (number and the
// absolute offset of the name) and the zero-terminated names. Only bitmaps in use get an
// entry, in list order. Names are stored with "\" and held with "/".
//
// Storing writes the file through a temporary file and a rename. Loading replaces the list
// with the file's entries, each in use once and its name in lower case; a file without the
// signature is read as the older form (names one after the other, each followed by a zero
// and two spare bytes, numbered by position, a name that is only an extension skipped).
// Returns the number of entries stored or read (older form: positions, skipped ones
// included), or -1 when the file cannot be opened or written: the text 107 or 120 goes to
// the log as an error or, without one, into a message box, and the list stays as it was.
// The compile counter goes into the head.
int WriteImageListFile(platform::CompileLog* log, bool store, const std::string& path,
                       std::vector<std::unique_ptr<COneBmp>>& bitmaps, const std::string& extension,
                       uint32_t compileCounter);

// The name an entry carries: the file name before its last point, a point and the
// extension (appended when the name has no point).
std::string ImageListName(const std::string& fileName, const std::string& extension);

// The name of the project's bitmap list side file beside the project file: the project
// file's name without its extension and ".blt". The one name every writer and reader of
// the side file uses, so a long project name keeps its list between sessions.
std::string BitmapListFileName(const std::string& projectFile);

std::vector<uint8_t> BuildImageListFile(const std::vector<std::unique_ptr<COneBmp>>& bitmaps,
                                        const std::string& extension, uint32_t compileCounter);

// The entries of the bytes, appended to the list; the result as WriteImageListFile's.
// Counts and offsets are not trusted: names are read through bounded windows that stop
// at the end of the file, and entries beyond it are not read.
int ReadImageListFile(std::span<const uint8_t> bytes, std::vector<std::unique_ptr<COneBmp>>& bitmaps);
// False when the bytes of the signed form hold fewer entries than they count, or an entry
// whose name lies outside them: such a list was cut off. The older form has no count and
// always passes.
bool IsWholeImageList(std::span<const uint8_t> bytes);

// The display text of a panel file: "12.pcx (pump)" for a picture file of the panel's
// picture extension named by the number of a project bitmap (its name without the
// extension), "3.mvf (start)" for a mask file named by a mask number of the directory
// (the mask file's name without folder and extension), otherwise the name unchanged. A
// name is a number only when it is all decimal digits.
std::string DescribePanelFile(const std::string& fileName, const CProjectData& project,
                              const std::string& pictureExtension);
