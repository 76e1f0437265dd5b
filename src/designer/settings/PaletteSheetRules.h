#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/base/Palette.h"

// The decisions of the palette sheet, without windows: the sizes it offers, the copies
// between the working and the source palette, the names a palette is saved under and the
// palette of an 8-bit bitmap.
namespace PaletteSheetRules {

// 2, 4, ..., 256, those not above the panel's colour count.
std::vector<int> OfferedSizes(int panelColorCount);
// The entry preselected for the project's palette size: the largest size offered that is
// not above it; the first entry when none is.
int PreselectedSizeEntry(const std::vector<int>& sizes, int projectSize);

// The next index of a palette of that many entries, back to 0 after the last.
int NextIndex(int index, int count);
// Entry sourceIndex of the source into entry targetIndex of the target; false (nothing
// changed) when either index lies outside its palette.
bool CopyEntry(const CPalette& source, int sourceIndex, CPalette& target, int targetIndex);
// Every entry i below both entry counts from the source into the target.
void CopyAllEntries(const CPalette& source, CPalette& target);
// A palette of that many white entries (flags 0).
CPalette WhitePalette(int count);

enum class NameCheck { Ok, Empty, WrongExtension };
// The name typed in the save dialog as the bare file name it is saved under: a name
// without extension gets ".pvf"; another extension is refused; separators, ".." and
// nothing left are refused as empty.
NameCheck PaletteFileName(const std::string& typed, std::string* name);

enum class BitmapPalette { Ok, Unreadable, Not8Bit };
// The 256 colours of an 8-bit bitmap file (blue, green, red, reserved on disk); a bitmap
// whose table holds fewer than 256 colours is refused as not 8-bit.
BitmapPalette ReadBitmapPalette(const std::string& path, std::vector<PaletteEntry>* entries);
BitmapPalette ParseBitmapPalette(const std::vector<uint8_t>& bytes, std::vector<PaletteEntry>* entries);

// Whether the display can show the palette being edited beside the project's: at least
// twice the panel's colour count (16 bits per pixel and more always can).
bool DisplayCanEdit(int bitsPerPixel, int panelColorCount);

// The palette report's table: groups of index, red, green, blue across the page, and the
// rows of each page.
struct ReportLayout {
    int groups = 1;
    int rows = 0;
    int pages = 1;
};
// rowsPerPage is the number of rows that fit below the header line (at least 1 is used).
ReportLayout LayOutReport(int entryCount, int rowsPerPage, int groups);
// The entry shown in row r of group g on page p; -1 past the last entry.
int ReportEntry(const ReportLayout& layout, int entryCount, int page, int group, int row);
// How many groups fit: the first takes 29 average character widths, each further one 32.
int ReportGroups(int widthInCharacters);

}  // namespace PaletteSheetRules
