/*
 * Runs the palette rules on palettes and bitmap bytes made in memory, so no picture file, display
 * or printer is needed. Palettes come from a ramp whose colours reveal their index, and bitmaps
 * from a small writer that fills just the head fields and the colour table. The rules pair up in
 * places: the offered sizes feed the choice of the preselected one, and the layout of the report
 * has to be computed before its entries can be asked for. Rules that fail are also checked for
 * leaving their output as it was.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "designer/settings/PaletteSheetRules.h"

// The palette sheet's rules: the sizes offered, the copies between the palettes, the names
// palettes are saved under, the palette of an 8-bit bitmap and the report's table.

namespace Rules = PaletteSheetRules;

namespace {

// Red equals the index and green runs against it, so a copied colour tells where it came from. The
// flag of 1 is there to show that copying clears it. An index has to fit a byte, which limits the
// count to 256.
CPalette Ramp(int count)
{
    std::vector<PaletteEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 1});
    CPalette palette;
    palette.CreatePalette(entries);
    return palette;
}

TEST(PaletteSheetRulesTest, ASixteenColourPanelOffersTwoToSixteen)
{
    // The sizes are powers of two up to the number of panel colours, and stop at 256 even on a
    // panel with 65536.
    EXPECT_EQ(Rules::OfferedSizes(16), (std::vector<int>{2, 4, 8, 16}));
    EXPECT_EQ(Rules::OfferedSizes(256), (std::vector<int>{2, 4, 8, 16, 32, 64, 128, 256}));
    EXPECT_EQ(Rules::OfferedSizes(65536).back(), 256);
}

struct SizeCase {
    const char* name;
    int panelColors;
    int projectSize;
    int entry;
};

void PrintTo(const SizeCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class PreselectedSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PreselectedSizeTest, TheLargestOfferedSizeNotAboveTheProjectsIsPreselected)
{
    EXPECT_EQ(Rules::PreselectedSizeEntry(Rules::OfferedSizes(GetParam().panelColors), GetParam().projectSize),
              GetParam().entry);
}

// The last number is a position in the offered list, not a size. For 256 colours the list is 2, 4,
// 8, 16, 32, 64 and so on, so a project size of 100 falls back to 64 at position 5. A size below
// the smallest entry still selects position 0.
INSTANTIATE_TEST_SUITE_P(Sizes, PreselectedSizeTest,
                         ::testing::Values(SizeCase{"ProjectSizeOffered", 256, 64, 5},
                                           SizeCase{"ProjectAboveThePanel", 16, 256, 3},
                                           SizeCase{"ProjectSizeNotAPower", 256, 100, 5},
                                           SizeCase{"ProjectBelowEveryEntry", 256, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaletteSheetRulesTest, TheSelectionWrapsAfterTheLastEntry)
{
    EXPECT_EQ(Rules::NextIndex(0, 16), 1);
    EXPECT_EQ(Rules::NextIndex(15, 16), 0);
    // With no entries at all the result is 0; taking a remainder by the count would divide by
    // zero.
    EXPECT_EQ(Rules::NextIndex(3, 0), 0);
}

TEST(PaletteSheetRulesTest, CopyingAllOfABitmapsPaletteStopsAtTheSmallerPalette)
{
    const CPalette source = Ramp(256);
    CPalette working = Rules::WhitePalette(16);
    Rules::CopyAllEntries(source, working);
    ASSERT_EQ(working.GetEntryCount(), 16);
    // The last entry that fits shows index 15 and 255 - 15 = 240, with the flag reset to 0.
    EXPECT_EQ(working.GetEntry(15), (PaletteEntry{15, 240, 7, 0}));
    CPalette large = Rules::WhitePalette(256);
    Rules::CopyAllEntries(Ramp(4), large);
    EXPECT_EQ(large.GetEntry(3), (PaletteEntry{3, 252, 7, 0}));
    // The source ends after four entries, so entry 4 keeps the white it was created with.
    EXPECT_EQ(large.GetEntry(4), (PaletteEntry{255, 255, 255, 0}));
}

TEST(PaletteSheetRulesTest, OneEntryIsCopiedOnlyBetweenIndexesInsideBothPalettes)
{
    const CPalette source = Ramp(256);
    CPalette working = Rules::WhitePalette(16);
    EXPECT_TRUE(Rules::CopyEntry(source, 200, working, 2));
    EXPECT_EQ(working.GetEntry(2), (PaletteEntry{200, 55, 7, 0}));
    // Sixteen entries end at index 15, so 16 is refused as a target, and -1 below as a source.
    // Entry 0 staying white proves that the refused copy wrote nothing.
    EXPECT_FALSE(Rules::CopyEntry(source, 3, working, 16));
    EXPECT_FALSE(Rules::CopyEntry(working, -1, working, 0));
    EXPECT_EQ(working.GetEntry(0), (PaletteEntry{255, 255, 255, 0}));
}

struct NameCase {
    const char* name;
    const char* typed;
    Rules::NameCheck check;
    const char* saved;
};

void PrintTo(const NameCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class PaletteNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PaletteNameTest, TheTypedNameBecomesABarePaletteFileName)
{
    // The marker text makes it visible that the name is written on success only.
    std::string saved = "unchanged";
    EXPECT_EQ(Rules::PaletteFileName(GetParam().typed, &saved), GetParam().check);
    EXPECT_EQ(saved, GetParam().saved);
}

// The extension is compared without regard to case and kept as typed, and it is added when
// missing. Anything that could lead out of the palette folder, such as a slash, a backslash or two
// dots, is treated like an empty name, as is an extension with nothing before it.
INSTANTIATE_TEST_SUITE_P(
    Names, PaletteNameTest,
    ::testing::Values(NameCase{"WithExtension", "press.pvf", Rules::NameCheck::Ok, "press.pvf"},
                      NameCase{"UpperCaseExtension", "PRESS.PVF", Rules::NameCheck::Ok, "PRESS.PVF"},
                      NameCase{"WithoutExtension", "press", Rules::NameCheck::Ok, "press.pvf"},
                      NameCase{"OtherExtension", "press.bmp", Rules::NameCheck::WrongExtension, "unchanged"},
                      NameCase{"Empty", "  ", Rules::NameCheck::Empty, "unchanged"},
                      NameCase{"Slash", "../press.pvf", Rules::NameCheck::Empty, "unchanged"},
                      NameCase{"Backslash", "a\\press.pvf", Rules::NameCheck::Empty, "unchanged"},
                      NameCase{"DotDot", "..", Rules::NameCheck::Empty, "unchanged"},
                      NameCase{"OnlyTheExtension", ".pvf", Rules::NameCheck::Empty, "unchanged"}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes the lowest byte first, as bitmap files require: 40 becomes 0x28 followed by three zeros.
// The four bytes from the position on must already exist, because the vector is not grown.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// A bitmap file head, a 40-byte info head and the colour table, written by hand.
std::vector<uint8_t> Bitmap(uint16_t bitCount, uint32_t colorsUsed, size_t tableEntries)
{
    std::vector<uint8_t> bytes(14 + 40 + tableEntries * 4, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    // The pixel offset is the end of the data, as no pixels follow. With a full table this is 14 +
    // 40 + 1024 = 1078.
    PutU32(bytes, 10, static_cast<uint32_t>(bytes.size()));
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, 1);
    PutU32(bytes, 22, 1);
    bytes[26] = 1;
    bytes[28] = static_cast<uint8_t>(bitCount);
    PutU32(bytes, 46, colorsUsed);
    for (size_t i = 0; i < tableEntries; ++i) {
        // The table starts at 54 and stores blue before green and red, the reverse of a palette
        // entry. The red value carries the index, so a mixed-up order or a shifted start shows at
        // once.
        bytes[54 + i * 4] = 0x10;                          // blue
        bytes[54 + i * 4 + 1] = 0x20;                      // green
        bytes[54 + i * 4 + 2] = static_cast<uint8_t>(i);  // red
        bytes[54 + i * 4 + 3] = 0x99;                      // reserved
    }
    return bytes;
}

TEST(PaletteSheetRulesTest, AnEightBitBitmapGivesItsTwoHundredFiftySixColours)
{
    std::vector<PaletteEntry> entries;
    // In a bitmap head a colour count of zero means the full number for the bit depth, 256 here;
    // the last check gives the same number explicitly. The reserved byte 0x99 must not reach the
    // flags of the entries.
    ASSERT_EQ(Rules::ParseBitmapPalette(Bitmap(8, 0, 256), &entries), Rules::BitmapPalette::Ok);
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(entries[0], (PaletteEntry{0, 0x20, 0x10, 0}));
    EXPECT_EQ(entries[255], (PaletteEntry{255, 0x20, 0x10, 0}));
    EXPECT_EQ(Rules::ParseBitmapPalette(Bitmap(8, 256, 256), &entries), Rules::BitmapPalette::Ok);
}

struct BitmapCase {
    const char* name;
    uint16_t bitCount;
    uint32_t colorsUsed;
    size_t tableEntries;
    Rules::BitmapPalette result;
};

void PrintTo(const BitmapCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class BitmapPaletteTest : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapPaletteTest, OtherPicturesAreRefused)
{
    // One entry is put in beforehand, so an unchanged size shows that a refused picture does not
    // touch the caller's palette.
    std::vector<PaletteEntry> entries{{1, 2, 3, 0}};
    const auto& c = GetParam();
    EXPECT_EQ(Rules::ParseBitmapPalette(Bitmap(c.bitCount, c.colorsUsed, c.tableEntries), &entries), c.result);
    EXPECT_EQ(entries.size(), 1u);
}

// Sixteen used colours are refused even at eight bits, because a full table is wanted. The last
// case promises 256 colours but has only 100, ending at byte 454 instead of 1078.
INSTANTIATE_TEST_SUITE_P(Pictures, BitmapPaletteTest,
                         ::testing::Values(BitmapCase{"TwentyFourBit", 24, 0, 0, Rules::BitmapPalette::Not8Bit},
                                           BitmapCase{"FourBit", 4, 0, 16, Rules::BitmapPalette::Not8Bit},
                                           BitmapCase{"FewerColours", 8, 16, 16, Rules::BitmapPalette::Not8Bit},
                                           BitmapCase{"TableCutShort", 8, 0, 100, Rules::BitmapPalette::Unreadable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaletteSheetRulesTest, BytesThatAreNoBitmapAreUnreadable)
{
    std::vector<PaletteEntry> entries;
    std::vector<uint8_t> bytes = Bitmap(8, 0, 256);
    bytes[0] = 'X';
    EXPECT_EQ(Rules::ParseBitmapPalette(bytes, &entries), Rules::BitmapPalette::Unreadable);
    EXPECT_EQ(Rules::ParseBitmapPalette({}, &entries), Rules::BitmapPalette::Unreadable);
    std::vector<uint8_t> hugeHead = Bitmap(8, 0, 256);
    // A head size this large must not be added up in 32 bits: with the 14 bytes before it and the
    // 1024 of the table it would wrap to 1022, which seems to lie inside the 1078 bytes present.
    PutU32(hugeHead, 14, 0xFFFFFFF0u);
    EXPECT_EQ(Rules::ParseBitmapPalette(hugeHead, &entries), Rules::BitmapPalette::Unreadable);
}

TEST(PaletteSheetRulesTest, TheDisplayCheckNeverOverflowsOnDeepDisplays)
{
    // Shifting a 32-bit one by 32 places is undefined in C++, so deep displays need care when the
    // colours are counted. The display must have more colours than the panel: 8 bits give 256,
    // enough for 16 but not for 256.
    EXPECT_TRUE(Rules::DisplayCanEdit(32, 256));
    EXPECT_TRUE(Rules::DisplayCanEdit(24, 256));
    EXPECT_TRUE(Rules::DisplayCanEdit(8, 16));
    EXPECT_FALSE(Rules::DisplayCanEdit(8, 256));
    EXPECT_FALSE(Rules::DisplayCanEdit(4, 16));
}

struct LayoutCase {
    const char* name;
    int rowsPerPage;
    int groups;
    int rows;
    int pages;
};

void PrintTo(const LayoutCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class PaletteReportLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Every one of 256 entries is printed exactly once, whatever fits across and down.
TEST_P(PaletteReportLayoutTest, EveryEntryIsPrintedOnce)
{
    const auto& c = GetParam();
    const Rules::ReportLayout layout = Rules::LayOutReport(256, c.rowsPerPage, c.groups);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.pages, c.pages);
    std::vector<int> printed(256, 0);
    // The loops take the groups from the layout and not from the case, because a request for zero
    // groups is raised to one. A negative entry marks a place left blank after the last colour.
    for (int page = 0; page < layout.pages; ++page)
        for (int group = 0; group < layout.groups; ++group)
            for (int row = 0; row < layout.rows; ++row)
                if (int entry = Rules::ReportEntry(layout, 256, page, group, row); entry >= 0)
                    ++printed[static_cast<size_t>(entry)];
    // Comparing with a list of ones catches both an entry that was skipped and one that was
    // printed twice.
    EXPECT_EQ(printed, std::vector<int>(256, 1));
}

// Rows are rounded up: 256 entries in three groups need 86, which fits into 100. With 50 rows a
// page holds 150 entries, so two pages are needed. Without any room the layout still keeps one row
// and one group, which ends in 256 pages and not in a division by zero.
INSTANTIATE_TEST_SUITE_P(Layouts, PaletteReportLayoutTest,
                         ::testing::Values(LayoutCase{"ThreeGroupsOnePage", 100, 3, 86, 1},
                                           LayoutCase{"FiveGroupsOnePage", 60, 5, 52, 1},
                                           LayoutCase{"ThreeGroupsTwoPages", 50, 3, 50, 2},
                                           LayoutCase{"OneGroupManyPages", 40, 1, 40, 7},
                                           LayoutCase{"NoRoomStillOneRow", 0, 0, 1, 256}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaletteSheetRulesTest, GroupsFitAfterTheFirstOnesTwentyNineWidths)
{
    EXPECT_EQ(Rules::ReportGroups(40), 1);
    // The first group takes 29 character widths and each further one 32, so 61 widths hold two and
    // 157 hold five. One group is the minimum, even for a width of zero.
    EXPECT_EQ(Rules::ReportGroups(29 + 32), 2);
    EXPECT_EQ(Rules::ReportGroups(29 + 4 * 32), 5);
    EXPECT_EQ(Rules::ReportGroups(0), 1);
}

TEST(PaletteSheetRulesTest, TheEntryOfARowGoesColumnByColumnPageByPage)
{
    const Rules::ReportLayout layout = Rules::LayOutReport(256, 50, 3);
    EXPECT_EQ(Rules::ReportEntry(layout, 256, 0, 0, 0), 0);
    EXPECT_EQ(Rules::ReportEntry(layout, 256, 0, 1, 0), 50);
    // A full page holds 3 times 50 entries, so page 1 starts at 150 and its row 5 is 155. The last
    // place of that page would be 150 + 100 + 49 = 299, beyond the 256 entries, hence -1.
    EXPECT_EQ(Rules::ReportEntry(layout, 256, 1, 0, 5), 155);
    EXPECT_EQ(Rules::ReportEntry(layout, 256, 1, 2, 49), -1);
}

}  // namespace
