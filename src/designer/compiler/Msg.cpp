/*
 * Writes one message record: 72 fixed bytes, 64 of them the four connection addresses, then two
 * bytes per tag entry.
 */
#include "designer/compiler/Msg.h"

#include "platform/Archive.h"

void CMsg::Serialize(platform::Archive& archive) const
{
    archive.WriteU16(m_size);
    for (const CMsgPlcAdr& link : m_links)
        link.Serialize(archive);
    archive.WriteU16(m_cycle);
    archive.WriteU16(m_count);
    archive.WriteU8(m_code);
    archive.WriteU8(0);
    for (const uint16_t entry : m_entries)
        archive.WriteU16(entry);
}
