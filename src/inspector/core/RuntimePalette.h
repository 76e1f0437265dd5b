#pragma once

#include <array>
#include <cstdint>

// The panel palette of the project: the first .PVF file of the APPL folder, its 24-byte
// head skipped, then up to 256 entries of R, G, B and a reserved byte. Entries the file
// lacks stay black.
struct RuntimePaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t reserved = 0;
};

inline constexpr int kPaletteEntries = 256;
using RuntimePalette = std::array<RuntimePaletteEntry, kPaletteEntries>;

// False after system message 15 with the search pattern, shown as a fatal error.
bool LoadPalette(RuntimePalette& palette);

// The three fill patterns of the panel, one byte per pixel row.
inline constexpr int kFillPatterns = 3;
inline constexpr uint8_t kFillPatternBytes[kFillPatterns][8] = {
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00},
    {0x55, 0x22, 0x55, 0x88, 0x55, 0x22, 0x55, 0x88},
};
