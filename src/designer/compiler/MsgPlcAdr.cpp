/*
 * Writes one connection's address as 16 bytes, with unused address fields written too so that the
 * length stays fixed.
 */
#include "designer/compiler/MsgPlcAdr.h"

#include "platform/Archive.h"

void CMsgPlcAdr::Serialize(platform::Archive& archive) const
{
    archive.WriteU8(m_link);
    archive.WriteU8(m_area);
    for (const uint16_t field : m_address)
        archive.WriteU16(field);
    archive.WriteU16(m_length);
    archive.WriteU8(m_bits);
    archive.WriteU8(m_flags);
}
