/*
 * Writes the error record: ten bytes follow the head, the last four zero.
 */
#include "designer/compiler/TagErr.h"

#include "platform/Archive.h"

void CTagErr::Serialize(platform::Archive& archive) const
{
    m_head.Serialize(archive);
    archive.WriteU16(m_errorText);
    archive.WriteU16(m_helpText);
    archive.WriteU16(m_errorNumber);
    archive.WriteU32(0);
}
