// The drawing of a mask's objects.
#include <optional>

#include <QPainter>

#include "designer/editor/MaskDC.h"
#include "designer/editor/MaskDrawView.h"
#include "designer/editor/PanelCoordinates.h"
#include "designer/editor/VantrelDoc.h"

namespace {

constexpr int kTrackerSelected = 1;

bool IsBeingEdited(const CDrawObj& object)
{
    return object.m_nEditState == 1 || object.m_nEditState == 2;
}

// The mask rectangle the painter's clip exposes on the screen; none on a printer, without
// a clip, or while labels are shown (they reach past their objects).
std::optional<MaskRect> ExposedArea(const MaskDC& dc, const MaskDrawView* view)
{
    if (dc.printing || !dc.painter || !dc.painter->hasClipping())
        return std::nullopt;
    if (view) {
        const RenderOptions options = view->DrawOptions();
        if (options.typeLabel || options.nameLabel != 0)
            return std::nullopt;
    }
    return ToMaskRect(dc.painter->clipBoundingRect().toAlignedRect()).Normalized();
}

// An object that sets no pixel of the exposed area and whose drawing changes nothing else
// need not be drawn.
bool IsOutside(const CDrawObj& object, const std::optional<MaskRect>& exposed)
{
    return exposed && MaskRect::Intersection(object.DrawnBounds(), *exposed).IsEmpty() && object.DrawOnlyPaints();
}

}  // namespace

void CVantrelDoc::DrawObjects(const MaskDC& dc, const MaskDrawView* view, const MaskRect& clipRect, int option)
{
    if (dc.printing)
        m_bPrinted = 1;
    // Printing measured the texts at the printer's scale.
    const bool firstScreenPassAfterPrinting = m_bPrinted && !dc.printing;
    bool drewEditedObject = false;
    const std::optional<MaskRect> exposed = ExposedArea(dc, view);
    for (const std::unique_ptr<CDrawObj>& object : m_objectList) {
        if (firstScreenPassAfterPrinting)
            object->m_nCachedTextHeight = -1;
        if (object->m_bRedrawMark || m_bRedrawAll) {
            if (!IsOutside(*object, exposed))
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
