#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <QImage>

namespace platform {

// 256 colours as 0x00RRGGBB (the layout of QRgb without alpha), index 0 first.
using PictureColors = std::array<uint32_t, 256>;

// An 8-bit picture in the panel's sense: one palette index per pixel, rows top-down
// without padding, and always the full 256-entry palette.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    PictureColors palette{};

    bool IsValid() const
    {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    }
    uint8_t PixelAt(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// The largest side and pixel count any picture reader here accepts; the headers of
// damaged files are checked against these before anything is allocated.
inline constexpr int kMaxPictureSide = 32767;
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;

inline constexpr uint32_t MakePictureColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue;
}

// The index of the palette colour nearest to the colour (both 0x00RRGGBB): squared RGB
// distance, the lowest index wins a tie. 0 for a palette without colours. The one search
// of every program, for pictures and for the project palette alike.
int NearestColorIndex(std::span<const uint32_t> palette, uint32_t rgb);

// The picture as an 8-bit indexed image with its full palette; a null image when the
// picture is invalid or too large to allocate.
QImage ToIndexedImage(const IndexedPicture& picture);

}  // namespace platform
