/*
 * Stores the picture record part by part; an archive that is not storing is left untouched.
 */
#include "designer/compiler/SObjBmp.h"

#include "platform/Archive.h"

void CSObjBmp::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    SerializeHead(archive);
    m_rect.Serialize(archive);
    m_bitmap.Serialize(archive);
}
