/*
 * Converts colours between palette indexes, COLORREF values and QRgb. Lookups fall back to the
 * shared project palette when the caller passes none, while remapping needs both palettes given.
 * An index outside the palette reads entry 0, but one outside the panel's colour count gives the
 * caller's default instead. The project palette is shared state, so SetProjectPalette must run
 * before the lookups that rely on it.
 */
#include "designer/model/PaletteColors.h"

#include "designer/base/Palette.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OnePanel.h"

namespace {

const CPalette* g_projectPalette = nullptr;

const CPalette* PaletteOrProject(const CPalette* palette)
{
    return palette ? palette : g_projectPalette;
}

uint8_t RedOf(uint32_t colorRef)
{
    // In 0x00102030 red is 0x30, green 0x20 and blue 0x10.
    return static_cast<uint8_t>(colorRef & 0xFF);
}
uint8_t GreenOf(uint32_t colorRef)
{
    return static_cast<uint8_t>((colorRef >> 8) & 0xFF);
}
uint8_t BlueOf(uint32_t colorRef)
{
    return static_cast<uint8_t>((colorRef >> 16) & 0xFF);
}

bool CanRemap(const CPalette* oldPalette, const CPalette* newPalette)
{
    return oldPalette && newPalette && oldPalette->GetEntryCount() > 0 && newPalette->GetEntryCount() > 0;
}

int RemappedIndex(int index, const CPalette& oldPalette, const CPalette& newPalette)
{
    if (index < 0 || index >= oldPalette.GetEntryCount())
        index = 0;
    const PaletteEntry colour = oldPalette.GetEntry(index);
    return newPalette.GetNearestPaletteIndex(colour.red, colour.green, colour.blue);
}

}  // namespace

void SetProjectPalette(const CPalette* palette)
{
    g_projectPalette = palette;
}

const CPalette* GetProjectPalette()
{
    return g_projectPalette;
}

uint32_t PaletteEntryColorRef(int index, const CPalette* palette)
{
    const CPalette* used = PaletteOrProject(palette);
    if (!used || used->GetEntryCount() == 0)
        return 0;
    if (index < 0 || index >= used->GetEntryCount())
        index = 0;
    const PaletteEntry entry = used->GetEntry(index);
    return MakeColorRef(entry.red, entry.green, entry.blue);
}

uint32_t PaletteIndexToColor(int index, ColorDevice device, const CPalette* palette)
{
    if (device == ColorDevice::Printer)
        return PaletteEntryColorRef(index, palette);
    // The index is not checked against a palette here: 5 becomes 0x01000005, which ColorRefToQRgb
    // resolves later.
    return PaletteIndexForm(index);
}

int CurrentPanelColorCount()
{
    const COnePanel* panel = GetModelContext().GetCurrentPanel();
    return panel ? panel->m_colors : CPalette::kMaxEntries;
}

uint32_t GetPanelColorRgb(int index, uint32_t defaultColor, int colorCount, ColorDevice device)
{
    // Only -1 asks for the panel's count; a count of 0 makes every index give the default.
    if (colorCount == -1)
        colorCount = CurrentPanelColorCount();
    if (index < 0 || index >= colorCount)
        return defaultColor;
    return PaletteIndexToColor(index, device);
}

int ClampPanelColor(int index, int defaultIndex)
{
    return index >= 0 && index < CurrentPanelColorCount() ? index : defaultIndex;
}

int GetNearestPaletteColor(uint32_t colorRef)
{
    return g_projectPalette ? GetNearestPaletteColor(*g_projectPalette, colorRef) : 0;
}

int GetNearestPaletteColor(const CPalette& palette, uint32_t colorRef)
{
    return palette.GetNearestPaletteIndex(RedOf(colorRef), GreenOf(colorRef), BlueOf(colorRef));
}

void RemapPaletteIndexes(const CPalette* oldPalette, const CPalette* newPalette, std::span<int32_t* const> indexes)
{
    if (!CanRemap(oldPalette, newPalette))
        return;
    for (int32_t* index : indexes) {
        // The no-colour test must come before the remap, which would take 0xFFFF for an index
        // outside the palette and turn it into a real colour. Null pointers in the list are
        // skipped.
        if (index && *index != kNoColor)
            *index = RemappedIndex(*index, *oldPalette, *newPalette);
    }
}

void RemapPaletteIndexes(const CPalette* oldPalette, const CPalette* newPalette, std::span<uint16_t* const> indexes)
{
    if (!CanRemap(oldPalette, newPalette))
        return;
    for (uint16_t* index : indexes) {
        if (index && *index != kNoColor)
            *index = static_cast<uint16_t>(RemappedIndex(*index, *oldPalette, *newPalette));
    }
}

QRgb ColorRefToQRgb(uint32_t colorRef, const CPalette* palette)
{
    // 0x01000005 is replaced by the colour of entry 5. Other values keep their low 24 bits and the
    // top byte is ignored.
    if (IsPaletteIndexForm(colorRef))
        colorRef = PaletteEntryColorRef(static_cast<int>(colorRef & 0xFFFF), palette);
    return qRgb(RedOf(colorRef), GreenOf(colorRef), BlueOf(colorRef));
}

uint32_t QRgbToColorRef(QRgb rgb)
{
    return MakeColorRef(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                        static_cast<uint8_t>(qBlue(rgb)));
}
