/*
 * Moves one mask directory entry to or from an archive; storing and loading share the field order,
 * so changing it makes existing files unreadable.
 */
#include "designer/model/MaskData.h"

#include "designer/model/VersionGates.h"
#include "platform/Archive.h"
#include "platform/Files.h"

VANTREL_REGISTER_SERIALIZABLE(CMaskData)

void CMaskData::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(platform::ToStoredName(m_fileName));
    } else {
        m_fileName = platform::LocalStoredName(archive.ReadString());
    }
    archive.Exchange(m_maskNumber);
    archive.Exchange(m_maskId);
    archive.Exchange(m_open);
    // Older data has no mode, so reading it here would consume the bytes that follow.
    if (gates::From(archive, 50))
        archive.Exchange(m_mode);
    else
        m_mode = 0;
}
