/*
 * Writes the head of a compiled mask file field by field; the order of the calls is the file
 * layout, so a field moved here moves in the file.
 */
#include "designer/compiler/MskHeader.h"

#include "platform/Archive.h"

void CMskHeader::Serialize(platform::Archive& archive)
{
    // A loading archive leaves both the archive and the head untouched, as there is no reading
    // counterpart here.
    if (!archive.IsStoring())
        return;
    m_fileHeader.Serialize(archive);
    archive.WriteU16(m_saverTime);
    archive.WriteU16(m_saverTime2);
    archive.WriteU8(m_backColor);
    archive.WriteU8(m_flags);
    m_usedRect.Serialize(archive);
    archive.WriteU16(m_saverMask);
    archive.WriteU8(m_maskMode);
    archive.WriteU8(m_pageCount);
    archive.WriteU16(m_maskValueA);
    archive.WriteU16(m_maskValueB);
    archive.WriteU16(m_staticCount);
    archive.WriteU32(m_staticOffset);
    archive.WriteU16(m_dynamicCount);
    archive.WriteU32(m_dynamicOffset);
    archive.WriteU32(m_lastDynamicOffset);
    archive.WriteU16(m_blockCount);
    archive.WriteU32(m_blockTableOffset);
    archive.WriteU16(m_nameLength);
    archive.WriteU32(m_nameOffset);
}
