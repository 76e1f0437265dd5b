/*
 * Checks reading and writing of palette bitmaps against files assembled byte by byte. Bitmap()
 * builds the input for the decoders, including inconsistent files, since it does not check its
 * arguments against the rows it is given. The decoders answer with a status that separates damaged
 * files from kinds they leave to another reader, and their pictures hold rows top first without
 * padding. Files from EncodeBmp8 are compared with a written-out header and read back both by
 * DecodeBmp8 and by QImage, as a second opinion.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/BmpFile.h"

namespace {

using platform::BmpReadResult;
using platform::DecodeBmp8;
using platform::EncodeBmp8;
using platform::IndexedPicture;
using Status = BmpReadResult::Status;

// Appends the lowest size bytes of value, low byte first: 1078 (0x436) in four bytes gives 36 04
// 00 00.
void AppendLe(std::vector<uint8_t>& out, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A bitmap built from the layout: 14-byte file head, 40-byte information head, the
// palette (blue, green, red, 0) and the rows padded to four bytes.
std::vector<uint8_t> Bitmap(int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t colors,
                            const std::vector<uint8_t>& paletteAndRows)
{
    std::vector<uint8_t> out = {'B', 'M'};
    AppendLe(out, static_cast<uint32_t>(54 + paletteAndRows.size()), 4);
    AppendLe(out, 0, 4);
    // The offset of the pixels, behind the heads and four bytes per palette entry. A colour count
    // of 0 stands for 256 entries, giving 54 + 1024 = 1078; two colours give 62.
    AppendLe(out, 54 + (colors ? colors : 256) * 4, 4);
    AppendLe(out, 40, 4);
    AppendLe(out, static_cast<uint32_t>(width), 4);
    // The cast keeps the bit pattern, so a height of -2 is written as FE FF FF FF and reads back
    // as negative.
    AppendLe(out, static_cast<uint32_t>(height), 4);
    AppendLe(out, 1, 2);
    AppendLe(out, bits, 2);
    AppendLe(out, compression, 4);
    AppendLe(out, 0, 4);
    AppendLe(out, 0, 4);
    AppendLe(out, 0, 4);
    AppendLe(out, colors, 4);
    AppendLe(out, 0, 4);
    out.insert(out.end(), paletteAndRows.begin(), paletteAndRows.end());
    return out;
}

// Two entries (blue 0x11, green 0x22, red 0x33; then 0x44 0x55 0x66) and two rows of
// a 3 x 2 picture: file row 0 is 1 0 1, file row 1 is 0 1 1.
const std::vector<uint8_t> kTwoColourData = {0x11, 0x22, 0x33, 0, 0x44, 0x55, 0x66, 0, 1, 0, 1, 0, 0, 1, 1, 0};

TEST(BmpFileTest, HonoursTheSignOfTheHeight)
{
    const auto bottomUp = DecodeBmp8(Bitmap(3, 2, 8, 0, 2, kTwoColourData));
    ASSERT_EQ(bottomUp.status, Status::Ok) << bottomUp.error;
    // With a positive height the lower row comes first in the file, so file row 1 (0 1 1) leads
    // the picture. The fourth byte of each file row is padding and is dropped.
    EXPECT_EQ(bottomUp.picture.pixels, (std::vector<uint8_t>{0, 1, 1, 1, 0, 1}));
    // The file order blue, green, red puts blue 0x11 in the low byte and red 0x33 in the third.
    // Entries the file does not have stay 0.
    EXPECT_EQ(bottomUp.picture.palette[0], 0x332211u);
    EXPECT_EQ(bottomUp.picture.palette[1], 0x665544u);
    EXPECT_EQ(bottomUp.picture.palette[2], 0u);

    // A negative height means the top row comes first: the rows keep their file order, and the
    // picture reports the height as 2.
    const auto topDown = DecodeBmp8(Bitmap(3, -2, 8, 0, 2, kTwoColourData));
    ASSERT_EQ(topDown.status, Status::Ok) << topDown.error;
    EXPECT_EQ(topDown.picture.height, 2);
    EXPECT_EQ(topDown.picture.pixels, (std::vector<uint8_t>{1, 0, 1, 0, 1, 1}));
}

TEST(BmpFileTest, OtherKindsAndDamagedFilesAreToldApart)
{
    const std::vector<uint8_t> good = Bitmap(3, 2, 8, 0, 2, kTwoColourData);
    // Tries every shorter length of the 70-byte file, through heads, palette and rows. Even the
    // loss of the last padding byte counts as damage.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        const std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut));
        EXPECT_EQ(DecodeBmp8(part).status, Status::Damaged) << "cut at " << cut;
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        Status status;
    };
    // The 24-bit file is shorter than its own pixel offset of 1078 and is still reported as
    // another kind, so the kind is decided before the rows are looked for. The huge picture would
    // need 10,000,000,000 bytes, more than 32 bits can count; the 3 x 3 one needs 12 bytes of rows
    // and has 8.
    const Case cases[] = {
        {"24 bits", Bitmap(1, 1, 24, 0, 0, {1, 2, 3, 0}), Status::NotIndexed8},
        {"run-length compressed", Bitmap(3, 2, 8, 1, 2, kTwoColourData), Status::NotIndexed8},
        {"width 0", Bitmap(0, 2, 8, 0, 2, kTwoColourData), Status::Damaged},
        {"height 0", Bitmap(3, 0, 8, 0, 2, kTwoColourData), Status::Damaged},
        {"huge", Bitmap(100000, 100000, 8, 0, 2, kTwoColourData), Status::Damaged},
        {"rows beyond the file", Bitmap(3, 3, 8, 0, 2, kTwoColourData), Status::Damaged},
        {"not a bitmap", std::vector<uint8_t>(80, 'x'), Status::Damaged},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeBmp8(c.bytes).status, c.status) << c.what;
}

TEST(BmpFileTest, WritesEightBitsBottomUpWithTheFullPalette)
{
    IndexedPicture picture;
    picture.width = 2;
    picture.height = 2;
    picture.pixels = {1, 2, 3, 4};
    // The three channels differ, red rising and blue falling with i, so swapped channels would
    // show.
    for (int i = 0; i < 256; ++i)
        picture.palette[i] = platform::MakePictureColor(static_cast<uint8_t>(i), 0x80, static_cast<uint8_t>(~i));
    const std::vector<uint8_t> bytes = EncodeBmp8(picture);

    const std::vector<uint8_t> head = {
        'B', 'M', 0x3E, 0x04, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0,  // size 1086, pixels at 1078
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0,          // 2 x 2, one plane, 8 bits
        0, 0, 0, 0, 8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,  // uncompressed, 8 bytes, 72 dpi
        0, 1, 0, 0, 0, 0, 0, 0};                                  // 256 colours
    // Stops the test on a wrong size, since the ranges below reach 1078 bytes into the vector. The
    // size is 54 + 1024 + two rows of four bytes.
    ASSERT_EQ(bytes.size(), 1086u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 54), head);
    for (int i = 0; i < 256; ++i) {
        const size_t at = 54 + 4 * static_cast<size_t>(i);
        ASSERT_EQ(bytes[at], static_cast<uint8_t>(~i)) << i;  // blue first
        ASSERT_EQ(bytes[at + 1], 0x80);
        ASSERT_EQ(bytes[at + 2], static_cast<uint8_t>(i));
        ASSERT_EQ(bytes[at + 3], 0);
    }
    // The lower row 3 4 comes first, and each row of two pixels is filled up with zeros to four
    // bytes.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1078, bytes.end()), (std::vector<uint8_t>{3, 4, 0, 0, 1, 2, 0, 0}));
}

TEST(BmpFileTest, WrittenBitmapsReadBackHereAndInQImage)
{
    IndexedPicture picture;
    picture.width = 5;  // rows need padding
    picture.height = 3;
    // Fifteen different values up to 14 * 17 = 238, so no two pixels can be swapped unnoticed.
    for (int i = 0; i < 15; ++i)
        picture.pixels.push_back(static_cast<uint8_t>(i * 17));
    for (int i = 0; i < 256; ++i)
        picture.palette[i] = platform::MakePictureColor(static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2), 7);
    const std::vector<uint8_t> bytes = EncodeBmp8(picture);

    const auto ours = DecodeBmp8(bytes);
    ASSERT_EQ(ours.status, Status::Ok);
    EXPECT_EQ(ours.picture.pixels, picture.pixels);
    EXPECT_EQ(ours.picture.palette, picture.palette);

    QImage image;
    ASSERT_TRUE(image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP"));
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.colorCount(), 256);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.pixelIndex(x, y), picture.PixelAt(x, y));
    // A picture without pixels gives no bytes at all rather than a file with only its heads.
    EXPECT_TRUE(EncodeBmp8(IndexedPicture{}).empty());
}

// The leftmost pixel sits in the highest bits of a byte: 0b10100000 widens to 1 0 1, and 0x21 0x00
// to 2, 1, 0 with the last half byte unused at width 3.
TEST(BmpFileTest, IndexedReaderWidensOneAndFourBitRows)
{
    // 3 x 2, 1 bit: file row 0 (the lower row) 101, file row 1 011, each padded to 4 bytes.
    const auto one = platform::DecodeBmpIndexed(
        Bitmap(3, 2, 1, 0, 2, {0x11, 0x22, 0x33, 0, 0x44, 0x55, 0x66, 0, 0b10100000, 0, 0, 0, 0b01100000, 0, 0, 0}));
    ASSERT_EQ(one.status, Status::Ok) << one.error;
    EXPECT_EQ(one.picture.pixels, (std::vector<uint8_t>{0, 1, 1, 1, 0, 1}));
    EXPECT_EQ(one.picture.palette[1], 0x665544u);

    // 3 x 1, 4 bits: indexes 2, 1, 0 in the high and low halves of the bytes.
    const auto four = platform::DecodeBmpIndexed(
        Bitmap(3, 1, 4, 0, 3, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0x21, 0x00, 0, 0}));
    ASSERT_EQ(four.status, Status::Ok) << four.error;
    EXPECT_EQ(four.picture.pixels, (std::vector<uint8_t>{2, 1, 0}));

    // The 8-bit reader leaves them to the general picture reader.
    EXPECT_EQ(DecodeBmp8(Bitmap(3, 1, 4, 0, 3, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0x21, 0x00, 0, 0})).status,
              Status::NotIndexed8);
}

TEST(BmpFileTest, IndexedReaderLeavesDeepAndCompressedBitmapsToTheConversion)
{
    // Here the data is long enough for the pixel offset of 1078 and one padded row, so only the
    // depth can be the reason for the answer.
    EXPECT_EQ(platform::DecodeBmpIndexed(Bitmap(1, 1, 24, 0, 0, std::vector<uint8_t>(1024 + 4, 0))).status,
              Status::NotIndexed8);
    EXPECT_EQ(platform::DecodeBmpIndexed(Bitmap(3, 2, 8, 1, 2, kTwoColourData)).status, Status::NotIndexed8);
    EXPECT_EQ(platform::DecodeBmpIndexed(Bitmap(3, 2, 2, 0, 2, kTwoColourData)).status, Status::NotIndexed8);
}

}  // namespace
