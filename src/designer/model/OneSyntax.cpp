/*
 * Exchanges an address syntax as one fixed sequence of fields, and tells which compiled word a
 * format field goes to.
 */
#include "designer/model/OneSyntax.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneSyntax)

void COneSyntax::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_format);
    archive.Exchange(m_unit);
    for (int32_t& value : m_minimum)
        archive.Exchange(value);
    for (int32_t& value : m_maximum)
        archive.Exchange(value);
    archive.Exchange(m_stepField);
    archive.Exchange(m_blockField);
    archive.Exchange(m_elementWidth);
    archive.Exchange(m_carry);
    archive.Exchange(m_bitsPerStep);
    archive.Exchange(m_step);
    for (int32_t& slot : m_displaySlots)
        archive.Exchange(slot);
    archive.Exchange(m_identifier);
    archive.ExchangeBytes(m_reservedBytes);
    // The first of these carries the half-byte flag, so they must survive loading and storing.
    for (int32_t& value : m_reserved)
        archive.Exchange(value);
    for (std::string& text : m_reservedTexts)
        archive.Exchange(text);
}

int COneSyntax::GetFieldIdentifier(int field) const
{
    if (field < 0 || field >= kAddressFieldCount)
        return 0;
    // Slots are loaded unchecked, so a value outside 1 to 5 counts as no word here.
    const int32_t slot = m_displaySlots[static_cast<size_t>(field)];
    return slot >= 1 && slot <= kAddressFieldCount ? slot : 0;
}
