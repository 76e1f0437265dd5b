/*
 * Loads small hand-built BMP and PCX files through CPanelPicture and draws or saves them through
 * the graphic interface, checking result codes and pixels. Bmp8 and Pcx8 build files whose
 * parameters vary one property at a time, Cut and WithByte damage the bytes, and the fixture
 * writes them to a temporary folder. The loading tests read the picture's own image, the drawing
 * tests read page 0. Result code and IsLoaded are checked separately because they can differ.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "GraphicTestSupport.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/PanelPicture.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

using screentest::InitPanel;
using screentest::RecordingHost;

namespace {

using Bytes = std::vector<uint8_t>;

// Both formats store numbers with the low byte first: 0x1234 becomes 34 12. Higher bits of the
// argument are dropped.
void U16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Low word first, which with U16 gives four bytes from lowest to highest.
void U32(Bytes& out, uint32_t value)
{
    U16(out, value & 0xFFFF);
    U16(out, value >> 16);
}

// A 3 x 2 bitmap of 8 bits: colour 1 red, 2 green, 3 blue, 4 white; rows of 4 bytes.
// The file's first row is the picture's bottom row when the height is positive.
Bytes Bmp8(int32_t height = 2, uint16_t bits = 8, uint32_t compression = 0, uint32_t extraHead = 0)
{
    Bytes b = {'B', 'M'};
    // File head, info head, five colours of 4 bytes and the extra bytes: 74 by default. With two
    // rows of 4 bytes the file is 82 bytes long, and the Cut sizes in the damage cases depend on
    // that.
    const uint32_t offset = 14 + 40 + 4 * 5 + extraHead;
    U32(b, offset + 8);  // file size
    U32(b, 0);
    U32(b, offset);
    U32(b, 40);
    U32(b, 3);
    // A negative height marks rows stored from the top down; -2 is written as FE FF FF FF.
    U32(b, static_cast<uint32_t>(height));
    U16(b, 1);
    U16(b, bits);
    U32(b, compression);
    U32(b, 8);  // image size
    U32(b, 0);
    U32(b, 0);
    U32(b, 5);  // colours used
    U32(b, 0);
    // Colour entries are blue, green, red and a zero byte, so 0, 0, 255, 0 is red.
    for (uint8_t c : {0, 0, 0, 0, /*1*/ 0, 0, 255, 0, /*2*/ 0, 255, 0, 0, /*3*/ 255, 0, 0, 0, /*4*/ 255, 255, 255, 0})
        b.push_back(c);
    // The extra bytes lie between colour table and pixels, so they lengthen the head without
    // changing the picture.
    b.resize(b.size() + extraHead, 0);
    // Three pixels need one padding byte, because bitmap rows are multiples of 4 bytes.
    for (uint8_t c : {1, 2, 3, 0, /*second row*/ 4, 4, 1, 0})
        b.push_back(c);
    return b;
}

// A 3 x 2 Paintbrush picture, version 5, 8 bits, one plane, 4 bytes per line: the rows
// 1 1 1 (a run of three), 2 3 200 (200 needs a run of one), then the palette marker and
// 256 colours (index i: i, 2i, 255 - i).
Bytes Pcx8(uint8_t version = 5, uint8_t planes = 1, bool marker = true, size_t padding = 0)
{
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = version;
    b[2] = 1;
    b[3] = 8;
    b[8] = 2;   // Xmax
    b[10] = 1;  // Ymax
    b[65] = planes;
    b[66] = 4;  // bytes per line
    // A byte with both top bits set is a run count in its lower six bits: 0xC3 repeats the next
    // byte three times. 200 is 0xC8 and would itself read as a count, hence 0xC1 before it. The
    // zeros fill each line to 4 bytes.
    for (uint8_t c : {0xC3, 1, 0, /**/ 2, 3, 0xC1, 200, 0})
        b.push_back(c);
    // The data ends at 128 + 8 = 136, where the marker belongs; padding pushes it further back.
    b.resize(b.size() + padding, 0);
    b.push_back(marker ? 12 : 0);
    for (int i = 0; i < 256; ++i) {
        b.push_back(static_cast<uint8_t>(i));
        // The cast wraps above 127: for index 200 it gives 400 - 256 = 144, the green value the
        // tests expect.
        b.push_back(static_cast<uint8_t>(2 * i));
        b.push_back(static_cast<uint8_t>(255 - i));
    }
    return b;
}

