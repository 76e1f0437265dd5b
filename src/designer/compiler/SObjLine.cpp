/*
 * Stores the line record: the width takes two bytes, colour and spare one each, and the start
 * precedes the end.
 */
#include "designer/compiler/SObjLine.h"

#include "platform/Archive.h"

void CSObjLine::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    SerializeHead(archive);
    archive.WriteU16(m_lineWidth);
    archive.WriteU8(m_lineColor);
    archive.WriteU8(m_spare);
    m_start.Serialize(archive);
    m_end.Serialize(archive);
}
