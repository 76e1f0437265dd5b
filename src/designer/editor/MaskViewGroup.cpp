/*
 * Links one document to its views: the group registers itself as the document's view link and
 * passes each notice on to the views that were added. Views are held as plain pointers, so a view
 * has to be removed before it is destroyed.
 */
#include "designer/editor/MaskViewGroup.h"

#include <algorithm>

#include "designer/editor/DrawTool.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"

MaskViewGroup::MaskViewGroup(CVantrelDoc& document) : m_document(document)
{
    m_document.SetViewLink(this);
}

MaskViewGroup::~MaskViewGroup()
{
    // The document is called here once more, so it must outlive the group.
    m_document.SetViewLink(nullptr);
}

void MaskViewGroup::AddView(CVantrelView* view)
{
    // A view entered twice would get each update twice.
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void MaskViewGroup::RemoveView(CVantrelView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

CVantrelView* MaskViewGroup::ActiveView() const
{
    auto active = std::find_if(m_views.begin(), m_views.end(), [](CVantrelView* v) { return v->IsActiveView(); });
    if (active != m_views.end())
        return *active;
    return m_views.empty() ? nullptr : m_views.front();
}

void MaskViewGroup::UpdateAllViews(CVantrelView* sender, int hint, const std::vector<CDrawObj*>* objects)
{
    // A view may leave the group while it is told (its window closes): walk a copy.
    const std::vector<CVantrelView*> views = m_views;
    for (CVantrelView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, objects);
}

void MaskViewGroup::ForgetObject(CDrawObj* object)
{
    for (CVantrelView* view : std::vector<CVantrelView*>(m_views))
        view->Remove(object);
}

void MaskViewGroup::UpdateAllViews()
{
    UpdateAllViews(nullptr, 0, nullptr);
}

void MaskViewGroup::ReleaseMouse()
{
    // This walks the list itself and not a copy, so SetCapture must not add or remove views.
    for (CVantrelView* view : m_views)
        view->Host().SetCapture(false);
}

void MaskViewGroup::ReturnToSelectTool()
{
    // The current tool is static in CDrawTool and not kept per view, so no view is involved.
    CDrawTool::SetCurrentKind(0);
}

void MaskViewGroup::ShowObjectStatus(const MaskRect& rect, int kind)
{
    if (CVantrelView* view = ActiveView())
        view->Host().ShowObjectStatus(rect, kind);
}

void MaskViewGroup::UpdateScrollSizes()
{
    int width = 0;
    int height = 0;
    m_document.GetMaskSize(&width, &height);
    for (CVantrelView* view : std::vector<CVantrelView*>(m_views))
        view->SetMaskScrollSizes(width, height, false);
    UpdateAllViews();
}

void MaskViewGroup::InvalidateObject(CDrawObj* object)
{
    // The list lives only for this call, so a view must not keep the pointer it gets in OnUpdate.
    const std::vector<CDrawObj*> objects{object};
    UpdateAllViews(nullptr, 1, &objects);
}

bool MaskViewGroup::SetFrameTitles(const std::string& title, int icon, int flags)
{
    // Without an installed handler the answer is true, as in the default of MaskViewLink.
    return !m_frameTitles || m_frameTitles(title, icon, flags);
}
