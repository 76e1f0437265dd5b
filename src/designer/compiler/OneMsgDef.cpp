/*
 * Compares PLC message references and writes them as four bytes.
 */
#include "designer/compiler/OneMsgDef.h"

#include "platform/Archive.h"
#include "platform/Files.h"

bool COneMsgDef::IsSameBlock(const COneMsgDef& other) const
{
    // m_hasAddress takes no part, so references that differ only in it count as the same block.
    if (m_message != other.m_message || m_blockType != other.m_blockType)
        return false;
    return platform::NamesEqualIgnoringCase(m_blockName, other.m_blockName);
}

void COneMsgDef::Serialize(platform::Archive& archive) const
{
    archive.WriteU8(m_blockType);
    archive.WriteU8(0);
    archive.WriteU16(m_message);
}
