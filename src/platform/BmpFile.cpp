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
    return (static_cast<size_t>(width) + 3) & ~size_t{3};
}

BmpReadResult Result(BmpReadResult::Status status, const std::string& why)
{
    BmpReadResult result;
    result.status = status;
    result.error = why;
    return result;
}

}  // namespace

BmpReadResult DecodeBmp8(std::span<const uint8_t> bytes)
{
    using Status = BmpReadResult::Status;
    if (bytes.size() < kFileHeadSize + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return Result(Status::Damaged, "not a bitmap");
    const uint32_t pixelOffset = ReadU32(bytes, 10);
    const uint32_t infoSize = ReadU32(bytes, kFileHeadSize);
    if (infoSize < kInfoHeadSize || infoSize > bytes.size() - kFileHeadSize)
        return infoSize == 12 ? Result(Status::NotIndexed8, "old-style bitmap head")
                              : Result(Status::Damaged, "bitmap head truncated");
    const auto width = static_cast<int32_t>(ReadU32(bytes, 18));
    const auto height = static_cast<int32_t>(ReadU32(bytes, 22));
    const uint16_t bitsPerPixel = ReadU16(bytes, 28);
    const uint32_t compression = ReadU32(bytes, 30);
    uint32_t colorsUsed = ReadU32(bytes, 46);
    if (bitsPerPixel != 8 || compression != 0)
        return Result(Status::NotIndexed8, "not an uncompressed 8-bit bitmap");
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return Result(Status::Damaged, "bitmap size is empty");
    const int rows = std::abs(height);
    if (width > kMaxPictureSide || rows > kMaxPictureSide || int64_t{width} * rows > kMaxPicturePixels)
        return Result(Status::Damaged, "bitmap too large");
    if (colorsUsed == 0 || colorsUsed > 256)
        colorsUsed = 256;
    const size_t paletteStart = kFileHeadSize + infoSize;
    const size_t paletteEnd = paletteStart + size_t{colorsUsed} * 4;
    if (paletteEnd > bytes.size() || pixelOffset < paletteStart)
        return Result(Status::Damaged, "bitmap palette truncated");
    const size_t stride = RowStride(width);
    if (pixelOffset > bytes.size() || bytes.size() - pixelOffset < stride * rows)
        return Result(Status::Damaged, "bitmap pixels truncated");

    BmpReadResult result;
    result.status = Status::Ok;
    IndexedPicture& picture = result.picture;
    picture.width = width;
    picture.height = rows;
    // Palette bytes inside the pixel area would be pixels, so only those before it count.
    const size_t entries = std::min<size_t>(colorsUsed, (pixelOffset - paletteStart) / 4);
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = paletteStart + 4 * i;
        picture.palette[i] = MakePictureColor(bytes[at + 2], bytes[at + 1], bytes[at]);
    }
    picture.pixels.resize(static_cast<size_t>(width) * rows);
    const bool bottomUp = height > 0;
    for (int y = 0; y < rows; ++y) {
        const size_t fileRow = bottomUp ? static_cast<size_t>(rows - 1 - y) : static_cast<size_t>(y);
        const auto first = bytes.begin() + static_cast<ptrdiff_t>(pixelOffset + fileRow * stride);
        std::copy(first, first + width, picture.pixels.begin() + static_cast<ptrdiff_t>(y) * width);
    }
    return result;
}

std::vector<uint8_t> EncodeBmp8(const IndexedPicture& picture)
{
    if (!picture.IsValid())
        return {};
    const size_t stride = RowStride(picture.width);
    const size_t imageSize = stride * picture.height;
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
