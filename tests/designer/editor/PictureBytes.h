#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Picture files written out by hand from their layouts, for the picture and drawing tests.
namespace test {

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutU32(Bytes& out, uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

struct BmpLayout {
    int32_t width = 2;
    int32_t height = 2;  // positive: rows bottom-up
    uint16_t bitsPerPixel = 8;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    uint32_t infoSize = 40;
    std::vector<uint32_t> colors;  // 0x00RRGGBB, written blue, green, red, 0
    Bytes rows;                    // the stored rows, padding included, bottom row first
    int64_t pixelOffset = -1;      // -1: right after the colour table
};

// File head "BM", size, two reserved words, pixel offset; then the 40-byte information
// head, the colour table and the rows as given.
inline Bytes MakeBmp(const BmpLayout& layout)
{
    const uint32_t tableBytes = static_cast<uint32_t>(layout.colors.size() * 4);
    const uint32_t offset =
        layout.pixelOffset >= 0 ? static_cast<uint32_t>(layout.pixelOffset) : 14 + layout.infoSize + tableBytes;
    Bytes out{'B', 'M'};
    PutU32(out, offset + static_cast<uint32_t>(layout.rows.size()));
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, offset);
    PutU32(out, layout.infoSize);
    PutU32(out, static_cast<uint32_t>(layout.width));
    PutU32(out, static_cast<uint32_t>(layout.height));
    PutU16(out, 1);
    PutU16(out, layout.bitsPerPixel);
    PutU32(out, layout.compression);
    PutU32(out, static_cast<uint32_t>(layout.rows.size()));
    PutU32(out, 2835);
    PutU32(out, 2835);
    PutU32(out, layout.colorsUsed);
    PutU32(out, 0);
    out.resize(14 + layout.infoSize, 0);
    for (uint32_t rgb : layout.colors) {
        out.push_back(static_cast<uint8_t>(rgb));
        out.push_back(static_cast<uint8_t>(rgb >> 8));
        out.push_back(static_cast<uint8_t>(rgb >> 16));
        out.push_back(0);
    }
    out.resize(offset, 0);
    out.insert(out.end(), layout.rows.begin(), layout.rows.end());
    return out;
}

struct PcxLayout {
    uint8_t version = 5;
    uint8_t bitsPerPixel = 8;
    uint8_t planes = 1;
    uint16_t xMin = 0;
    uint16_t yMin = 0;
    uint16_t xMax = 1;
    uint16_t yMax = 1;
    uint16_t bytesPerLine = 2;
    Bytes data;                      // the encoded lines
    std::vector<uint32_t> palette;   // 0x00RRGGBB after a 0x0C byte; empty: none
};

// The 128-byte head (signature 10, version, encoding 1, bits, window, resolution,
// 16-colour table, reserved, planes, bytes per line, palette kind), the data and the
// 256-colour palette.
inline Bytes MakePcx(const PcxLayout& layout)
{
    Bytes out{10, layout.version, 1, layout.bitsPerPixel};
    PutU16(out, layout.xMin);
    PutU16(out, layout.yMin);
    PutU16(out, layout.xMax);
    PutU16(out, layout.yMax);
    PutU16(out, 72);
    PutU16(out, 72);
    out.resize(64, 0);
    out.push_back(0);
    out.push_back(layout.planes);
    PutU16(out, layout.bytesPerLine);
    PutU16(out, 1);
    out.resize(128, 0);
    out.insert(out.end(), layout.data.begin(), layout.data.end());
    if (!layout.palette.empty()) {
        out.push_back(12);
        for (size_t i = 0; i < 256; ++i) {
            const uint32_t rgb = i < layout.palette.size() ? layout.palette[i] : 0;
            out.push_back(static_cast<uint8_t>(rgb >> 16));
            out.push_back(static_cast<uint8_t>(rgb >> 8));
            out.push_back(static_cast<uint8_t>(rgb));
        }
    }
    return out;
}

}  // namespace test
