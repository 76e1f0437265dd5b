#pragma once

#include <optional>

#include <Qt>

#include "designer/editor/MaskViewHost.h"

class CVantrelView;

// Where a mask window sends the keys and popup requests of its view: to the view's own
// handlers (CViewHandlers) in the designer, to a recorder in tests. A window without one
// takes no keys.
class MaskViewInput {
public:
    virtual ~MaskViewInput() = default;
    // True when the view took the key.
    virtual bool KeyDown(CVantrelView& view, int key, int count, Qt::KeyboardModifiers keys) = 0;
    virtual bool KeyUp(CVantrelView& view, int key, Qt::KeyboardModifiers keys) = 0;
    virtual void Tab(CVantrelView& view, bool backward) = 0;
    // No point: the menu key.
    virtual void ContextMenu(CVantrelView& view, std::optional<ClientPoint> point) = 0;
};
