#pragma once

#include "designer/editor/ui/MaskViewInput.h"

// The keys and popup requests of a mask window handed to the view's own handlers.
class CViewHandlers : public MaskViewInput {
public:
    bool KeyDown(CVantrelView& view, int key, int count, Qt::KeyboardModifiers keys) override;
    bool KeyUp(CVantrelView& view, int key, Qt::KeyboardModifiers keys) override;
    void Tab(CVantrelView& view, bool backward) override;
    void ContextMenu(CVantrelView& view, std::optional<ClientPoint> point) override;
};
