// The drawing of a mask's objects.
#include "designer/editor/MaskDC.h"
#include "designer/editor/MaskDrawView.h"
#include "designer/editor/VantrelDoc.h"

namespace {

constexpr int kTrackerSelected = 1;

bool IsBeingEdited(const CDrawObj& object)
{
    return object.m_nEditState == 1 || object.m_nEditState == 2;
}

}  // namespace

void CVantrelDoc::DrawObjects(const MaskDC& dc, const MaskDrawView* view, const MaskRect& clipRect, int option)
{
    if (dc.printing)
        m_bPrinted = 1;
    // Printing measured the texts at the printer's scale.
    const bool firstScreenPassAfterPrinting = m_bPrinted && !dc.printing;
    bool drewEditedObject = false;
    for (const std::unique_ptr<CDrawObj>& object : m_objectList) {
        if (firstScreenPassAfterPrinting)
            object->m_nCachedTextHeight = -1;
        if (object->m_bRedrawMark || m_bRedrawAll) {
            object->Draw(dc, clipRect, option, view);
            object->m_bRedrawMark = 0;
            drewEditedObject = drewEditedObject || IsBeingEdited(*object);
        }
        if (view && view->IsActiveView() && !dc.printing && view->IsSelected(*object))
            object->DrawTracker(dc, kTrackerSelected);
    }
    if (drewEditedObject)
        m_bRedrawAll = 0;
    if (firstScreenPassAfterPrinting)
        m_bPrinted = 0;
}

void CVantrelDoc::ResetDrawCaches()
{
    for (const std::unique_ptr<CDrawObj>& object : m_objectList)
        object->ResetCache();
}
