/*
 * Feeds the PCX decoder and encoder with byte vectors built in memory, plus one picture file from
 * the test data, and compares the results pixel by pixel and colour by colour. The helpers build
 * inputs in layers: a bare head, then scan line data, then a marker byte and 768 palette bytes.
 * Two palette rules are covered, since the decoder can look for the palette at the end of the file
 * or directly after the data. Later tests go the other way, checking encoded bytes exactly and
 * decoding them again, and then feed in damaged or oversized input.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileBytes.h"
#include "platform/LargestAllocation.h"
#include "platform/PcxFile.h"

namespace {

using platform::DecodePcx;
using platform::EncodePcx;
using platform::IndexedPicture;

// A failed read is reported here with EXPECT, because ASSERT cannot be used in a function that
// returns a value. The bytes are still returned, and the caller's own check on the decode result
// then stops its test.
std::vector<uint8_t> HandmadeFile()
{
    const auto file = platform::ReadFileBytes(std::filesystem::path(VANTREL_TEST_DATA_DIR) / "pictures" / "hand-4x2.pcx");
    EXPECT_TRUE(file.ok) << file.error;
    return file.bytes;
}

// A 128-byte head with the fields the tests vary; everything else zero.
std::vector<uint8_t> Head(int bitsPerPixel, int planes, int xMax, int yMax, int bytesPerLine)
{
    std::vector<uint8_t> head(128, 0);
    head[0] = 0x0A;
    head[1] = 0x05;
    head[2] = 0x01;
    head[3] = static_cast<uint8_t>(bitsPerPixel);
    // The window fields hold the last column and row, not the size, and store the low byte first.
    // With the minimum left at zero, xMax 7 means a width of 8, and yMax 999 is written as 0xE7,
    // 0x03.
    head[8] = static_cast<uint8_t>(xMax & 0xFF);
    head[9] = static_cast<uint8_t>(xMax >> 8);
    head[10] = static_cast<uint8_t>(yMax & 0xFF);
    head[11] = static_cast<uint8_t>(yMax >> 8);
    head[65] = static_cast<uint8_t>(planes);
    // The line length counts the bytes of one plane, so a scan line takes planes times this many
    // bytes after unpacking.
    head[66] = static_cast<uint8_t>(bytesPerLine & 0xFF);
    head[67] = static_cast<uint8_t>(bytesPerLine >> 8);
    return head;
}

TEST(PcxFileTest, ReadsTheHandmadeEightBitFile)
{
    const auto result = DecodePcx(HandmadeFile());
    ASSERT_TRUE(result.ok) << result.error;
    const QImage& image = result.image;
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 2);
    // 0xC5 has both top bits set, which in PCX data marks a run count, so the file can hold this
    // pixel only as the value of a run and not as a bare byte.
    const int expected[2][4] = {{1, 1, 1, 2}, {0xC5, 0, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixelIndex(x, y), expected[y][x]) << x << "," << y;
    ASSERT_EQ(image.colorCount(), 256);
    EXPECT_EQ(image.color(1), qRgb(255, 0, 0));
    EXPECT_EQ(image.color(2), qRgb(0, 255, 0));
    EXPECT_EQ(image.color(0xC5), qRgb(0, 0, 255));
    EXPECT_EQ(image.color(0), qRgb(0, 0, 0));
}

// One row of two pixels (1, 2), the palette marker wherever the test puts it, and 256
// colours whose entry i is (i, i, i).
std::vector<uint8_t> TwoPixels(size_t gapBeforeMarker)
{
    std::vector<uint8_t> bytes = Head(8, 1, 1, 0, 2);
    bytes.push_back(1);
    bytes.push_back(2);
    bytes.resize(bytes.size() + gapBeforeMarker, 0);
    // Marker and colours together are 769 bytes, which is why the tests find or cut the palette by
    // counting 769 back from the end.
    bytes.push_back(0x0C);
    for (int i = 0; i < 256; ++i)
        bytes.insert(bytes.end(), 3, static_cast<uint8_t>(i));
    return bytes;
}

TEST(PcxFileTest, ThePaletteRightAfterTheDataIsTakenOnlyThere)
{
    const auto adjacent = DecodePcx(TwoPixels(0), platform::PcxPaletteRule::RightAfterData);
    ASSERT_TRUE(adjacent.ok) << adjacent.error;
    EXPECT_EQ(adjacent.image.pixel(1, 0), qRgb(2, 2, 2));
    // With bytes between the data and the marker the panel sees no palette: all black.
    const auto gap = DecodePcx(TwoPixels(3), platform::PcxPaletteRule::RightAfterData);
    ASSERT_TRUE(gap.ok) << gap.error;
    EXPECT_EQ(gap.image.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(gap.image.colorCount(), 256);
    // The general reader takes it from the end of the file.
    EXPECT_EQ(DecodePcx(TwoPixels(3)).image.pixel(1, 0), qRgb(2, 2, 2));
    std::vector<uint8_t> none = TwoPixels(0);
    // Leaves the 128 head bytes and the two pixels. Without a palette the default rule refuses the
    // file, while RightAfterData still decodes it with black colours.
    none.resize(none.size() - 769);
    EXPECT_FALSE(DecodePcx(none).ok);
    const auto black = DecodePcx(none, platform::PcxPaletteRule::RightAfterData);
    ASSERT_TRUE(black.ok);
    EXPECT_EQ(black.image.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(PcxFileTest, ReadsTwentyFourBitPlanesAndSixteenColourPlanes)
{
    // 2 x 1, three planes: red line 10 20, green 30 40, blue 50 60.
    std::vector<uint8_t> rgb = Head(8, 3, 1, 0, 2);
    // All six values lie below 0xC0, so they stand for themselves and need no run coding. The
    // planes follow one another within the line, so pixel 0 takes the first byte of each pair: 10,
    // 30, 50.
    for (uint8_t value : {10, 20, 30, 40, 50, 60})
        rgb.push_back(value);
    const auto trueColor = DecodePcx(rgb);
    ASSERT_TRUE(trueColor.ok) << trueColor.error;
    EXPECT_EQ(trueColor.image.pixel(0, 0), qRgb(10, 30, 50));
    EXPECT_EQ(trueColor.image.pixel(1, 0), qRgb(20, 40, 60));

    // 8 x 1, four 1-bit planes: pixel 0 has all four bits (15), pixel 7 only plane 1 (2).
    std::vector<uint8_t> planar = Head(1, 4, 7, 0, 2);
    // Sixteen-colour files keep their palette in the head from offset 16, three bytes to an entry,
    // so entry 15 starts at 61 and entry 2 has its green at 23.
    planar[16 + 15 * 3] = 200;  // entry 15 red
    planar[16 + 2 * 3 + 1] = 100;  // entry 2 green
    // Each plane has two bytes, the second being padding for the 8 pixels. The top bit is the
    // leftmost pixel and plane n adds 2^n to the index: 0x80 sets pixel 0 in all planes, and the
    // extra low bit of 0x81 gives pixel 7 the value 2.
    for (uint8_t value : {0x80, 0x00, 0x81, 0x00, 0x80, 0x00, 0x80, 0x00})
        planar.push_back(value);
    const auto sixteen = DecodePcx(planar);
    ASSERT_TRUE(sixteen.ok) << sixteen.error;
    EXPECT_EQ(sixteen.image.pixelIndex(0, 0), 15);
    EXPECT_EQ(sixteen.image.pixelIndex(7, 0), 2);
    EXPECT_EQ(sixteen.image.pixelIndex(3, 0), 0);
    EXPECT_EQ(sixteen.image.color(15), qRgb(200, 0, 0));
    EXPECT_EQ(sixteen.image.color(2), qRgb(0, 100, 0));
}

TEST(PcxFileTest, WritesEightBitsWithRunsPerLineAndTheFullPalette)
{
    IndexedPicture picture;
    picture.width = 3;
    picture.height = 1;
    picture.pixels = {5, 5, 0xC8};
    // Colours are packed as 0xRRGGBB, so this entry must come out as the bytes 0x10, 0x20, 0x30.
    picture.palette[0] = 0x102030;
    picture.palette[255] = 0xA0B0C0;
    const std::vector<uint8_t> bytes = EncodePcx(picture);

    std::vector<uint8_t> expected = {0x0A, 0x05, 0x01, 0x08, 0, 0, 0, 0, 2, 0, 0, 0, 72, 0, 72, 0, 0x10, 0x20, 0x30};
    // The head repeats the first 16 palette entries in bytes 16 to 63; only entry 0 is set here,
    // so the other 45 bytes are zero.
    expected.resize(64, 0);
    for (uint8_t value : {0x00, 0x01, 0x04, 0x00, 0x01, 0x00})  // reserved, planes, line 4, colour
        expected.push_back(value);
    expected.resize(128, 0);
    // The line is padded to 4 bytes: run of two 5, a single 0xC8 escaped, the pad byte.
    for (uint8_t value : {0xC2, 0x05, 0xC1, 0xC8, 0x00, 0x0C, 0x10, 0x20, 0x30})
        expected.push_back(value);
    // Entries 1 to 254 are zero: 254 times 3 gives the 762 bytes between the two colours that were
    // set.
    expected.resize(expected.size() + 762, 0);
    for (uint8_t value : {0xA0, 0xB0, 0xC0})
        expected.push_back(value);
    EXPECT_EQ(bytes, expected);
}

TEST(PcxFileTest, WrittenPicturesReadBackPixelForPixel)
{
    IndexedPicture picture;
    picture.width = 130;  // runs longer than 63 and an odd width
    picture.height = 3;
    // Row 0 is all zero and row 1 all 0xFF, so both need runs split as 63, 63 and 4. Row 2 counts
    // up in twos and wraps at x = 128, passing through the values from 0xC0 upwards that have to
    // be escaped.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(static_cast<uint8_t>(y == 1 ? 0xFF : x * y));
    for (int i = 0; i < 256; ++i)
        picture.palette[i] = platform::MakePictureColor(static_cast<uint8_t>(i), 0, static_cast<uint8_t>(255 - i));
    const auto result = DecodePcx(EncodePcx(picture));
    ASSERT_TRUE(result.ok) << result.error;
    // The size must match before the loops index into the decoded image.
    ASSERT_EQ(result.image.width(), picture.width);
    ASSERT_EQ(result.image.height(), picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            ASSERT_EQ(result.image.pixelIndex(x, y), picture.PixelAt(x, y)) << x << "," << y;
    // The mask removes the alpha byte that a QRgb carries and the palette entries do not.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(result.image.color(i) & 0xFFFFFF, picture.palette[i]) << i;
}

TEST(PcxFileTest, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> good = HandmadeFile();
    // Each proper prefix is tried, from the empty input to the file without its last byte, so a
    // cut in the head, the data or the palette must be noticed.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        const std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut));
        EXPECT_FALSE(DecodePcx(part).ok) << "cut at " << cut;
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> noMarker = good;
    noMarker[good.size() - 769] = 0x00;
    // The window cases announce 65536 by 65536 pixels, a width of 10 in a line of 4 bytes, and a
    // left edge of 5 beyond a right edge of 0. Eight bits in two planes is neither of the
    // eight-bit layouts read above, which have one plane or three.
    const Case cases[] = {
        {"huge window", Head(8, 1, 0xFFFF, 0xFFFF, 0xFFFF)},
        {"line shorter than width", Head(8, 1, 9, 0, 4)},
        {"empty window", [] { auto h = Head(8, 1, 0, 0, 2); h[4] = 5; return h; }()},
        {"two planes", Head(8, 2, 1, 0, 2)},
        {"no palette marker", noMarker},
        {"wrong signature", [&] { auto b = good; b[0] = 0x0B; return b; }()},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodePcx(c.bytes).ok) << c.what;
    EXPECT_TRUE(EncodePcx(IndexedPicture{}).empty());
}

// A head alone cannot hold any scan line: the sizes it announces are refused before the
// lines are allocated, whatever the line length says.
TEST(PcxFileTest, LinesAreBoundedByTheBytesThatFollowTheHead)
{
    // One pixel wide and 1000 rows high, with 65535 bytes to a line: reserving the lines from
    // these fields would take about 65 MB for a file of 128 bytes.
    const std::vector<uint8_t> head = Head(8, 1, 0, 999, 0xFFFF);
    ASSERT_EQ(head.size(), 128u);
    // Starts as true so that the check below passes only if the decoder ran and refused the head.
    bool ok = true;
    const size_t largest = test::LargestAllocationDuring([&] { ok = DecodePcx(head).ok; });
    EXPECT_FALSE(ok);
    EXPECT_LT(largest, size_t{1} << 20);

    // Runs of 63 bytes in pairs are the densest data, and still within the bound.
    std::vector<uint8_t> dense = Head(8, 1, 125, 0, 126);
    // 0xFF is a run count of 63, so two pairs fill the line of 126 bytes from 4 bytes of data. A
    // bound that assumed less packing would refuse this valid file.
    dense.insert(dense.end(), {0xFF, 0x07, 0xFF, 0x07});
    dense.push_back(0x0C);
    dense.resize(dense.size() + 768, 0);
    const auto decoded = DecodePcx(dense);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.image.width(), 126);
    EXPECT_EQ(decoded.image.pixelIndex(125, 0), 7);
}

}  // namespace
