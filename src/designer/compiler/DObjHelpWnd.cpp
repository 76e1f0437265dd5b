/*
 * Writes the help window as the header followed directly by its text settings.
 */
#include "designer/compiler/DObjHelpWnd.h"

#include "platform/Archive.h"

void CDObjHelpWnd::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    m_text.Serialize(archive);
}
