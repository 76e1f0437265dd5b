#include "designer/editor/DrawTool.h"

#include <algorithm>

#include "designer/editor/VantrelView.h"
#include "designer/model/ObjectKinds.h"

int CDrawTool::c_nCurrentKind = ObjectKind::Select;
Qt::KeyboardModifiers CDrawTool::c_downFlags;
ClientPoint CDrawTool::c_downPoint;
ClientPoint CDrawTool::c_lastPoint;
SelectMode CDrawTool::c_selectMode = SelectMode::None;
int CDrawTool::c_nDragHandle = 0;
MaskPoint CDrawTool::c_lastDocPoint;

namespace {

// Made on first use, so it exists before the first tool appends itself and outlives them.
std::vector<CDrawTool*>& Registry()
{
    static std::vector<CDrawTool*> tools;
    return tools;
}

}  // namespace

CDrawTool::CDrawTool(int kind) : m_nKind(kind)
{
    Registry().push_back(this);
}

CDrawTool::~CDrawTool()
{
    auto& tools = Registry();
    tools.erase(std::remove(tools.begin(), tools.end(), this), tools.end());
}

const std::vector<CDrawTool*>& CDrawTool::Tools()
{
    return Registry();
}

void CDrawTool::ResetSharedState()
{
    for (CDrawTool* tool : Registry())
        tool->Forget();
    c_nCurrentKind = ObjectKind::Select;
    c_downFlags = {};
    c_downPoint = {};
    c_lastPoint = {};
    c_selectMode = SelectMode::None;
    c_nDragHandle = 0;
    c_lastDocPoint = {};
}

void CDrawTool::OnLButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    // Embedded items are never active in place here, so there is none to close first.
    view.Host().SetCapture(true);
    c_downFlags = keys;
    c_downPoint = point;
    c_lastPoint = point;
}

void CDrawTool::OnLButtonDblClk(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    (void)view;
    (void)keys;
    (void)point;
}

void CDrawTool::OnLButtonUp(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    (void)keys;
    view.Host().SetCapture(false);
    if (point == c_downPoint)
        c_nCurrentKind = ObjectKind::Select;
    // A mask holds one help window and one error window, and an area selection is one act.
    if (c_nCurrentKind == ObjectKind::HelpWindow || c_nCurrentKind == ObjectKind::ErrorWindow ||
        c_nCurrentKind == ObjectKind::AreaSelect)
        c_nCurrentKind = ObjectKind::Select;
}

void CDrawTool::OnMouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                            const ClientPoint& point)
{
    (void)keys;
    (void)buttons;
    c_lastPoint = point;
    view.Host().SetCursor(Qt::ArrowCursor);
}

void CDrawTool::OnEditProperties(CVantrelView& view)
{
    (void)view;
}

void CDrawTool::OnCancel()
{
    c_nCurrentKind = ObjectKind::Select;
}
