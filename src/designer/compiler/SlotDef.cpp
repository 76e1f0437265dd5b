/*
 * Stores one channel entry in a fixed order that differs from the numbering of the parameters: ten
 * single bytes, a four-byte offset, two bytes, a four-byte offset and a two-byte length, 22 in
 * all.
 */
#include "designer/compiler/SlotDef.h"

#include "platform/Archive.h"

void CSlotDef::Serialize(platform::Archive& archive) const
{
    for (uint8_t value : {m_driverValue, m_protocolCode, m_plcValueC, m_connectionValue, m_param3, m_param1,
                          m_param4, m_param5, m_channelFlags, m_param2})
        archive.WriteU8(value);
    archive.WriteU32(m_driverNameOffset);
    archive.WriteU8(m_interfaceIndex);
    archive.WriteU8(0);
    archive.WriteU32(m_paramTextOffset);
    archive.WriteU16(m_paramTextLength);
}
