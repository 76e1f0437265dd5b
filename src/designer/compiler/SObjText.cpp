/*
 * Stores the text record part by part, and does nothing unless the archive stores.
 */
#include "designer/compiler/SObjText.h"

#include "platform/Archive.h"

void CSObjText::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    SerializeHead(archive);
    m_rect.Serialize(archive);
    m_text.Serialize(archive);
}
