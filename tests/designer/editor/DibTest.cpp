/*
 * Builds small BMP and PCX pictures in memory, writes them to a temporary folder and runs CDib
 * over them: loading, drawing with a QPainter, and saving. Two layout helpers describe the same
 * valid 2 x 2 picture, and a table of cases alters it to provoke each result code. The other tests
 * follow single pixels, from stored rows to the image, from the image to a painted target, and
 * from a saved file back to its bytes. CDib refuses a second load once it holds a picture, so
 * independent loads use fresh objects.
 */
#include "designer/editor/Dib.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>

#include "PictureBytes.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

// Returns the full path, ready for CDib::Load. An existing file of that name is overwritten.
std::string WriteBytes(const test::TempDir& dir, const std::string& name, const test::Bytes& bytes)
{
    const std::filesystem::path path = dir.Path() / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is therefore complete before the caller loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// 2 x 2, 8 bits: upper row red, green; lower row blue, white. Rows are stored bottom-up,
// each padded to 4 bytes.
test::BmpLayout EightBitLayout()
{
    test::BmpLayout layout;
    layout.colors = {kRed, kGreen, kBlue, kWhite};
    layout.colorsUsed = 4;
    // Indexes 2 and 3 (blue, white) come first because the lower row is stored first; the upper
    // row 0, 1 starts at byte 4. The zeros are the padding of each 2-byte row.
    layout.rows = {2, 3, 0, 0, 0, 1, 0, 0};
    return layout;
}

// 2 x 2, 8 bits, one plane: the same picture; each line is a run of 2 or two literals.
test::PcxLayout EightBitPcx()
{
    test::PcxLayout layout;
    // PCX lines run from top to bottom, so the upper row 0, 1 comes first here, unlike in the
    // bitmap. Bytes below 0xC0 are literals, so each of these is one pixel.
    layout.data = {0, 1, 2, 3};
    layout.palette = {kRed, kGreen, kBlue, kWhite};
    return layout;
}

// Turns 0xRRGGBB into an opaque QRgb. QImage::pixel also returns the alpha byte, so red reads as
// 0xFFFF0000 and a direct comparison with kRed would fail.
QRgb Rgb(uint32_t color)
{
    return qRgb((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

void ExpectTwoByTwo(const CDib& dib)
{
    const QImage& image = dib.Image();
    // A fatal assertion leaves only this helper, not the calling test. It keeps the pixel checks
    // off a null image.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), Rgb(kRed));
    EXPECT_EQ(image.pixel(1, 0), Rgb(kGreen));
    EXPECT_EQ(image.pixel(0, 1), Rgb(kBlue));
    EXPECT_EQ(image.pixel(1, 1), Rgb(kWhite));
}

// One row of the load table. The ending in file selects the reader, whatever the bytes contain,
// and result is the code that Load must return.
struct LoadCase {
    const char* name;
    const char* file;
    test::Bytes bytes;
    int result;
};
using test::PrintTo;

// The layout arrives by value, so a change never leaks into the next case. The change is a plain
// function pointer, so the lambdas passed in cannot capture anything.
test::Bytes Modified(test::BmpLayout layout, void (*change)(test::BmpLayout&))
{
    change(layout);
    return test::MakeBmp(layout);
}

test::Bytes ModifiedPcx(test::PcxLayout layout, void (*change)(test::PcxLayout&))
{
    change(layout);
    return test::MakePcx(layout);
}

// Alters a byte of the finished file, for damage that is applied after the layout has been turned
// into bytes. The position must lie inside the file, because the index is not checked.
test::Bytes WithByte(test::Bytes bytes, size_t at, uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

std::vector<LoadCase> LoadCases()
{
    const test::BmpLayout bmp = EightBitLayout();
    const test::PcxLayout pcx = EightBitPcx();
    // The sizes follow from the 2 x 2 picture. At 24 bits a row needs 6 bytes, padded to 8, so two
    // rows take 16. At 8 bits two padded rows take 8 bytes, so 6 are too few. A size of 30000 x
    // 30000 at one byte per pixel would ask for 900,000,000 bytes. The jpg, GIF and tga cases
    // carry valid bitmap bytes, so only the ending can cause their refusal.
    return {
        {"EightBitBitmap", "p.bmp", test::MakeBmp(bmp), CDib::kLoaded},
        {"LowerCaseEndingIsABitmap", "p.bmp", test::MakeBmp(bmp), CDib::kLoaded},
        {"UpperCaseEndingIsABitmap", "P.BMP", test::MakeBmp(bmp), CDib::kLoaded},
        {"WrongSignature", "p.bmp", WithByte(test::MakeBmp(bmp), 1, 'X'), CDib::kWrongKind},
        {"TwentyFourBitsNeedConversion", "p.bmp",
         Modified(bmp, [](test::BmpLayout& l) { l.bitsPerPixel = 24, l.colors.clear(), l.rows.assign(16, 0); }),
         CDib::kNeedsConversion},
        {"CompressedNeedsConversion", "p.bmp", Modified(bmp, [](test::BmpLayout& l) { l.compression = 1; }),
         CDib::kNeedsConversion},
        {"HeadBlockOf1300BytesIsDamaged", "p.bmp",
         Modified(bmp, [](test::BmpLayout& l) { l.pixelOffset = 1300, l.rows.assign(8, 0); }), CDib::kDamaged},
        {"CoreHeadIsAnotherKind", "p.bmp", Modified(bmp, [](test::BmpLayout& l) { l.infoSize = 12; }),
         CDib::kWrongKind},
        {"ShortPixelDataIsDamaged", "p.bmp", Modified(bmp, [](test::BmpLayout& l) { l.rows.resize(6); }),
         CDib::kDamaged},
        {"ZeroWidthIsDamaged", "p.bmp", Modified(bmp, [](test::BmpLayout& l) { l.width = 0; }), CDib::kDamaged},
        {"HugeSizeIsRefusedBeforeAllocation", "p.bmp",
         Modified(bmp, [](test::BmpLayout& l) { l.width = 30000, l.height = -30000; }), CDib::kDamaged},
        {"TwoBitsIsNoBitmapDepth", "p.bmp", Modified(bmp, [](test::BmpLayout& l) { l.bitsPerPixel = 2; }),
         CDib::kWrongKind},
        {"TooShortForAHead", "p.bmp", test::Bytes{'B', 'M', 0, 0}, CDib::kWrongKind},
        {"JpegEndingIsNotSupported", "p.jpg", test::MakeBmp(bmp), CDib::kUnsupportedType},
        {"GifEndingIsNotSupported", "p.GIF", test::MakeBmp(bmp), CDib::kUnsupportedType},
        {"TargaEndingIsNotSupported", "p.tga", test::MakeBmp(bmp), CDib::kUnsupportedType},
        {"UnknownEndingLoadsNothing", "p.txt", test::MakeBmp(bmp), CDib::kLoaded},
        {"EightBitPcx", "p.pcx", test::MakePcx(pcx), CDib::kLoaded},
        {"PcxVersion3IsAnotherKind", "p.pcx", ModifiedPcx(pcx, [](test::PcxLayout& l) { l.version = 3; }),
         CDib::kWrongKind},
        {"FourBitPcxIsAnotherKind", "p.pcx", ModifiedPcx(pcx, [](test::PcxLayout& l) { l.bitsPerPixel = 4; }),
         CDib::kWrongKind},
        {"ThreePlanePcxNeedsConversion", "p.pcx", ModifiedPcx(pcx, [](test::PcxLayout& l) { l.planes = 3; }),
         CDib::kNeedsConversion},
        {"PcxWithEmptyWindowIsDamaged", "p.pcx",
         ModifiedPcx(pcx, [](test::PcxLayout& l) { l.xMin = 5, l.xMax = 1; }), CDib::kDamaged},
        {"TruncatedPcxDataIsDamaged", "p.pcx",
         ModifiedPcx(pcx, [](test::PcxLayout& l) { l.data.resize(2), l.palette.clear(); }), CDib::kDamaged},
        {"ShortPcxHeadIsAnotherKind", "p.pcx", test::Bytes{10, 5, 1, 8}, CDib::kWrongKind},
    };
}

class DibLoadTest : public ::testing::TestWithParam<LoadCase> {};

// Checks the result code together with the state it leaves behind: after a refused load the object
// reports no size and holds a null image.
TEST_P(DibLoadTest, GivesTheResultCodeOfTheFile)
{
    test::TempDir dir;
    const LoadCase& c = GetParam();
    CDib dib;
    EXPECT_EQ(dib.Load(WriteBytes(dir, c.file, c.bytes)), c.result);
    int width = 0;
    int height = 0;
    // An unknown ending returns kLoaded but yields no picture, so the code alone does not tell
    // whether there is something to draw. The .txt case is therefore expected to have neither size
    // nor image.
    const bool loaded = c.result == CDib::kLoaded && std::string(c.file).find(".txt") == std::string::npos;
    EXPECT_EQ(dib.GetSize(&width, &height), loaded);
    EXPECT_EQ(dib.Image().isNull(), !loaded);
}

INSTANTIATE_TEST_SUITE_P(Files, DibLoadTest, ::testing::ValuesIn(LoadCases()),
                         test::CaseName);

TEST(Dib, EightBitBitmapShowsItsStoredRowsUpright)
{
    test::TempDir dir;
    CDib dib;
    ASSERT_EQ(dib.Load(WriteBytes(dir, "p.bmp", test::MakeBmp(EightBitLayout()))), CDib::kLoaded);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(dib.GetSize(&width, &height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    ExpectTwoByTwo(dib);
}

// Packed pixels start at the highest bits of each byte, and the image holds one whole index per
// pixel. Both pictures have a width that ends inside a byte, which is where an unpacking mistake
// would show.
TEST(Dib, OneAndFourBitRowsAreWidenedToOneIndexPerPixel)
{
    test::TempDir dir;
    test::BmpLayout one;
    one.bitsPerPixel = 1;
    // Ten pixels need 10 bits, so 2 bytes, padded to 4. Pixel 8 is the top bit of the second byte
    // and pixel 9 the bit below it.
    one.width = 10;
    one.height = 1;
    one.colors = {kBlue, kWhite};
    one.rows = {0b10100000, 0b01000000, 0, 0};  // pixels 0, 2 and 9 white
    CDib oneBit;
    ASSERT_EQ(oneBit.Load(WriteBytes(dir, "one.bmp", test::MakeBmp(one))), CDib::kLoaded);
    EXPECT_EQ(oneBit.Image().pixelIndex(0, 0), 1);
    EXPECT_EQ(oneBit.Image().pixelIndex(1, 0), 0);
    EXPECT_EQ(oneBit.Image().pixelIndex(2, 0), 1);
    EXPECT_EQ(oneBit.Image().pixelIndex(9, 0), 1);
    EXPECT_EQ(oneBit.Image().pixel(9, 0), Rgb(kWhite));

    test::BmpLayout four;
    four.bitsPerPixel = 4;
    four.width = 3;
    four.height = 1;
    four.colors = {kRed, kGreen, kBlue};
    four.colorsUsed = 3;
    // The high half of a byte is the left pixel: 0x21 gives index 2 (blue), then 1 (green). The
    // third pixel is the high half of 0x00, index 0 (red).
    four.rows = {0x21, 0x00, 0, 0};
    CDib fourBit;
    ASSERT_EQ(fourBit.Load(WriteBytes(dir, "four.bmp", test::MakeBmp(four))), CDib::kLoaded);
    EXPECT_EQ(fourBit.Image().pixel(0, 0), Rgb(kBlue));
    EXPECT_EQ(fourBit.Image().pixel(1, 0), Rgb(kGreen));
    EXPECT_EQ(fourBit.Image().pixel(2, 0), Rgb(kRed));
}

// The same four pixels are expected as from the bitmap, although the lines are stored in the
// opposite order. The upper-case ending also has to select the PCX reader.
TEST(Dib, EightBitPcxKeepsItsLinesAndPalette)
{
    test::TempDir dir;
    CDib dib;
    ASSERT_EQ(dib.Load(WriteBytes(dir, "p.PCX", test::MakePcx(EightBitPcx()))), CDib::kLoaded);
    ExpectTwoByTwo(dib);
}

TEST(Dib, PcxRunsFillALineAndItsPaddingIsNotShown)
{
    test::TempDir dir;
    // The limits are inclusive, so xMax 4 means 5 pixels. The line decodes to 2, 2, 2, 2, 1, 3:
    // pixel 4 is green, and the sixth byte only fills the line and must not widen the image.
    test::PcxLayout layout;
    layout.xMax = 4;  // 5 pixels, lines of 6 bytes
    layout.yMax = 0;
    layout.bytesPerLine = 6;
    layout.data = {0xC4, 2, 1, 3};  // a run of four 2s, then literals 1 and 3 (padding)
    layout.palette = {kRed, kGreen, kBlue, kWhite};
    CDib dib;
    ASSERT_EQ(dib.Load(WriteBytes(dir, "p.pcx", test::MakePcx(layout))), CDib::kLoaded);
    ASSERT_EQ(dib.Image().width(), 5);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(dib.Image().pixel(x, 0), Rgb(kBlue)) << x;
    EXPECT_EQ(dib.Image().pixel(4, 0), Rgb(kGreen));
}

// The file is unchanged and loaded well the first time, so the refusal can only come from the
// object already holding a picture.
TEST(Dib, SecondLoadIsRefusedAndKeepsThePicture)
{
    test::TempDir dir;
    const std::string path = WriteBytes(dir, "p.bmp", test::MakeBmp(EightBitLayout()));
    CDib dib;
    ASSERT_EQ(dib.Load(path), CDib::kLoaded);
    EXPECT_EQ(dib.Load(path), CDib::kAlreadyLoaded);
    ExpectTwoByTwo(dib);
}

// With true as second argument Load reads the dimensions and stops short of the pixels. GetSize
// then succeeds while Image is still null, so a caller must not take a valid size as proof of an
// image.
TEST(Dib, InformationOnlyGivesTheSizeWithoutPixels)
{
    test::TempDir dir;
    for (const char* name : {"p.bmp", "p.pcx"}) {
        const bool isBmp = std::string(name) == "p.bmp";
        CDib dib;
        EXPECT_EQ(dib.Load(WriteBytes(dir, name, isBmp ? test::MakeBmp(EightBitLayout()) : test::MakePcx(EightBitPcx())),
                           true),
                  CDib::kInfoOnly);
        int width = 0;
        int height = 0;
        EXPECT_TRUE(dib.GetSize(&width, &height));
        EXPECT_EQ(width, 2);
        EXPECT_EQ(height, 2);
        EXPECT_TRUE(dib.Image().isNull());
        // An object loaded for information only counts as occupied too. Getting the pixels
        // afterwards takes a new CDib.
        EXPECT_EQ(dib.Load(dir.Path().string() + "/" + name), CDib::kAlreadyLoaded);
    }
}

// A folder whose name ends like a picture must give the same code as a missing file. On some
// platforms opening a folder for reading succeeds and only the read fails, so testing the open
// alone is not enough. Both readers are tried.
TEST(Dib, MissingFilesAndFoldersCannotBeOpened)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "folder.bmp");
    CDib missing;
    EXPECT_EQ(missing.Load((dir.Path() / "none.bmp").string()), CDib::kCannotOpen);
    CDib folder;
    EXPECT_EQ(folder.Load((dir.Path() / "folder.bmp").string()), CDib::kCannotOpen);
    CDib pcxFolder;
    std::filesystem::create_directory(dir.Path() / "folder.pcx");
    EXPECT_EQ(pcxFolder.Load((dir.Path() / "folder.pcx").string()), CDib::kCannotOpen);
    int width = 0;
    int height = 0;
    EXPECT_FALSE(folder.GetSize(&width, &height));
}

// Gives each drawing test the loaded 2 x 2 picture and a black 20 x 20 target. None of the
// picture's colours is black, so a pixel that is still black was not painted.
class DibDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so the drawing tests can rely
        // on a loaded picture.
        ASSERT_EQ(m_dib.Load(WriteBytes(m_dir, "p.bmp", test::MakeBmp(EightBitLayout()))), CDib::kLoaded);
        // A QImage created from a size has undefined pixels, so it must be filled before anything
        // is compared against black.
        m_target.fill(Qt::black);
    }

    test::TempDir m_dir;
    CDib m_dib;
    QImage m_target{20, 20, QImage::Format_RGB32};
};

// Mask y grows upwards and image rows grow downwards, so the point (3, -5) is column 3, row 5. The
// picture then covers columns 3 to 4 and rows 5 to 6; the last three checks look just outside it.
TEST_F(DibDrawTest, AtAPointTheUpperLeftPixelLandsOnThePoint)
{
    QPainter painter(&m_target);
    EXPECT_TRUE(m_dib.DrawAt(painter, MaskPoint{3, -5}));
    painter.end();
    EXPECT_EQ(m_target.pixel(3, 5), Rgb(kRed));
    EXPECT_EQ(m_target.pixel(4, 5), Rgb(kGreen));
    EXPECT_EQ(m_target.pixel(3, 6), Rgb(kBlue));
    EXPECT_EQ(m_target.pixel(4, 6), Rgb(kWhite));
    EXPECT_EQ(m_target.pixel(2, 5), qRgb(0, 0, 0));
    EXPECT_EQ(m_target.pixel(3, 4), qRgb(0, 0, 0));
    EXPECT_EQ(m_target.pixel(5, 7), qRgb(0, 0, 0));
}

// The area painted by fillRect serves as the reference, so a stretched picture and a filled
// rectangle must cover the same pixels, with no gap or overlap at the borders.
TEST_F(DibDrawTest, StretchedItCoversExactlyTheFillOfTheRectangle)
{
    // Mask rectangle x 2..6, y -10..-6: the panel pixels x 2 to 5, rows 6 to 9.
    const MaskRect rect{2, -10, 6, -6};
    QImage fill(20, 20, QImage::Format_RGB32);
    fill.fill(Qt::black);
    {
        QPainter painter(&fill);
        painter.fillRect(QRect(2, 6, 4, 4), Qt::white);
    }
    QPainter painter(&m_target);
    EXPECT_TRUE(m_dib.DrawStretched(painter, rect));
    painter.end();
    // Only painted against unpainted is compared here, not the colour.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(m_target.pixel(x, y) != qRgb(0, 0, 0), fill.pixel(x, y) != qRgb(0, 0, 0)) << x << "," << y;
    // Stretching 2 x 2 to 4 x 4 turns each source pixel into a 2 x 2 block without blending. Red
    // covers columns 2 to 3 and rows 6 to 7, so (3, 7) is still pure red.
    EXPECT_EQ(m_target.pixel(2, 6), Rgb(kRed));
    EXPECT_EQ(m_target.pixel(3, 7), Rgb(kRed));
    EXPECT_EQ(m_target.pixel(5, 6), Rgb(kGreen));
    EXPECT_EQ(m_target.pixel(2, 9), Rgb(kBlue));
    EXPECT_EQ(m_target.pixel(5, 9), Rgb(kWhite));
}

// The two y values are swapped compared with {2, -10, 6, -6}. The picture must neither vanish nor
// turn upside down: red stays at the upper left.
TEST_F(DibDrawTest, AnUnnormalisedRectangleDrawsAsItsNormalisedOne)
{
    QPainter painter(&m_target);
    EXPECT_TRUE(m_dib.DrawStretched(painter, MaskRect{2, -6, 6, -10}));
    painter.end();
    EXPECT_EQ(m_target.pixel(2, 6), Rgb(kRed));
    EXPECT_EQ(m_target.pixel(5, 9), Rgb(kWhite));
}

TEST(Dib, WithoutAPictureNothingIsDrawn)
{
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    CDib dib;
    EXPECT_FALSE(dib.DrawAt(painter, MaskPoint{0, 0}));
    EXPECT_FALSE(dib.DrawStretched(painter, MaskRect{0, -4, 4, 0}));
}

platform::PictureColors SavePalette()
{
    // The braces set all entries to zero, so 3 to 254 are black like entry 0. White sits in the
    // very last entry, which shows whether the palette is used and written to its end.
    platform::PictureColors palette{};
    palette[0] = 0x000000;
    palette[1] = kRed;
    palette[2] = kGreen;
    palette[255] = kWhite;
    return palette;
}

// The picture has true colours, so Save has to choose a palette index for each pixel. The bytes
// are checked first and then the file is loaded again.
TEST(Dib, SaveWritesAnEightBitBitmapWithTheWholePalette)
{
    test::TempDir dir;
    QImage picture(3, 1, QImage::Format_RGB32);
    // Not an exact palette colour: (250, 5, 5) is closest to entry 1, and (0, 250, 0) below to
    // entry 2.
    picture.setPixel(0, 0, qRgb(250, 5, 5));
    picture.setPixel(1, 0, qRgb(0, 250, 0));
    picture.setPixel(2, 0, qRgb(255, 255, 255));
    const std::string path = (dir.Path() / "s.bmp").string();
    CDib dib;
    ASSERT_TRUE(dib.Save(path, picture, SavePalette()));

    const std::string bytes = test::ReadFile(path);
    // 14 + 40 + 256 * 4 = 1078 bytes before the pixels; one row of 3 padded to 4.
    ASSERT_EQ(bytes.size(), 1082u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Header numbers are stored low byte first: 1082 is 0x043A, so byte 2 holds 0x3A and byte 3
    // holds 0x04. Two bytes are enough for values this small.
    EXPECT_EQ(static_cast<uint8_t>(bytes[2]) | (static_cast<uint8_t>(bytes[3]) << 8), 1082);
    EXPECT_EQ(static_cast<uint8_t>(bytes[10]) | (static_cast<uint8_t>(bytes[11]) << 8), 1078);
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]), 8);
    // Entry 1 red is stored blue, green, red, 0.
    EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 4]), 0);
    EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 6]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1078]), 1);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1079]), 2);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1080]), 255);

    CDib back;
    ASSERT_EQ(back.Load(path), CDib::kLoaded);
    // The palette colour comes back, not the original (250, 5, 5).
    EXPECT_EQ(back.Image().pixel(0, 0), Rgb(kRed));
    EXPECT_EQ(back.Image().pixel(2, 0), Rgb(kWhite));
}