class PictureTest : public ::testing::Test {
protected:
    // Returns the full path, ready for Load. Building the string from iterators keeps zero bytes
    // inside the data.
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        return dir.Write(name, std::string(bytes.begin(), bytes.end())).string();
    }

    test::TempDir dir;
};

QRgb Pixel(const CPanelPicture& picture, int x, int y)
{
    // Masks out alpha, so that colours compare as plain 0xRRGGBB.
    return picture.Image().pixel(x, y) & 0xFFFFFF;
}

TEST_F(PictureTest, BottomUpBitmapLoadsTheRightWayUp)
{
    CPanelPicture picture;
    ASSERT_EQ(picture.Load(Write("a.bmp", Bmp8()), false), PictureLoad::Loaded);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    // The second stored row, 4 4 1, is shown on top as white, white, red; the first, 1 2 3, is
    // below as red, green, blue.
    EXPECT_EQ(Pixel(picture, 0, 0), 0xFFFFFFu) << "the file's last row is the top row";
    EXPECT_EQ(Pixel(picture, 2, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(picture, 0, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(picture, 1, 1), 0x00FF00u);
    EXPECT_EQ(Pixel(picture, 2, 1), 0x0000FFu);
}

TEST_F(PictureTest, TopDownBitmapKeepsItsRowOrder)
{
    CPanelPicture picture;
    ASSERT_EQ(picture.Load(Write("a.BMP", Bmp8(-2)), false), PictureLoad::Loaded);
    EXPECT_EQ(Pixel(picture, 0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(picture, 0, 1), 0xFFFFFFu);
}

TEST_F(PictureTest, PaintbrushPictureDecodesRunsAndThePaletteAfterTheData)
{
    for (const char* name : {"b.PCX", "c.pcx"}) {
        // A new object for each file, because a CPanelPicture that already holds a picture refuses
        // another load.
        CPanelPicture picture;
        ASSERT_EQ(picture.Load(Write(name, Pcx8()), false), PictureLoad::Loaded) << name;
        EXPECT_EQ(picture.Width(), 3);
        EXPECT_EQ(picture.Height(), 2);
        // The third pixel of the run of index 1, whose colour is 1, 2, 254.
        EXPECT_EQ(Pixel(picture, 2, 0), qRgb(1, 2, 254) & 0xFFFFFF);
        EXPECT_EQ(Pixel(picture, 0, 1), qRgb(2, 4, 253) & 0xFFFFFF);
        EXPECT_EQ(Pixel(picture, 2, 1), qRgb(200, 144, 55) & 0xFFFFFF);
    }
}

TEST_F(PictureTest, PaintbrushPictureWithoutTheMarkerRightAfterTheDataIsBlack)
{
    // One file has no marker, the other has it two bytes late. Both still count as loaded, but
    // their row of indices 2, 3 and 200 comes out black because no palette is taken.
    for (const Bytes& bytes : {Pcx8(5, 1, false), Pcx8(5, 1, true, 2)}) {
        CPanelPicture picture;
        ASSERT_EQ(picture.Load(Write("black.pcx", bytes), false), PictureLoad::Loaded);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Pixel(picture, x, 1), 0u);
    }
}

TEST_F(PictureTest, HeadOnlyGivesFiveForAValidHead)
{
    CPanelPicture bmp;
    // With true as second argument Load stops after checking the head, so the picture stays
    // unloaded.
    EXPECT_EQ(bmp.Load(Write("a.bmp", Bmp8()), true), PictureLoad::HeaderValid);
    EXPECT_FALSE(bmp.IsLoaded());
    CPanelPicture pcx;
    EXPECT_EQ(pcx.Load(Write("a.pcx", Pcx8()), true), PictureLoad::HeaderValid);
}

TEST_F(PictureTest, ASecondLoadIntoOnePictureGivesFour)
{
    CPanelPicture picture;
    ASSERT_EQ(picture.Load(Write("a.bmp", Bmp8()), false), PictureLoad::Loaded);
    EXPECT_EQ(picture.Load(Write("b.pcx", Pcx8()), false), PictureLoad::NoMemory);
    EXPECT_EQ(picture.Width(), 3);
}

// The extension in file decides how the bytes are treated, so a valid bitmap under another
// extension is a case of its own.
struct DamageCase {
    const char* name;
    std::string file;
    Bytes bytes;
    int result;
};

// Takes a copy, so the source bytes stay whole. The sizes used are smaller than the file; a larger
// one would append zeros.
Bytes Cut(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Changes one byte of a copy. The position must lie inside the data, as it is not checked.
Bytes WithByte(Bytes bytes, size_t at, uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

class PictureDamageTest : public PictureTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PictureDamageTest, GivesThePanelsResultAndLoadsNothing)
{
    const DamageCase& c = GetParam();
    CPanelPicture picture;
    // The code and the loaded state are independent: the bitmap named a.png gives Loaded, yet
    // IsLoaded stays false.
    EXPECT_EQ(picture.Load(Write(c.file, c.bytes), false), c.result);
    EXPECT_FALSE(picture.IsLoaded());
}

// The cuts hit different parts of the 82-byte bitmap: 10 ends in the file head, 60 in the colour
// table (54 to 73) and 80 in the pixels. For the PCX, 100 ends in the 128-byte head and 131 after
// the first line. Byte 10 of the bitmap is the data offset and byte 18 the width; byte 4 of the
// PCX is the left edge, and 5 puts it right of the right edge 2.
INSTANTIATE_TEST_SUITE_P(
    Files, PictureDamageTest,
    ::testing::Values(DamageCase{"BmpFourBits", "a.bmp", Bmp8(2, 4), PictureLoad::NotEightBit},
                      DamageCase{"BmpTrueColour", "a.bmp", Bmp8(2, 24), PictureLoad::NotEightBit},
                      DamageCase{"BmpRunLength", "a.bmp", Bmp8(2, 8, 1), PictureLoad::Unsupported},
                      // 40 + 20 + 1141 = 1201 bytes of head and colour table.
                      DamageCase{"BmpHeadOf1201Bytes", "a.bmp", Bmp8(2, 8, 0, 1141), PictureLoad::ReadError},
                      DamageCase{"BmpNotBm", "a.bmp", WithByte(Bmp8(), 1, 'A'), PictureLoad::BadHeader},
                      DamageCase{"BmpShorterThanItsHead", "a.bmp", Cut(Bmp8(), 10), PictureLoad::BadHeader},
                      DamageCase{"BmpHeadCut", "a.bmp", Cut(Bmp8(), 60), PictureLoad::ReadError},
                      DamageCase{"BmpPixelsCut", "a.bmp", Cut(Bmp8(), 80), PictureLoad::ReadError},
                      DamageCase{"BmpDataOffsetInsideTheHead", "a.bmp", WithByte(Bmp8(), 10, 20),
                                 PictureLoad::BadHeader},
                      DamageCase{"BmpZeroWidth", "a.bmp", WithByte(Bmp8(), 18, 0), PictureLoad::BadHeader},
                      DamageCase{"PcxVersion3", "a.pcx", Pcx8(3), PictureLoad::BadHeader},
                      DamageCase{"PcxThreePlanes", "a.pcx", Pcx8(5, 3), PictureLoad::BadHeader},
                      DamageCase{"PcxFourBits", "a.pcx", WithByte(Pcx8(), 3, 4), PictureLoad::BadHeader},
                      DamageCase{"PcxNotPaintbrush", "a.pcx", WithByte(Pcx8(), 0, 11), PictureLoad::BadHeader},
                      DamageCase{"PcxEmptyWindow", "a.pcx", WithByte(Pcx8(), 4, 5), PictureLoad::BadHeader},
                      DamageCase{"PcxHeadCut", "a.pcx", Cut(Pcx8(), 100), PictureLoad::ReadError},
                      DamageCase{"PcxDataCut", "a.pcx", Cut(Pcx8(), 131), PictureLoad::ReadError},
                      DamageCase{"Jpeg", "a.JPG", Bmp8(), PictureLoad::Unsupported},
                      DamageCase{"Gif", "a.gif", Bmp8(), PictureLoad::Unsupported},
                      DamageCase{"Targa", "a.tga", Bmp8(), PictureLoad::Unsupported},
                      DamageCase{"Png", "a.png", Bmp8(), PictureLoad::Loaded}),
    test::CaseName);

TEST_F(PictureTest, AHeadAndColourTableOf1200BytesStillLoad)
{
    CPanelPicture picture;
    // 40 + 20 + 1140 = 1200 is the largest head that loads; one byte more is a damage case above.
    EXPECT_EQ(picture.Load(Write("a.bmp", Bmp8(2, 8, 0, 1140)), false), PictureLoad::Loaded);
    EXPECT_EQ(Pixel(picture, 2, 1), 0x0000FFu);
}

TEST_F(PictureTest, AMissingFileOrAFolderCannotBeOpened)
{
    CPanelPicture missing;
    EXPECT_EQ(missing.Load((dir.Path() / "none.pcx").string(), false), PictureLoad::CannotOpen);
    // The folder has a picture's extension, so the name passes and opening it is what fails.
    std::filesystem::create_directory(dir.Path() / "folder.bmp");
    CPanelPicture folder;
    EXPECT_EQ(folder.Load((dir.Path() / "folder.bmp").string(), false), PictureLoad::CannotOpen);
}

TEST_F(PictureTest, TheFileIsFoundWhateverTheCaseOfItsName)
{
    Write("PIC.PCX", Pcx8());
    CPanelPicture picture;
    EXPECT_EQ(picture.Load((dir.Path() / "pic.pcx").string(), false), PictureLoad::Loaded);
}

class PictureDrawTest : public PictureTest {
protected:
    void SetUp() override { ASSERT_TRUE(InitPanel(graphic, host)); }

    QRgb PagePixel(int x, int y) const { return graphic.PageImage(0)->pixel(x, y) & 0xFFFFFF; }

    // Declared before graphic, which keeps its address; members are destroyed in reverse order, so
    // the host outlives it.
    RecordingHost host;
    CGdiGraphicInterface graphic{&host};
};

TEST_F(PictureDrawTest, DrawBitmapFileDrawsOneToOneAtThePointIgnoringTheOrigin)
{
    // If the origin were applied, the picture would start at (60, 70) and the pixels below would
    // be empty.
    graphic.SetOrigin(50, 50);
    EXPECT_EQ(graphic.DrawBitmapFile(Write("a.bmp", Bmp8()), 10, 20), 1);
    EXPECT_EQ(PagePixel(10, 20), 0xFFFFFFu);
    EXPECT_EQ(PagePixel(12, 21), 0x0000FFu);
    EXPECT_EQ(PagePixel(13, 21), 0u);
    EXPECT_EQ(PagePixel(10, 22), 0u);
}

TEST_F(PictureDrawTest, StretchedPicturesRepeatPixels)
{
    // 3 x 2 pixels fill 6 x 4, so each becomes a 2 x 2 block: (5, 1) comes from (2, 0) and (4, 3)
    // from (2, 1). The right edge 6 is not drawn.
    EXPECT_EQ(graphic.DrawBitmapFileStretched(Write("a.pcx", Pcx8()), 0, 0, 6, 4), 1);
    EXPECT_EQ(PagePixel(0, 0), qRgb(1, 2, 254) & 0xFFFFFF);
    EXPECT_EQ(PagePixel(5, 1), qRgb(1, 2, 254) & 0xFFFFFF);
    EXPECT_EQ(PagePixel(5, 3), qRgb(200, 144, 55) & 0xFFFFFF);
    EXPECT_EQ(PagePixel(4, 3), qRgb(200, 144, 55) & 0xFFFFFF);
    EXPECT_EQ(PagePixel(6, 3), 0u);
}

TEST_F(PictureDrawTest, StretchedWithoutARightEdgeDrawsOneToOne)
{
    // A right edge of 0 turns stretching off, and the bottom edge 99 has no effect either.
    EXPECT_EQ(graphic.DrawBitmapFileStretched(Write("a.bmp", Bmp8()), 30, 30, 0, 99), 1);
    EXPECT_EQ(PagePixel(30, 30), 0xFFFFFFu);
    EXPECT_EQ(PagePixel(33, 30), 0u);
}

TEST_F(PictureDrawTest, PicturesThatCannotBeLoadedDrawNothing)
{
    EXPECT_EQ(graphic.DrawBitmapFile(Write("a.jpg", Bmp8()), 0, 0), 0);
    // Load reports Loaded for this extension without a picture, so drawing has to go by the loaded
    // state to return 0.
    EXPECT_EQ(graphic.DrawBitmapFile(Write("a.png", Bmp8()), 0, 0), 0) << "nothing was loaded";
    EXPECT_EQ(graphic.DrawBitmapFile(Write("bad.pcx", Pcx8(3)), 0, 0), 0);
    EXPECT_EQ(graphic.DrawBitmapFileStretched((dir.Path() / "none.bmp").string(), 0, 0, 10, 10), 0);
    EXPECT_EQ(PagePixel(0, 0), 0u);
}

TEST_F(PictureDrawTest, ASavedPageHasPaddedRowsAndTheFullPalette)
{
    // A width of 641 is no multiple of 4, so each saved row is filled up to 644 bytes.
    ASSERT_EQ(graphic.CreatePage(4, 641, 480), 1);
    graphic.SetActivePage(4);
    graphic.SetFillColor(77);
    graphic.ClearPage();
    graphic.SetFillColor(78);
    // The corners are inclusive, so this fills exactly pixel (0, 0) and marks the top left of the
    // page.
    graphic.FillRect(0, 0, 0, 0);
    const std::string file = (dir.Path() / "copy.bmp").string();
    ASSERT_EQ(graphic.SavePageAsBitmap(4, file), 1);
    EXPECT_EQ(std::filesystem::file_size(file), 14u + 40 + 1024 + 644u * 480);
    const std::string bytes = test::ReadFile(file);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]), 8) << "8 bits per pixel";
    const size_t data = 14 + 40 + 1024;
    // Rows are bottom-up: the top-left pixel is the first of the last row.
    EXPECT_EQ(static_cast<uint8_t>(bytes[data + 644 * 479]), 78);
    EXPECT_EQ(static_cast<uint8_t>(bytes[data]), 77);
    // Entries are 4 bytes in the order blue, green, red, so + 2 reaches red.
    EXPECT_EQ(static_cast<uint8_t>(bytes[14 + 40 + 4 * 78 + 2]), 78) << "red of entry 78";

    // Page 4 is still active; drawing and GetPixel work on the active page, so page 0 has to be
    // selected first.
    graphic.SetActivePage(0);
    ASSERT_EQ(graphic.DrawBitmapFile(file, 0, 0), 1) << "a hardcopy reads back the right way up";
    EXPECT_EQ(graphic.GetPixel(0, 0), 78);
    EXPECT_EQ(graphic.GetPixel(1, 0), 77);
    EXPECT_EQ(graphic.GetPixel(0, 479), 77);
}

TEST_F(PictureDrawTest, SavingAnEmptySlotOrIntoAMissingFolderFails)
{
    // No page was created in slot 4 in this test; the next line uses the existing page 0, so there
    // only the folder is missing.
    EXPECT_EQ(graphic.SavePageAsBitmap(4, (dir.Path() / "x.bmp").string()), 0);
    EXPECT_EQ(graphic.SavePageAsBitmap(0, (dir.Path() / "no" / "x.bmp").string()), 0);
}

}  // namespace
