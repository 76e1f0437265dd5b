#include "designer/base/Palette.h"

#include <limits>

void CPalette::CreatePalette(std::vector<PaletteEntry> entries)
{
    if (entries.size() > static_cast<size_t>(kMaxEntries))
        entries.resize(kMaxEntries);
    m_entries = std::move(entries);
    m_created = true;
}

void CPalette::DeleteObject()
{
    m_entries.clear();
    m_created = false;
}

PaletteEntry CPalette::GetEntry(int index) const
{
    if (index < 0 || index >= GetEntryCount())
        return {};
    return m_entries[static_cast<size_t>(index)];
}

bool CPalette::SetEntry(int index, const PaletteEntry& entry)
{
    if (index < 0 || index >= GetEntryCount())
        return false;
    m_entries[static_cast<size_t>(index)] = entry;
    return true;
}

int CPalette::GetNearestPaletteIndex(uint8_t red, uint8_t green, uint8_t blue) const
{
    int nearest = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < GetEntryCount(); ++i) {
        const PaletteEntry& entry = m_entries[static_cast<size_t>(i)];
        const int dr = entry.red - red;
        const int dg = entry.green - green;
        const int db = entry.blue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        // Strictly smaller only, so the first of equally near entries stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = i;
            if (distance == 0)
                break;
        }
    }
    return nearest;
}
