#pragma once

#include "designer/editor/ui/MaskViewInput.h"

// The input of a mask window handed to the view's own mouse, key and menu handlers.
class CViewHandlers : public MaskViewInput {
public:
    void LButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point) override;
    void LButtonUp(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point) override;
    void MouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                   const ClientPoint& point) override;
    void LButtonDblClk(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point) override;
    void CaptureLost(CVantrelView& view) override;
    bool KeyDown(CVantrelView& view, int key, int count, Qt::KeyboardModifiers keys) override;
    bool KeyUp(CVantrelView& view, int key, Qt::KeyboardModifiers keys) override;
    void Tab(CVantrelView& view, bool backward) override;
    void ContextMenu(CVantrelView& view, std::optional<ClientPoint> point) override;
};
