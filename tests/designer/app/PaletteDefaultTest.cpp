/*
 * Checks the palette file installed with the program: its raw bytes, the colours loaded from it,
 * and the indexes of the default state colours. A changed file fails here before it shifts the
 * colours of new records.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/app/PaletteFile.h"
#include "designer/base/Palette.h"
#include "support/TempDir.h"

namespace {

const std::string kShippedPalette = std::string(VANTREL_PROGRAM_DIR) + "/" + kDefaultPaletteFile;

TEST(PaletteDefaultTest, TheShippedPaletteHas256EntriesBehindARiffHead)
{
    const std::string bytes = test::ReadFile(kShippedPalette);
    ASSERT_EQ(bytes.size(), 24u + 256u * 4u);
    // The explicit length 24 keeps the embedded zeros. The sizes are 0x0410 = 16 + 4 * 256 and
    // 0x0404 = 4 + 4 * 256.
    EXPECT_EQ(bytes.substr(0, 24), std::string("RIFF\x10\x04\0\0PAL data\x04\x04\0\0\0\x03\0\x01", 24));
    // Entries start at offset 24 and hold four bytes, so the first flags byte is at 27.
    for (size_t flags = 27; flags < bytes.size(); flags += 4)
        EXPECT_EQ(bytes[flags], '\0') << flags;
}

TEST(PaletteDefaultTest, TheShippedPaletteLoadsWithTheStandardColours)
{
    CPalette palette;
    ASSERT_EQ(LoadPaletteFile(kShippedPalette, palette), 1);
    ASSERT_EQ(palette.GetEntryCount(), 256);
    EXPECT_EQ(palette.GetEntry(0), (PaletteEntry{0, 0, 0, 0}));
    EXPECT_EQ(palette.GetEntry(2), (PaletteEntry{0, 128, 0, 0}));
    EXPECT_EQ(palette.GetEntry(7), (PaletteEntry{192, 192, 192, 0}));
    EXPECT_EQ(palette.GetEntry(9), (PaletteEntry{255, 0, 0, 0}));
    EXPECT_EQ(palette.GetEntry(15), (PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(palette.GetEntry(17), (PaletteEntry{0, 0, 51, 0}));
    EXPECT_EQ(palette.GetEntry(255), (PaletteEntry{238, 238, 238, 0}));
}

// The colours new records ask for are in the standard palette exactly.
TEST(PaletteDefaultTest, TheDefaultStateColoursAreEntriesOfTheShippedPalette)
{
    CPalette palette;
    ASSERT_EQ(LoadPaletteFile(kShippedPalette, palette), 1);
    // Depends on entry 9 being exactly (255, 0, 0), as the test above checks.
    EXPECT_EQ(palette.GetNearestPaletteIndex(0xFF, 0, 0), 9);
    EXPECT_EQ(palette.GetNearestPaletteIndex(0, 0x80, 0), 2);
    EXPECT_EQ(palette.GetNearestPaletteIndex(0xFF, 0xFF, 0), 11);
    EXPECT_EQ(palette.GetNearestPaletteIndex(0xC0, 0xC0, 0xC0), 7);
}

}  // namespace
