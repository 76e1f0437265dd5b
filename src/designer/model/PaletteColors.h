#pragma once

#include <cstdint>
#include <span>

#include <QRgb>

class CPalette;

// Colours of the project are 16-bit indexes into the project palette, 0xFFFF no colour.
// Outside the palette they travel as COLORREF values, 0x00BBGGRR, or in the
// palette-index form 0x01000000 | index; Qt draws with QRgb, 0xAARRGGBB. The
// conversions between these forms are the functions below and nowhere else.

inline constexpr int32_t kNoColor = 0xFFFF;
inline constexpr uint32_t kPaletteIndexFlag = 0x01000000;

// The palette the application holds for the open project; nullptr while none is open.
// The palette must outlive its use; nullptr clears it.
void SetProjectPalette(const CPalette* palette);
const CPalette* GetProjectPalette();

// Where a colour is going: no device, the screen, or a printer.
enum class ColorDevice { None, Screen, Printer };

constexpr uint32_t PaletteIndexForm(int index)
{
    return kPaletteIndexFlag | (static_cast<uint32_t>(index) & 0xFFFF);
}
constexpr bool IsPaletteIndexForm(uint32_t colorRef)
{
    return (colorRef & 0xFF000000) == kPaletteIndexFlag;
}
constexpr uint32_t MakeColorRef(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<uint32_t>(red) | (static_cast<uint32_t>(green) << 8) | (static_cast<uint32_t>(blue) << 16);
}

// The entry's RGB value as a COLORREF; entry 0 for an index outside the palette, black
// without a palette (nullptr: the project palette).
uint32_t PaletteEntryColorRef(int index, const CPalette* palette = nullptr);

// On a printer the entry's RGB value (entry 0 when the index is not below the palette's
// entry count); on the screen and without a device the palette-index form.
uint32_t PaletteIndexToColor(int index, ColorDevice device, const CPalette* palette = nullptr);

// The colour count of the current panel; 256 while no panel is known.
int CurrentPanelColorCount();
// PaletteIndexToColor of the index when it lies in 0 to colorCount - 1 (-1: the current
// panel's count), else the default COLORREF.
uint32_t GetPanelColorRgb(int index, uint32_t defaultColor, int colorCount, ColorDevice device);
// The index when it lies in 0 to the current panel's colour count - 1, else the default.
int ClampPanelColor(int index, int defaultIndex);

// The index of the project palette's entry nearest to a COLORREF (the low 24 bits); 0
// without a project palette.
int GetNearestPaletteColor(uint32_t colorRef);
int GetNearestPaletteColor(const CPalette& palette, uint32_t colorRef);

// Each index becomes the index of the new palette's entry nearest to the old palette's
// colour at that index. 0xFFFF stays; an index below 0 or not below the old palette's
// entry count counts as 0. Without entries in either palette nothing changes.
void RemapPaletteIndexes(const CPalette* oldPalette, const CPalette* newPalette, std::span<int32_t* const> indexes);
void RemapPaletteIndexes(const CPalette* oldPalette, const CPalette* newPalette, std::span<uint16_t* const> indexes);

// The QRgb to draw a COLORREF or palette-index value with; the palette-index form is
// resolved through the palette (nullptr: the project palette).
QRgb ColorRefToQRgb(uint32_t colorRef, const CPalette* palette = nullptr);
uint32_t QRgbToColorRef(QRgb rgb);
