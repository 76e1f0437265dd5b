#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One palette entry in the order palette files store it.
struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;

    bool operator==(const PaletteEntry&) const = default;
};

// A logical palette: the project palette the application holds, or a working copy of
// one. A palette that was never created (or was deleted) has no entries and counts as
// "no palette".
class CPalette {
public:
    static constexpr uint16_t kVersion = 0x0300;
    static constexpr int kMaxEntries = 256;

    CPalette() = default;

    // Replaces the palette's entries (at most 256 are kept).
    void CreatePalette(std::vector<PaletteEntry> entries);
    void DeleteObject();
    bool IsCreated() const { return m_created; }

    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const std::vector<PaletteEntry>& GetEntries() const { return m_entries; }
    // The entry at that index; black for an index outside the palette.
    PaletteEntry GetEntry(int index) const;
    // Sets one entry; an index outside the palette changes nothing (false).
    bool SetEntry(int index, const PaletteEntry& entry);

    // The index of the entry nearest to the colour: squared RGB distance, the lowest index
    // wins a tie. 0 for a palette without entries.
    int GetNearestPaletteIndex(uint8_t red, uint8_t green, uint8_t blue) const;

private:
    std::vector<PaletteEntry> m_entries;
    // The entries as picture colours, kept beside them: the nearest-colour search runs
    // for every colour a compile or an import maps.
    std::vector<uint32_t> m_pictureColors;
    bool m_created = false;
};
