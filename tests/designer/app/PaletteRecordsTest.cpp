/*
 * Checks that records pick their default colours from the project palette when constructed and
 * move them when the palette is replaced. The project palette must be installed before a record is
 * created, since its constructor looks the colours up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/app/PaletteFile.h"
#include "designer/base/Palette.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/ProjInfo.h"
#include "designer/model/VfBargraph.h"

namespace {

// The records reach the palette through the model context's defaults alone.

class ScopedProjectPalette {
public:
    explicit ScopedProjectPalette(const CPalette* palette) { SetProjectPalette(palette); }
    ~ScopedProjectPalette() { SetProjectPalette(nullptr); }
};

CPalette ShippedPalette()
{
    CPalette palette;
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a palette.
    EXPECT_EQ(LoadPaletteFile(std::string(VANTREL_PROGRAM_DIR) + "/" + kDefaultPaletteFile, palette), 1);
    return palette;
}

TEST(PaletteRecordsTest, NewRecordsTakeTheNearestColoursOfTheProjectPalette)
{
    const CPalette palette = ShippedPalette();
    ScopedProjectPalette project(&palette);
    const CVfBargraph bargraph;
    EXPECT_EQ(bargraph.m_backColor, 7);    // 0xC0C0C0
    EXPECT_EQ(bargraph.m_secondColor, 0);  // black
    EXPECT_EQ(bargraph.m_barColor1, 9);    // red, the first default state colour
    EXPECT_EQ(bargraph.m_barColor2, 2);    // dark green
    EXPECT_EQ(bargraph.m_barColor3, 11);   // yellow
}

TEST(PaletteRecordsTest, RecordsMoveTheirColoursToTheNewPaletteAndKeepNoColour)
{
    const CPalette oldPalette = ShippedPalette();
    CPalette newPalette;
    // These colours are close to the old ones but not equal, in another order. Old grey 192 is 8
    // per channel from 200, so index 7 becomes 1.
    newPalette.CreatePalette({{0, 0, 0, 0}, {200, 200, 200, 0}, {250, 0, 0, 0}, {0, 120, 0, 0}, {240, 240, 0, 0}});
    ScopedProjectPalette project(&oldPalette);
    CVfBargraph bargraph;
    bargraph.m_secondColor = 0xFFFF;
    bargraph.RemapColors(&oldPalette, &newPalette);
    EXPECT_EQ(bargraph.m_backColor, 1);
    EXPECT_EQ(bargraph.m_secondColor, 0xFFFF);
    EXPECT_EQ(bargraph.m_barColor1, 2);
    EXPECT_EQ(bargraph.m_barColor2, 3);
    EXPECT_EQ(bargraph.m_barColor3, 4);

    CProjInfo info;
    // White also becomes 1: the grey is 3 * 55² = 9075 away, the yellow 65475.
    info.m_gridColor = 15;  // white
    info.m_errorColor4 = 0xFFFF;
    info.RemapColors(&oldPalette, &newPalette);
    EXPECT_EQ(info.m_gridColor, 1);
    EXPECT_EQ(info.m_errorColor4, 0xFFFF);
}

}  // namespace
