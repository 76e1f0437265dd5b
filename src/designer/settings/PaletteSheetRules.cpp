/*
 * Works out sizes, copies, file names, bitmap colours and the report table for the palette sheet.
 * A bitmap goes through ReadBitmapPalette, which loads the start of the file, to
 * ParseBitmapPalette, which checks the bytes and fills the entries. For the report, ReportGroups
 * gives the groups that fit the page width, LayOutReport turns them into rows and pages, and
 * ReportEntry maps a table position back to a palette index with that same layout.
 */
#include "designer/settings/PaletteSheetRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/Files.h"

namespace PaletteSheetRules {

namespace {

constexpr int kMinSize = 2;
constexpr size_t kFileHeadSize = 14;
constexpr size_t kInfoHeadMin = 40;
constexpr int kBitmapColors = 256;
constexpr int kFirstGroupWidth = 29;
constexpr int kGroupWidth = 32;

// Reads four bytes, lowest first: 40, 0, 0, 0 gives 40. There is no range check, so the caller
// must know that at + 3 lies inside the bytes.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8)
           | (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

uint16_t ReadU16(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters because tolower is undefined for the negative values a signed
               // char can hold.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// A panel with 16 colours gets 2, 4, 8 and 16; one with fewer than 2 gets an empty list.
std::vector<int> OfferedSizes(int panelColorCount)
{
    std::vector<int> sizes;
    for (int size = kMinSize; size <= CPalette::kMaxEntries && size <= panelColorCount; size *= 2)
        sizes.push_back(size);
    return sizes;
}

// Relies on sizes in ascending order, as OfferedSizes builds them, because the last match wins:
// for 2, 4, 8, 16 and a project size of 10 the result is entry 2, the size 8.
int PreselectedSizeEntry(const std::vector<int>& sizes, int projectSize)
{
    int entry = 0;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] <= projectSize)
            entry = static_cast<int>(i);
    return entry;
}

int NextIndex(int index, int count)
{
    return count <= 0 || index + 1 >= count ? 0 : index + 1;
}

bool CopyEntry(const CPalette& source, int sourceIndex, CPalette& target, int targetIndex)
{
    if (sourceIndex < 0 || sourceIndex >= source.GetEntryCount() || targetIndex < 0
        || targetIndex >= target.GetEntryCount())
        return false;
    PaletteEntry entry = source.GetEntry(sourceIndex);
    // The flags of the source entry are not carried over; the target gets the colour alone.
    entry.flags = 0;
    return target.SetEntry(targetIndex, entry);
}

void CopyAllEntries(const CPalette& source, CPalette& target)
{
    // Bounded by the smaller palette: a 256-colour bitmap never runs past a smaller one.
    const int count = std::min(source.GetEntryCount(), target.GetEntryCount());
    for (int i = 0; i < count; ++i)
        CopyEntry(source, i, target, i);
}

CPalette WhitePalette(int count)
{
    CPalette palette;
    palette.CreatePalette(std::vector<PaletteEntry>(static_cast<size_t>(std::max(0, count)), {255, 255, 255, 0}));
    return palette;
}

NameCheck PaletteFileName(const std::string& typed, std::string* name)
{
    std::string bare = typed;
    // A name of spaces alone becomes empty here, since the search then returns npos and everything
    // is erased.
    bare.erase(0, bare.find_first_not_of(' '));
    bare.erase(bare.find_last_not_of(' ') + 1);
    if (bare.empty() || bare == "." || bare == ".." || bare.find_first_of("/\\") != std::string::npos)
        return NameCheck::Empty;
    // The last dot decides: "a.b.pvf" passes, while "a.b" and "a." are refused for their
    // extension.
    const size_t dot = bare.rfind('.');
    if (dot == std::string::npos) {
        bare += ".pvf";
    } else if (!EqualsIgnoringCase(bare.substr(dot + 1), "pvf")) {
        return NameCheck::WrongExtension;
    }
    // Four characters are just ".pvf", with no name before it. The output name is written after
    // this last check, so a refused name leaves it untouched.
    if (bare.size() <= 4)
        return NameCheck::Empty;
    *name = bare;
    return NameCheck::Ok;
}

BitmapPalette ParseBitmapPalette(const std::vector<uint8_t>& bytes, std::vector<PaletteEntry>* entries)
{
    // The 54 bytes demanded here cover the fixed fields read below, the last of which ends at byte
    // 49, and keep the subtraction of the file head from going below zero.
    if (bytes.size() < kFileHeadSize + kInfoHeadMin || bytes[0] != 'B' || bytes[1] != 'M')
        return BitmapPalette::Unreadable;
    const uint32_t infoSize = ReadU32(bytes, kFileHeadSize);
    // Only the Windows info heads carry 4-byte colour entries.
    if (infoSize < kInfoHeadMin || infoSize > bytes.size() - kFileHeadSize)
        return BitmapPalette::Unreadable;
    const uint16_t bitCount = ReadU16(bytes, kFileHeadSize + 14);
    const uint32_t colorsUsed = ReadU32(bytes, kFileHeadSize + 32);
    if (bitCount != 8)
        return BitmapPalette::Not8Bit;
    // A count of 0 in the head stands for the full table of an 8-bit bitmap.
    const uint32_t colors = colorsUsed == 0 ? kBitmapColors : colorsUsed;
    if (colors != kBitmapColors)
        return BitmapPalette::Not8Bit;
    const size_t table = kFileHeadSize + infoSize;
    // The table start is at most the byte count after the check of infoSize, so this difference
    // cannot wrap.
    if (bytes.size() - table < static_cast<size_t>(kBitmapColors) * 4)
        return BitmapPalette::Unreadable;
    entries->clear();
    for (int i = 0; i < kBitmapColors; ++i) {
        const size_t at = table + static_cast<size_t>(i) * 4;
        // The file keeps blue first, so the bytes are taken in reverse to give red, green, blue.
        entries->push_back({bytes[at + 2], bytes[at + 1], bytes[at], 0});
    }
    return BitmapPalette::Ok;
}

BitmapPalette ReadBitmapPalette(const std::string& path, std::vector<PaletteEntry>* entries)
{
    if (!platform::IsRegularFileAt(path))
        return BitmapPalette::Unreadable;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return BitmapPalette::Unreadable;
    // The head and the colour table are all that is read: a picture is never loaded whole.
    std::vector<uint8_t> bytes(kFileHeadSize + 124 + static_cast<size_t>(kBitmapColors) * 4);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Cut to what was really read, so that the length checks of the parser also catch a short
    // file.
    bytes.resize(static_cast<size_t>(file.gcount()));
    return ParseBitmapPalette(bytes, entries);
}

// An 8-bit display shows 256 colours, enough for a panel of 128 but not for one of 256. The early
// return keeps the shift below 16.
bool DisplayCanEdit(int bitsPerPixel, int panelColorCount)
{
    if (bitsPerPixel >= 16)
        return true;
    const int64_t colors = int64_t{1} << std::max(0, bitsPerPixel);
    return colors >= int64_t{2} * panelColorCount;
}

// If everything fits one page, the entries are spread over the groups: 100 entries, 60 rows and 2
// groups give 50 rows. Otherwise pages are filled: with 40 rows a page holds 80, so 100 entries
// need 2 pages. No entries give one page with 0 rows.
ReportLayout LayOutReport(int entryCount, int rowsPerPage, int groups)
{
    ReportLayout layout;
    layout.groups = std::max(1, groups);
    const int perPage = std::max(1, rowsPerPage);
    const int count = std::max(0, entryCount);
    if (count <= perPage * layout.groups) {
        layout.rows = (count + layout.groups - 1) / layout.groups;
        layout.pages = 1;
    } else {
        layout.rows = perPage;
        const int perSheet = perPage * layout.groups;
        layout.pages = (count + perSheet - 1) / perSheet;
    }
    return layout;
}

// Counts whole columns first: with 2 groups of 40 rows, page 1, group 0, row 5 is entry 85. Page,
// group and row must not be negative, as only the upper end is checked.
int ReportEntry(const ReportLayout& layout, int entryCount, int page, int group, int row)
{
    const int entry = (page * layout.groups + group) * layout.rows + row;
    return entry < entryCount ? entry : -1;
}

// For 93 characters, 29 + 32 = 61 and 29 + 64 = 93 still fit but 125 does not, so the result is 3.
// A narrower page than the first group needs still gets 1.
int ReportGroups(int widthInCharacters)
{
    int groups = 1;
    while (kFirstGroupWidth + groups * kGroupWidth <= widthInCharacters)
        ++groups;
    return groups;
}

}  // namespace PaletteSheetRules
