#include "designer/editor/ui/ViewHandlers.h"

#include "designer/editor/VantrelView.h"

void CViewHandlers::LButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    view.OnLButtonDown(keys, point);
}

void CViewHandlers::LButtonUp(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    view.OnLButtonUp(keys, point);
}

void CViewHandlers::MouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                              const ClientPoint& point)
{
    view.OnMouseMove(keys, buttons, point);
}

void CViewHandlers::LButtonDblClk(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    view.OnLButtonDblClk(keys, point);
}

void CViewHandlers::CaptureLost(CVantrelView& view)
{
    view.OnCaptureLost();
}

bool CViewHandlers::KeyDown(CVantrelView& view, int key, int count, Qt::KeyboardModifiers keys)
{
    return view.OnKeyDown(key, count, keys);
}

bool CViewHandlers::KeyUp(CVantrelView& view, int key, Qt::KeyboardModifiers keys)
{
    // Releases of a held key's repeats never get here.
    return view.OnKeyUp(key, false, keys);
}

void CViewHandlers::Tab(CVantrelView& view, bool backward)
{
    view.OnTab(backward);
}

void CViewHandlers::ContextMenu(CVantrelView& view, std::optional<ClientPoint> point)
{
    view.OnContextMenu(point);
}
