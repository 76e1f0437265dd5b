#include "designer/editor/DrawTool.h"

#include <algorithm>
#include <vector>

namespace {

int g_currentKind = 0;

// Every tool of the run, in the order they were made.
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

int CDrawTool::CurrentKind()
{
    return g_currentKind;
}

void CDrawTool::SetCurrentKind(int kind)
{
    g_currentKind = kind;
}

void CDrawTool::OnLButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    (void)view;
    (void)keys;
    (void)point;
}

void CDrawTool::OnLButtonDblClk(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    (void)view;
    (void)keys;
    (void)point;
}

void CDrawTool::OnLButtonUp(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    (void)view;
    (void)keys;
    (void)point;
}

void CDrawTool::OnMouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    (void)view;
    (void)keys;
    (void)point;
}

void CDrawTool::OnEditProperties(CVantrelView& view)
{
    (void)view;
}

void CDrawTool::OnCancel()
{
    g_currentKind = 0;
}

CDrawTool* FindDrawTool(int kind)
{
    for (CDrawTool* tool : Registry())
        if (tool->m_nKind == kind)
            return tool;
    return nullptr;
}
