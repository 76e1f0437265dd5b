/*
 * Passes the key, tab and popup input straight to the given view without keeping any state; for
 * keys the view's own answer goes back to the caller.
 */
#include "designer/editor/ui/ViewHandlers.h"

#include "designer/editor/VantrelView.h"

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
