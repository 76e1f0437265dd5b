/*
 * Stores the rectangle behind the shape part, for the derived ellipse record as well.
 */
#include "designer/compiler/SObjRect.h"

#include "platform/Archive.h"

void CSObjRect::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    SerializeShape(archive);
    m_rect.Serialize(archive);
}
