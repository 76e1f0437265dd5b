/*
 * Stores the length before the type, the order the derived records build on.
 */
#include "designer/compiler/SObjHead.h"

#include "platform/Archive.h"

void CSObjHead::SerializeHead(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    archive.WriteU16(m_length);
    archive.WriteU16(m_type);
}
