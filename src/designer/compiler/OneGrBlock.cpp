/*
 * Lays a curve archive block out as its fixed 64-byte record. The order and width of the writes
 * are the format, so moving or widening one field shifts everything after it.
 */
#include "designer/compiler/OneGrBlock.h"

#include "platform/Archive.h"

void COneGrBlock::Serialize(platform::Archive& archive) const
{
    archive.WriteU16(m_number);
    archive.WriteU8(m_tagCount);
    archive.WriteU8(m_flags);
    archive.WriteU32(m_valueCount);
    archive.WriteU32(m_period);
    archive.WriteU32(m_tagOffset);
    archive.WriteU8(m_maskFlags);
    archive.WriteU8(m_storage);
    archive.WriteU16(m_maskA);
    archive.WriteU16(m_maskB);
    archive.WriteU16(m_maskC);
    // Two zero words follow the three masks and put m_fileCount at byte 28 of the record.
    archive.WriteU16(0);
    archive.WriteU16(0);
    archive.WriteU16(m_fileCount);
    archive.WriteU16(m_dateFormat);
    archive.WriteU32(m_startValue);
    archive.WriteU16(m_startTag);
    archive.WriteU8(m_startKind);
    archive.WriteU8(m_startCompare);
    archive.WriteU32(m_startReserved);
    archive.WriteU32(m_stopValue);
    archive.WriteU16(m_stopTag);
    archive.WriteU8(m_stopKind);
    archive.WriteU8(m_stopCompare);
    archive.WriteU32(m_stopCount);
    archive.WriteU32(m_pathOffset);
    archive.WriteU32(m_namesOffset);
}
