/*
 * Turns in-memory bitmap bytes into an IndexedPicture with one palette index per pixel and the top
 * row first, and writes such a picture back. Both decoders run through DecodeIndexed, which
 * validates the heads, then the dimensions, then the palette and pixel ranges, and only then
 * allocates and copies. A failed decode therefore returns a status and a reason with no partly
 * filled picture. The encoder uses one fixed layout, so its offsets are constants. Multi-byte
 * fields are read and written one byte at a time, low byte first, which keeps the host's byte
 * order and alignment out of it.
 */
#include "platform/BmpFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>

namespace platform {

namespace {

constexpr size_t kFileHeadSize = 14;
constexpr size_t kInfoHeadSize = 40;
constexpr size_t kPaletteBytes = 256 * 4;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

// Does no bounds check: the caller must know that offset + 3 lies inside the span.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t offset)
{
    return uint32_t{bytes[offset]} | (uint32_t{bytes[offset + 1]} << 8) | (uint32_t{bytes[offset + 2]} << 16) |
           (uint32_t{bytes[offset + 3]} << 24);
}

uint16_t ReadU16(std::span<const uint8_t> bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void AppendU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    AppendU16(out, value & 0xFFFF);
    AppendU16(out, value >> 16);
}

size_t RowStride(int width)
{
    // Rounds up to a multiple of 4 by clearing the low two bits: width 5 gives 8, width 8 stays 8.
    return (static_cast<size_t>(width) + 3) & ~size_t{3};
}

size_t RowStride(int width, int bitsPerPixel)
{
    // Counts whole 32-bit units: 9 pixels of 4 bits are 36 bits, so two units, 8 bytes.
    return (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

uint8_t IndexInRow(const uint8_t* row, int x, int bitsPerPixel)
{
    if (bitsPerPixel == 8)
        return row[x];
    const int bit = x * bitsPerPixel;
    // The leftmost pixel sits in the highest bits of its byte. For x = 10 at 1 bit, bit is 10, so
    // byte 1 is shifted right by 5.
    const int shift = 8 - bitsPerPixel - (bit % 8);
    return static_cast<uint8_t>((row[bit / 8] >> shift) & ((1 << bitsPerPixel) - 1));
}

bool IsAcceptedDepth(uint16_t bitsPerPixel, bool only8)
{
    return only8 ? bitsPerPixel == 8 : bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
}

BmpReadResult Result(BmpReadResult::Status status, const std::string& why)
{
    BmpReadResult result;
    result.status = status;
    result.error = why;
    return result;
}

BmpReadResult DecodeIndexed(std::span<const uint8_t> bytes, bool only8)
{
    using Status = BmpReadResult::Status;
    // The 18 bytes asked for here cover the information head's size field, read below at offset
    // 14.
    if (bytes.size() < kFileHeadSize + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return Result(Status::Damaged, "not a bitmap");
    const uint32_t pixelOffset = ReadU32(bytes, 10);
    const uint32_t infoSize = ReadU32(bytes, kFileHeadSize);
    // Passing this puts at least 54 bytes in the file, so the fixed offsets read below, up to 49,
    // are in range.
    if (infoSize < kInfoHeadSize || infoSize > bytes.size() - kFileHeadSize)
        return infoSize == 12 ? Result(Status::NotIndexed8, "old-style bitmap head")
                              : Result(Status::Damaged, "bitmap head truncated");
    const auto width = static_cast<int32_t>(ReadU32(bytes, 18));
    const auto height = static_cast<int32_t>(ReadU32(bytes, 22));
    const uint16_t bitsPerPixel = ReadU16(bytes, 28);
    const uint32_t compression = ReadU32(bytes, 30);
    uint32_t colorsUsed = ReadU32(bytes, 46);
    if (!IsAcceptedDepth(bitsPerPixel, only8) || compression != 0)
        return Result(Status::NotIndexed8, "not an uncompressed bitmap of a depth read here");
    // INT32_MIN has no positive counterpart in an int, so it must be turned away before std::abs.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return Result(Status::Damaged, "bitmap size is empty");
    const int rows = std::abs(height);
    if (width > kMaxPictureSide || rows > kMaxPictureSide || int64_t{width} * rows > kMaxPicturePixels)
        return Result(Status::Damaged, "bitmap too large");
    const uint32_t tableSize = 1u << bitsPerPixel;
    // Capping the count at the table size also keeps the palette index below 256.
    if (colorsUsed == 0 || colorsUsed > tableSize)
        colorsUsed = tableSize;
    const size_t paletteStart = kFileHeadSize + infoSize;
    const size_t paletteEnd = paletteStart + size_t{colorsUsed} * 4;
    // An offset before paletteStart must fail here, or the subtraction that yields entries would
    // wrap.
    if (paletteEnd > bytes.size() || pixelOffset < paletteStart)
        return Result(Status::Damaged, "bitmap palette truncated");
    const size_t stride = RowStride(width, bitsPerPixel);
    // The offset is compared first so that the difference cannot wrap. The last row needs its
    // padding bytes too.
    if (pixelOffset > bytes.size() || bytes.size() - pixelOffset < stride * rows)
        return Result(Status::Damaged, "bitmap pixels truncated");

    BmpReadResult result;
    result.status = Status::Ok;
    IndexedPicture& picture = result.picture;
    picture.width = width;
    picture.height = rows;
    // Palette bytes inside the pixel area would be pixels, so only those before it count.
    const size_t entries = std::min<size_t>(colorsUsed, (pixelOffset - paletteStart) / 4);
    // With 256 colours declared but pixels starting 40 bytes after paletteStart, only 10 entries
    // are read.
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = paletteStart + 4 * i;
        picture.palette[i] = MakePictureColor(bytes[at + 2], bytes[at + 1], bytes[at]);
    }
    picture.pixels.resize(static_cast<size_t>(width) * rows);
    const bool bottomUp = height > 0;
    for (int y = 0; y < rows; ++y) {
        // In a bottom-up file of 3 rows, picture row 0 comes from file row 2.
        const size_t fileRow = bottomUp ? static_cast<size_t>(rows - 1 - y) : static_cast<size_t>(y);
        const uint8_t* row = bytes.data() + pixelOffset + fileRow * stride;
        uint8_t* out = picture.pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = IndexInRow(row, x, bitsPerPixel);
    }
    return result;
}

}  // namespace

BmpReadResult DecodeBmp8(std::span<const uint8_t> bytes)
{
    return DecodeIndexed(bytes, true);
}

BmpReadResult DecodeBmpIndexed(std::span<const uint8_t> bytes)
{
    return DecodeIndexed(bytes, false);
}

std::vector<uint8_t> EncodeBmp8(const IndexedPicture& picture)
{
    if (!picture.IsValid())
        return {};
    const size_t stride = RowStride(picture.width);
    const size_t imageSize = stride * picture.height;
    // 14 + 40 + 1024 = 1078. A picture of 5 by 2 then adds two rows of 8 bytes, 1094 in all.
    const size_t pixelOffset = kFileHeadSize + kInfoHeadSize + kPaletteBytes;
    std::vector<uint8_t> out;
    out.reserve(pixelOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    AppendU32(out, static_cast<uint32_t>(pixelOffset + imageSize));
    AppendU32(out, 0);
    AppendU32(out, static_cast<uint32_t>(pixelOffset));
    AppendU32(out, kInfoHeadSize);
    AppendU32(out, static_cast<uint32_t>(picture.width));
    // The positive height declares a bottom-up file, so it must agree with the descending row loop
    // below.
    AppendU32(out, static_cast<uint32_t>(picture.height));
    AppendU16(out, 1);
    AppendU16(out, 8);
    AppendU32(out, 0);
    AppendU32(out, static_cast<uint32_t>(imageSize));
    AppendU32(out, kPixelsPerMetre);
    AppendU32(out, kPixelsPerMetre);
    AppendU32(out, 256);
    AppendU32(out, 0);
    for (uint32_t rgb : picture.palette) {
        // Blue is the low byte of a palette colour and goes out first, the order DecodeIndexed
        // reads back.
        out.push_back(static_cast<uint8_t>(rgb));
        out.push_back(static_cast<uint8_t>(rgb >> 8));
        out.push_back(static_cast<uint8_t>(rgb >> 16));
        out.push_back(0);
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        const auto first = picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width;
        out.insert(out.end(), first, first + picture.width);
        out.resize(out.size() + (stride - picture.width), 0);
    }
    return out;
}

}  // namespace platform