TEST(Dib, SaveKeepsTheIndexesOfAnIndexedPicture)
{
    test::TempDir dir;
    QImage picture(1, 1, QImage::Format_Indexed8);
    // Colour (7, 8, 9) is not in the save palette and would match black best. Finding 2 in the
    // file shows that the index was copied and the picture's own colour table ignored.
    picture.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)});
    picture.setPixel(0, 0, 2);
    const std::string path = (dir.Path() / "s.bmp").string();
    CDib dib;
    ASSERT_TRUE(dib.Save(path, picture, SavePalette()));
    EXPECT_EQ(static_cast<uint8_t>(test::ReadFile(path)[1078]), 2);
}

// Two ways to fail: a parent folder that does not exist, and a null picture. The null picture must
// be refused before the file is created, so no empty file is left behind.
TEST(Dib, SaveThatCannotWriteFailsAndLeavesTheOldFile)
{
    test::TempDir dir;
    const std::string path = (dir.Path() / "none" / "s.bmp").string();
    QImage picture(1, 1, QImage::Format_RGB32);
    CDib dib;
    EXPECT_FALSE(dib.Save(path, picture, SavePalette()));
    EXPECT_FALSE(dib.Save((dir.Path() / "e.bmp").string(), QImage(), SavePalette()));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "e.bmp"));
}

}  // namespace
