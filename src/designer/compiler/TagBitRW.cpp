/*
 * Appends the start value and a zero byte to the head.
 */
#include "designer/compiler/TagBitRW.h"

#include "platform/Archive.h"

void CTagBitRW::Serialize(platform::Archive& archive) const
{
    m_head.Serialize(archive);
    archive.WriteU8(m_startValue);
    archive.WriteU8(0);
}
