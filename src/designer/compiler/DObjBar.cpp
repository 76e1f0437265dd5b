/*
 * Writes a compiled bargraph record, header first and then fixed-width fields whose order and
 * sizes are the file format.
 */
#include "designer/compiler/DObjBar.h"

#include "platform/Archive.h"

void CDObjBar::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_tag);
    archive.WriteU8(m_tagKind);
    archive.WriteU8(m_direction);
    archive.WriteU8(m_scaleSide);
    archive.WriteU8(m_scaleDivisions);
    archive.WriteU8(m_scaleColor);
    archive.WriteU8(m_backColor);
    archive.WriteU8(m_barColor1);
    archive.WriteU8(m_barColor2);
    archive.WriteU8(m_barColor3);
    archive.WriteU8(m_function);
    archive.WriteU8(m_options);
    archive.WriteU8(m_markFlags);
    // The marks take 32 bits each because a mark from a tag carries its kind code above the 16-bit
    // tag number.
    archive.WriteU32(m_mark1);
    archive.WriteU32(m_mark2);
    archive.WriteU32(m_mark3);
}
