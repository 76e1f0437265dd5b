#pragma once

#include <memory>

#include "designer/editor/DrawTool.h"
#include "FakeMaskViewHost.h"

namespace test {

inline constexpr Qt::KeyboardModifiers kNoKeys{};

// A 640 x 480 mask in an active view at zoom 1 (window point (x, y) is mask point
// (x, -y)), with the tools' shared state fresh for each test.
class ToolFixture : public ViewFixture {
protected:
    ToolFixture() { CDrawTool::ResetSharedState(); }
    ~ToolFixture() override { CDrawTool::ResetSharedState(); }

    void UseTool(int kind) { CDrawTool::SetCurrentKind(kind); }
    int CurrentKind() const { return CDrawTool::CurrentKind(); }

    void Press(ClientPoint point, Qt::KeyboardModifiers keys = kNoKeys) { view.OnLButtonDown(keys, point); }
    void Release(ClientPoint point, Qt::KeyboardModifiers keys = kNoKeys) { view.OnLButtonUp(keys, point); }
    // A move with the left button held (a drag), or released between polygon clicks.
    void MoveMouse(ClientPoint point, Qt::KeyboardModifiers keys = kNoKeys, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        view.OnMouseMove(keys, buttons, point);
    }
    void Hover(ClientPoint point) { view.OnMouseMove(kNoKeys, Qt::NoButton, point); }
    void Drag(ClientPoint from, ClientPoint to, Qt::KeyboardModifiers keys = kNoKeys)
    {
        Press(from, keys);
        MoveMouse(to, keys);
        Release(to, keys);
    }

    void SnapTo(int grid)
    {
        MaskViewSettings snapping = settings;
        snapping.snapToGrid = true;
        snapping.snapGridSize = grid;
        UseSettings(snapping);
    }

    // An object of that kind on exactly that rectangle (mask coordinates), in the mask.
    CDrawObj* AddAt(int kind, const MaskRect& rect)
    {
        CDrawObj* object = Add(kind);
        if (object)
            object->m_rect = rect;
        return object;
    }
};

}  // namespace test
