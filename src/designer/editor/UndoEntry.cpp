/*
 * Keeps what is needed to undo one change to an object: Set stores a copy of its attributes or
 * writes that copy back, and Rebuild makes a fresh object from it. One of three copy members is
 * filled at a time, depending on kind and action.
 */
#include "designer/editor/UndoEntry.h"

#include "designer/editor/DrawOleObj.h"
#include "designer/model/ObjectKinds.h"

void CUndoEntry::Set(CDrawObj& object, int action, bool restore)
{
    // Entries are reused for other objects, so all three copies are cleared first; a leftover one
    // would also be applied on restore.
    if (!restore) {
        m_pRectCopy.reset();
        m_pPolyCopy.reset();
        m_pEmbeddedCopy.reset();
        // Only a deletion needs the file back; moves keep the attributes alone.
        if (action == kDeleted && dynamic_cast<const CDrawOleObj*>(&object)) {
            m_pEmbeddedCopy = object.MakeCopy();
        } else if (object.m_nKind == ObjectKind::Polygon) {
            m_pPolyCopy = std::make_unique<CDrawPoly>(object.m_rect, object.m_nKind);
            m_pPolyCopy->CopyAttributes(object);
        } else {
            m_pRectCopy = std::make_unique<CDrawRect>(object.m_rect, object.m_nKind);
            m_pRectCopy->CopyAttributes(object);
        }
    } else {
        if (m_pPolyCopy)
            object.CopyAttributes(*m_pPolyCopy);
        if (m_pRectCopy)
            object.CopyAttributes(*m_pRectCopy);
        if (m_pEmbeddedCopy)
            object.CopyAttributes(*m_pEmbeddedCopy);
    }
    // m_nextId is not touched here; the caller that records the entry has to set it.
    m_nAction = action;
    m_nKind = object.m_nKind;
    m_objectId = object.Id();
}

std::unique_ptr<CDrawObj> CUndoEntry::Rebuild() const
{
    // Hands out a copy of the copy, so the entry itself stays intact.
    if (m_pEmbeddedCopy)
        return m_pEmbeddedCopy->MakeCopy();
    std::unique_ptr<CDrawObj> object;
    if (m_pPolyCopy)
        object = std::make_unique<CDrawPoly>(m_pPolyCopy->m_rect, m_nKind);
    else if (m_pRectCopy)
        object = std::make_unique<CDrawRect>(m_pRectCopy->m_rect, m_nKind);
    else
        return nullptr;
    if (m_pPolyCopy)
        object->CopyAttributes(*m_pPolyCopy);
    if (m_pRectCopy)
        object->CopyAttributes(*m_pRectCopy);
    return object;
}
