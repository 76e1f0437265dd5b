/*
 * Keeps the palette entries and a second list of the same colours in picture form, which the
 * nearest-colour search reads. Both lists must have the same length and order, because the index
 * found in one is used for the other.
 */
#include "designer/base/Palette.h"

#include "platform/IndexedPicture.h"

void CPalette::CreatePalette(std::vector<PaletteEntry> entries)
{
    // Cut before the picture colours are built, so both lists end at the same entry.
    if (entries.size() > static_cast<size_t>(kMaxEntries))
        entries.resize(kMaxEntries);
    m_entries = std::move(entries);
    // Set for an empty list too: a created palette may have no entries.
    m_created = true;
    m_pictureColors.clear();
    for (const PaletteEntry& entry : m_entries)
        m_pictureColors.push_back(platform::MakePictureColor(entry.red, entry.green, entry.blue));
}

void CPalette::DeleteObject()
{
    m_entries.clear();
    m_pictureColors.clear();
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
    // Without this the search would go on matching the replaced colour.
    m_pictureColors[static_cast<size_t>(index)] = platform::MakePictureColor(entry.red, entry.green, entry.blue);
    return true;
}

int CPalette::GetNearestPaletteIndex(uint8_t red, uint8_t green, uint8_t blue) const
{
    return platform::NearestColorIndex(m_pictureColors, platform::MakePictureColor(red, green, blue));
}
