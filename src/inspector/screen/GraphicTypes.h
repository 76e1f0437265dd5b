#pragma once

#include <cstdint>

// The records and numbers every drawing of the inspector passes to the graphics interface.

// A rectangle record: x1, y1, x2, y2 as 16-bit signed values.
struct PanelRect {
    int16_t x1 = 0;
    int16_t y1 = 0;
    int16_t x2 = 0;
    int16_t y2 = 0;
};

// A point record, and the corner size of a rounded rectangle.
struct PanelPoint {
    int16_t x = 0;
    int16_t y = 0;
};

// One palette entry as the palette file holds it.
struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
};

namespace GraphicPage {
inline constexpr int Display = 0;
inline constexpr int Strip = 1;
inline constexpr int PopupCopy = 2;
inline constexpr int Background = 3;
inline constexpr int Print = 4;
inline constexpr int Overlay = 5;
inline constexpr int Count = 6;
}  // namespace GraphicPage

// The binary raster operations of lines and areas (1 black ... 16 white).
namespace DrawMode {
inline constexpr int Black = 1;
inline constexpr int Xor = 7;
inline constexpr int Copy = 13;
inline constexpr int White = 16;
}  // namespace DrawMode

// Text alignment flags of DrawText and DrawTextBox.
namespace TextAlign {
inline constexpr int Left = 0;
inline constexpr int Centre = 1;
inline constexpr int Right = 2;
inline constexpr int Top = 0;
inline constexpr int VerticalCentre = 4;
inline constexpr int Bottom = 8;
}  // namespace TextAlign

// Error codes of Init and DefineFont.
namespace GraphicError {
inline constexpr int Ready = 0;
inline constexpr int SystemFont = 1;
inline constexpr int Pattern = 2;
inline constexpr int Graph = 3;
inline constexpr int Memory = 4;
}  // namespace GraphicError

// The font table the host asks for.
inline constexpr int kPanelFontCount = 109;
// The palette colour that InvertRect exclusive-ors with.
inline constexpr int kInvertColor = 15;
