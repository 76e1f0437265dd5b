/*
 * Writes the fixed part of the compiled curve diagram, 86 bytes with the header. The order and
 * width of the writes are the layout, so the zero fillers must keep their places.
 */
#include "designer/compiler/DObjGraph.h"

#include "platform/Archive.h"

void CDObjGraph::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_blockNumber);
    archive.WriteU16(m_diagramNumber);
    archive.WriteU16(m_minSpaceX);
    archive.WriteU8(m_rulerMode);
    archive.WriteU8(m_axisFlags);
    archive.WriteU16(m_rulerTag);
    archive.WriteU8(m_rulerKind);
    // This byte and the next word bring the plot rectangle to byte 42.
    archive.WriteU8(0);
    archive.WriteU16(0);
    m_plotRect.Serialize(archive);
    archive.WriteU16(m_xGridDistance);
    archive.WriteU16(m_yGridDistance);
    archive.WriteU16(m_xScaleDistance);
    archive.WriteU16(m_yScaleDistance);
    archive.WriteU8(m_xScaleColor);
    archive.WriteU8(m_yScaleColor);
    archive.WriteU8(m_xGridColor);
    archive.WriteU8(m_yGridColor);
    archive.WriteU8(m_plotColor);
    archive.WriteU8(m_backColor);
    archive.WriteU8(m_rulerColor);
    archive.WriteU8(m_curveCount);
    archive.WriteU16(m_viewValue);
    archive.WriteU32(m_valueCount);
    archive.WriteU8(m_limitFlags);
    archive.WriteU8(0);
    archive.WriteU32(m_yMin);
    // Four zero bytes put the maximum at byte 82; without them it would land at 78, right behind
    // the minimum.
    archive.WriteU32(0);
    archive.WriteU32(m_yMax);
}
