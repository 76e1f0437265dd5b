/*
 * Stores, copies and searches a font together with the size records it owns. The sizes are held by
 * unique pointers, so a copy goes through Assign, which makes new size records instead of sharing
 * them.
 */
#include "designer/model/OneFont.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneFont)

void COneFont::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_displayName);
    archive.Exchange(m_fileName);
    archive.Exchange(m_number);
    archive.Exchange(m_charset);
    archive.Exchange(m_availability);
    archive.Exchange(m_attribute1);
    archive.Exchange(m_attribute2);
    archive.Exchange(m_faceName);
    archive.ExchangeObjectArray(m_sizes);
}

void COneFont::Assign(const COneFont& other)
{
    // Without this check, assigning a font to itself would clear the sizes before they are copied.
    if (&other == this)
        return;
    m_sizes.clear();
    for (const auto& size : other.m_sizes)
        m_sizes.push_back(size ? std::make_unique<COneSize>(size->m_size, size->m_text) : nullptr);
    m_fileName = other.m_fileName;
    m_faceName = other.m_faceName;
    m_displayName = other.m_displayName;
    m_number = other.m_number;
    m_charset = other.m_charset;
    m_availability = other.m_availability;
    m_attribute1 = other.m_attribute1;
    m_attribute2 = other.m_attribute2;
}

bool COneFont::IsOfferedInMode(int mode) const
{
    // Any mode other than 0 is treated as mode 1.
    return (m_availability & (mode == 0 ? kNotInMode0 : kNotInMode1)) == 0;
}

const COneSize* COneFont::FindSize(int32_t size) const
{
    // Empty entries are skipped and the first match wins; the record returned stays owned by the
    // font.
    for (const auto& entry : m_sizes)
        if (entry && entry->m_size == size)
            return entry.get();
    return nullptr;
}
