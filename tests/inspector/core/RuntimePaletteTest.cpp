/*
 * Checks how LoadPalette picks a palette file from the project tree, turns its bytes into 256
 * entries and reports a missing file.
 */
#include <gtest/gtest.h>

#include <string>

#include "RuntimeTestSupport.h"
#include "inspector/core/RuntimePalette.h"

namespace {

using Palette = test::RuntimeTest;

TEST_F(Palette, TheFirstPaletteFileGivesItsEntriesAndTheRestStaysBlack)
{
    // The entries start after 24 bytes and take four bytes each, with red first and reserved last.
    std::string file(24, 'h');
    file += std::string("\x10\x20\x30\x00\xFF\x00\x01\x02", 8);
    Write("appl/b.pvf", file);
    // Written second but first by name, so red is 1 and not 0x10.
    Write("appl/A.PVF", std::string(24, 'h') + std::string("\x01\x02\x03\x04", 4));
    RuntimePalette palette;
    ASSERT_TRUE(LoadPalette(palette));
    EXPECT_EQ(palette[0].red, 1);
    EXPECT_EQ(palette[0].reserved, 4);
    EXPECT_EQ(palette[1].red, 0);
    EXPECT_EQ(palette[255].blue, 0);
}

TEST_F(Palette, AtMost256EntriesAreRead)
{
    // 300 entries are more than the palette holds; reading stops after entry 255.
    Write("APPL/P.PVF", std::string(24, 'h') + std::string(300 * 4, '\x07'));
    RuntimePalette palette;
    ASSERT_TRUE(LoadPalette(palette));
    EXPECT_EQ(palette[255].green, 7);
}

TEST_F(Palette, NoPaletteFileIsFatalMessageFifteen)
{
    ShowOnView();
    RuntimePalette palette;
    EXPECT_FALSE(LoadPalette(palette));
    ASSERT_EQ(view.fatalErrors.size(), 1u);
    EXPECT_EQ(view.fatalErrors[0], "<15> System palette (*.PVF) not found or defect !");
}

}  // namespace
