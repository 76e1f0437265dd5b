/*
 * Writes the compiled function key as a fixed 86-byte record: the header, 10 bytes with the code,
 * kinds and fillers, then both parameter blocks.
 */
#include "designer/compiler/DObjFctKey.h"

#include "platform/Archive.h"

void CDObjFctKey::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_functionCode);
    archive.WriteU8(m_param1Kind);
    archive.WriteU8(m_param2Kind);
    archive.WriteU8(0);
    archive.WriteU8(0);
    archive.WriteU32(0);
    // Both blocks are written in full even when the kind is kNoParameter, so the size does not
    // vary.
    archive.WriteBytes(m_param1);
    archive.WriteBytes(m_param2);
}
